#pragma once
// Plays clips on an object: one main clip (Play, loops) and any number of one-shots laid on
// top (PlayOneShot). The sound is mixed by the AudioSystem on the main thread each frame; a
// source with no clip, or an empty one, simply plays nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"

namespace Platform {

class AudioSource : public Component {
  COMPONENT(AudioSource, Component)

 public:
  std::string clipPath;  // resource path of the main clip ("Sounds/Alarm"); serialized as "clip"
  float volume = 1.0f;   // 0..1
  float pitch = 1.0f;    // playback rate: 2 plays an octave up in half the time
  bool loop = false;
  bool playOnAwake = true;  // plays the main clip when enabled
  bool mute = false;        // silent, but time runs on
  AudioMixerGroup outputAudioMixerGroup = AudioMixerGroup::SFX;

  // The main clip: the one set last, or the clip at clipPath.
  std::shared_ptr<const AudioClip> clip();
  void SetClip(std::shared_ptr<const AudioClip> value);
  void SetClip(std::string_view path);

  // The main clip from the beginning, cutting off what it was playing.
  void Play();
  // Adds the clip on top of whatever plays, at volume × volumeScale; it never loops.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  // Stops the main clip and every one-shot.
  void Stop();
  // The main clip or a one-shot is sounding (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the main clip.
  double time() const;
  void SetTime(double seconds);

  // Called by the AudioSystem: adds `frames` frames of this source, times `gain`, to `out`
  // (interleaved stereo) and moves its voices on.
  void MixInto(std::vector<float>& out, std::size_t frames, float gain);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // frames into the clip
    float volumeScale = 1.0f;
    bool loop = false;
  };
  // Adds one voice to `out`; false once it has ended.
  bool MixVoice(Voice& voice, std::vector<float>& out, std::size_t frames, float gain) const;

  std::shared_ptr<const AudioClip> clip_;
  std::string loadedPath_;  // clipPath when clip_ was loaded from it
  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
};

}  // namespace Platform
