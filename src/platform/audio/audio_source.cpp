/*
 * Turns a source's clips into samples added to a shared mix. Play and PlayOneShot only set up
 * voices, each a clip with its own position; the sound comes later, when AudioSystem calls
 * MixInto, which runs MixVoice on each voice and drops those that have ended. Volume, pitch and
 * mute are read at every mix, so a change also reaches voices already playing. One pause flag
 * holds the main clip and the one-shots alike.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
  type.Field("clip", &AudioSource::clipPath, "resource path of a .wav under Resources")
      .Field("volume", &AudioSource::volume, "0..1, default 1")
      .Field("pitch", &AudioSource::pitch, "playback rate, default 1")
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake, "default true")
      .Field("mute", &AudioSource::mute)
      .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup, "Music or SFX")
      .Operation("Play", &AudioSource::Play)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause)
      .Operation("Stop", &AudioSource::Stop);
}

std::shared_ptr<const AudioClip> AudioSource::clip() {
  // An empty path keeps the clip given to SetClip. The path is remembered before loading, so one
  // that fails is not asked for again until it changes.
  if (!clipPath.empty() && clipPath != loadedPath_) {
    loadedPath_ = clipPath;
    clip_ = gameObject().engine().System<AudioSystem>().LoadClip(clipPath);
  }
  return clip_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
  clip_ = std::move(value);
  clipPath.clear();
  loadedPath_.clear();
}

void AudioSource::SetClip(std::string_view path) {
  clipPath = std::string(path);
}

void AudioSource::Play() {
  paused_ = false;
  main_.reset();
  std::shared_ptr<const AudioClip> current = clip();
  if (!current || current->frames() == 0) return;
  // The loop flag is copied into the voice here, so changing it later has no effect until the next
  // Play.
  main_ = Voice{current, 0.0, 1.0f, loop};
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot || oneShot->frames() == 0) return;
  oneShots_.push_back(Voice{std::move(oneShot), 0.0, volumeScale, false});
}

void AudioSource::Pause() {
  paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::Stop() {
  main_.reset();
  oneShots_.clear();
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  return !paused_ && (main_ || !oneShots_.empty());
}

double AudioSource::time() const {
  return main_ ? main_->position / AudioClip::kSampleRate : 0.0;
}

void AudioSource::SetTime(double seconds) {
  if (!main_) return;
  main_->position =
      std::clamp(seconds * AudioClip::kSampleRate, 0.0, static_cast<double>(main_->clip->frames()));
}

bool AudioSource::MixVoice(Voice& voice, std::vector<float>& out, std::size_t frames,
                           float gain) const {
  const std::vector<float>& samples = voice.clip->samples();
  const double length = static_cast<double>(voice.clip->frames());
  // A negative pitch counts as 0: the voice holds its position instead of running back before the
  // first sample.
  const double step = std::max(0.0f, pitch);
  const float level = gain * voice.volumeScale;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    if (voice.position >= length) {
      if (!voice.loop) return false;
      voice.position = std::fmod(voice.position, length);
    }
    // Linear interpolation between neighbouring frames, for pitches other than 1.
    const auto index = static_cast<std::size_t>(voice.position);
    const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
    std::size_t next = index + 1;
    // Past the last frame a loop blends into its first frame, while other voices repeat the last
    // one. In a looping clip of 4 frames, position 3.5 gives index 3 and next 0, half of each.
    if (next >= voice.clip->frames()) next = voice.loop ? 0 : index;
    for (int channel = 0; channel < AudioClip::kChannels; ++channel) {
      const float a = samples[index * AudioClip::kChannels + channel];
      const float b = samples[next * AudioClip::kChannels + channel];
      out[frame * AudioClip::kChannels + channel] += level * (a + (b - a) * fraction);
    }
    voice.position += step;
    // A loop wraps as soon as it reaches its end, so its time never reads as the clip's length.
    if (voice.loop && voice.position >= length) voice.position = std::fmod(voice.position, length);
  }
  // Also ends a voice that reached its end exactly with the last frame of this block.
  return voice.loop || voice.position < length;
}

void AudioSource::MixInto(std::vector<float>& out, std::size_t frames, float gain) {
  if (paused_) return;
  const float level = mute ? 0.0f : gain * std::clamp(volume, 0.0f, 1.0f);
  if (main_ && !MixVoice(*main_, out, frames, level)) main_.reset();
  std::erase_if(oneShots_, [&](Voice& voice) { return !MixVoice(voice, out, frames, level); });
}

void AudioSource::Awake() {
  gameObject().engine().System<AudioSystem>().Add(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

// The system keeps a plain pointer to this source, so it must be taken off the list before the
// object goes.
void AudioSource::OnDestroy() {
  if (auto* system = gameObject().engine().FindSystem<AudioSystem>()) system->Remove(*this);
}

}  // namespace Platform
