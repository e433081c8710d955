#pragma once
// The engine's sound output (Engine::System<AudioSystem>()). At the end of every frame it mixes
// that frame's real time of every source into a ring buffer; SDL's audio callback only copies
// those samples out, so every change of state stays on the main thread. Headless runs and tests
// play into SDL's "dummy" driver (see AudioOutput); the mix runs the same everywhere, so
// playback positions stay right.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_ring_buffer.h"
#include "platform/core/engine.h"

namespace Platform {

class AudioSource;

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  AudioMixer& mixer() { return mixer_; }
  // Clips by resource path, loaded once; a missing clip is logged once and stays none.
  std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
  bool hasDevice() const { return output_.isOpen(); }
  // The interleaved stereo samples mixed in the last frame.
  const std::vector<float>& lastMix() const { return mix_; }

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void OnDraw() override;

 private:
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  Engine& engine_;
  AudioMixer mixer_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::vector<AudioSource*> sources_;
  std::vector<float> mix_;
  double pendingFrames_ = 0.0;  // the fraction of a frame not mixed yet
  AudioRingBuffer ring_;
  AudioOutput output_;  // last: its callback reads the ring until it closes
};

}  // namespace Platform
