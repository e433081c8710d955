#pragma once
// A running engine on a simulated clock with SDL's dummy audio driver (no sound card needed),
// a fresh temporary assets folder and the log captured.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "support/test_engine.h"

namespace Platform::Testing {

class AudioTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  explicit AudioTest(std::filesystem::path assetsFolder = {}) : sinkScope_(log_) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioListener::SetPause(false);
    engine_ = MakeSimulatedEngine(root_.path(), kStep, std::move(assetsFolder));
  }
  ~AudioTest() override {
    engine_.reset();
    AudioListener::SetPause(false);
  }

  Engine& engine() { return *engine_; }
  AudioSystem& audio() { return engine_->System<AudioSystem>(); }
  void Step(int frames = 1) { engine_->RunFrames(frames); }
  void Simulate(double seconds) { engine_->Simulate(seconds); }

  // A source that does not start by itself.
  AudioSource& MakeSource(AudioMixerGroup group = AudioMixerGroup::SFX) {
    GameObject& object = engine_->CreateObject("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.outputAudioMixerGroup = group;
    return source;
  }

  // A clip holding one level on both channels for `seconds`.
  static std::shared_ptr<const AudioClip> ConstantClip(double seconds, float level = 0.5f) {
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
    return std::make_shared<AudioClip>("Constant",
                                       std::vector<float>(frames * AudioClip::kChannels, level));
  }

  // The largest magnitude mixed in the last frame.
  float Peak() {
    float peak = 0.0f;
    for (float sample : audio().lastMix()) peak = std::max(peak, std::abs(sample));
    return peak;
  }

  // Writes Resources/<path>.wav as it is given.
  void WriteWavBytes(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = root_.path() / "assets" / "Resources" / (path + ".wav");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // Writes a 16-bit mono WAV under Resources.
  void WriteWav(const std::string& path, int rate, const std::vector<std::int16_t>& samples) {
    const std::filesystem::path file = root_.path() / "assets" / "Resources" / (path + ".wav");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  }

  MemorySink log_;

 private:
  ScopedLogSink sinkScope_;
  TemporaryFolder root_{"platform_audio_tests"};
  std::unique_ptr<Engine> engine_;
};

}  // namespace Platform::Testing
