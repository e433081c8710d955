#pragma once
// A sound in the engine's one mixing format: 44 100 frames per second, two interleaved float
// channels. Loaded from <assets>/Resources/<path>.wav; any format SDL reads is converted.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  // `samples` are interleaved stereo frames in the mixing format.
  AudioClip(std::string name, std::vector<float> samples);

  // The clip at <Resources>/<path>.wav; none (and an error logged) when the file is missing or
  // not a readable WAV.
  static std::shared_ptr<const AudioClip> Load(std::string_view path);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  std::size_t frames() const { return samples_.size() / kChannels; }
  // Seconds.
  double length() const { return static_cast<double>(frames()) / kSampleRate; }

 private:
  std::string name_;
  std::vector<float> samples_;
};

}  // namespace Platform
