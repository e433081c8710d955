#pragma once
// Plays a video file of the persistent data folder into a texture shown by a raw image, with
// its sound through an AudioSource on the same object (made when missing, SFX group). Pictures
// follow the engine's real (unscaled) clock, so a headless run on the simulated clock shows the
// same picture at the same frame on any machine, and a paused game does not stop an ad.
//
// Only files inside the engine's data folder are played (downloaded videos live there); any
// other address, a remote one included, is refused with an error in the log.

#include <memory>
#include <string>

#include "platform/assets/texture.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/video/video_file.h"

namespace Platform {

class RawImage;
class AudioSource;

class VideoPlayer : public Component {
  COMPONENT(VideoPlayer, Component)

 public:
  // Path of the file to play, inside the persistent data folder (relative paths from the
  // working folder, as the data folder itself may be given).
  std::string url;
  bool playOnAwake = false;
  // Shows the current picture (its runtimeTexture); may be none.
  Ref<RawImage> targetImage;

  // Raised once when the last picture has had its time on screen; the last picture stays.
  Event<VideoPlayer&> loopPointReached;

  // Starts `url` from its beginning; refused (and logged) when it is not a playable file of the
  // data folder.
  void Play();
  // Stops picture and sound; the picture on screen stays until ReleaseTexture().
  void Stop();
  // Drops the current picture, also from the target image.
  void ReleaseTexture();

  bool isPlaying() const { return playing_; }
  // Seconds played of the current file.
  double time() const { return clock_; }
  // Seconds the file lasts; 0 before a file is opened.
  double length() const { return endTime_; }
  // Pictures shown since Play().
  int picturesShown() const { return picturesShown_; }
  // The picture on screen (the player's target texture); none before the first.
  const std::shared_ptr<const Texture>& texture() const { return current_; }

  // True when `path` stays inside `folder` once links and dot segments are resolved (relative
  // paths from the working folder).
  static bool IsInsideFolder(const std::string& path, const std::filesystem::path& folder);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Show(std::shared_ptr<const Texture> picture);
  void Finish();

  std::unique_ptr<VideoFile> file_;
  std::optional<VideoFile::Picture> next_;
  std::shared_ptr<const Texture> current_;
  Ref<AudioSource> sound_;
  double clock_ = 0.0;
  double endTime_ = 0.0;
  int picturesShown_ = 0;
  bool playing_ = false;
};

}  // namespace Platform
