/*
 * Mixes every active source once per frame on the main thread and queues the result for the
 * device. OnDraw turns elapsed time into whole frames, lets each source add itself to mix_, and
 * writes that to ring_; Callback drains the ring on SDL's thread and fills any shortfall with
 * silence. Mixing goes on without an open device, so voices still advance and end.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace Platform {

namespace {
// A quarter of a second of sound between the mix and the device.
constexpr std::size_t kRingSamples = AudioClip::kSampleRate / 4 * AudioClip::kChannels;
}  // namespace

// A simulated clock makes the realTime argument false. The ring must exist before output_, whose
// callback may start reading during construction.
AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine),
      ring_(kRingSamples),
      output_(dynamic_cast<SimulatedClock*>(&engine.clock()) == nullptr, &AudioSystem::Callback,
              this) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* system = static_cast<AudioSystem*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const std::size_t wanted = static_cast<std::size_t>(bytes) / sizeof(float);
  const std::size_t got = system->ring_.Read(out, wanted);
  std::fill(out + got, out + wanted, 0.0f);
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string_view path) {
  if (auto found = clips_.find(path); found != clips_.end()) return found->second;
  std::shared_ptr<const AudioClip> clip = AudioClip::Load(path);
  clips_.emplace(std::string(path), clip);
  return clip;
}

void AudioSystem::Add(AudioSource& source) {
  sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
  std::erase(sources_, &source);
}

void AudioSystem::OnDraw() {
  // Sound runs in real time: a time scale of 0 does not stop the music.
  pendingFrames_ += engine_.time().unscaledDeltaTime * AudioClip::kSampleRate;
  // Only whole frames are mixed and the remainder is carried over: 736.47 pending frames mix 736
  // and leave 0.47.
  const auto frames = static_cast<std::size_t>(std::floor(pendingFrames_));
  pendingFrames_ -= static_cast<double>(frames);
  mix_.assign(frames * AudioClip::kChannels, 0.0f);
  if (!AudioListener::pause()) {
    for (AudioSource* source : std::vector<AudioSource*>(sources_)) {
      if (!source->isActiveAndEnabled()) continue;
      source->MixInto(mix_, frames, mixer_.Gain(source->outputAudioMixerGroup));
    }
  }
  for (float& sample : mix_) sample = std::clamp(sample, -1.0f, 1.0f);
  if (output_.isOpen()) ring_.Write(mix_.data(), mix_.size());
}

}  // namespace Platform
