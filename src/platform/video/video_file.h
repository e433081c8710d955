#pragma once
// A local video file opened for playback on FFmpeg's libraries: its pictures one at a time as
// RGBA textures with their presentation times, and its sound (if any) as a whole clip in the
// engine's mixing format. Only plain files in the MP4/QuickTime family are opened, and a file
// may not make FFmpeg open anything else (no network, no other files). Decoding runs on the
// calling thread, one picture per call, so the same file gives the same pictures everywhere.

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/assets/texture.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/result.h"

namespace Platform {

class VideoFile {
 public:
  // Pictures larger than this on either side are refused, so a hostile file cannot take the
  // memory.
  static constexpr int kMaxSide = 4096;
  // Longer sound tracks are cut here (seconds).
  static constexpr double kMaxAudioSeconds = 600.0;

  struct Picture {
    double time = 0.0;  // seconds from the start at which it is shown
    std::shared_ptr<const Texture> texture;
  };

  static Result<std::unique_ptr<VideoFile>> Open(const std::filesystem::path& file);
  ~VideoFile();
  VideoFile(const VideoFile&) = delete;
  VideoFile& operator=(const VideoFile&) = delete;

  int width() const;
  int height() const;
  // Seconds, as the container gives it; 0 when unknown.
  double duration() const;
  bool hasAudio() const;

  // The next picture in presentation order; none at the end of the file or when the rest of it
  // cannot be decoded.
  std::optional<Picture> NextPicture();
  // The whole sound track as one clip (from its own reading of the file); none when the file has
  // no sound or it cannot be decoded.
  std::shared_ptr<const AudioClip> DecodeAudio() const;

 private:
  struct Decoder;
  explicit VideoFile(std::unique_ptr<Decoder> decoder);
  std::unique_ptr<Decoder> decoder_;
};

}  // namespace Platform
