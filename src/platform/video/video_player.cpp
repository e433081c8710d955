/*
 * Plays one file at a time. Play checks the path, keeps one decoded picture ahead in next_ and
 * starts the sound; Update then moves clock_ on and shows whatever has come due. When the last
 * picture's time is over, Finish raises loopPointReached, while Stop ends playback without raising
 * it. clock_, endTime_ and picturesShown_ keep their values after either.
 */
#include "platform/video/video_player.h"

#include <algorithm>
#include <system_error>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/raw_image.h"

namespace Platform {

namespace {
// A picture without a following one stays this long when the file gives no duration.
constexpr double kLastPictureSeconds = 1.0 / 30.0;
// Picture times and the summed frame steps are both rounded: a picture due at 1/15 s shows at
// the frame that reaches 4/60 s, whichever way the sums round.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& type) {
  type.Field("url", &VideoPlayer::url, "absolute path of a file in the persistent data folder")
      .Field("playOnAwake", &VideoPlayer::playOnAwake, "default false")
      .Field("targetImage", &VideoPlayer::targetImage, "raw image that shows the pictures")
      .Operation("Play", &VideoPlayer::Play)
      .Operation("Stop", &VideoPlayer::Stop);
}

bool VideoPlayer::IsInsideFolder(const std::string& path, const std::filesystem::path& folder) {
  if (path.empty() || folder.empty() || path.find('\0') != std::string::npos) return false;
  const std::filesystem::path candidate(path);
  std::error_code error;
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(candidate, error);
  if (error) return false;
  // Compares whole path components, not characters: with the root /data/app, /data/app/a.mp4 uses
  // up the root and is inside, while /data/application/a.mp4 already differs at app.
  const auto [rootEnd, unused] =
      std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  (void)unused;
  return rootEnd == root.end() && resolved != root;
}

void VideoPlayer::OnEnable() {
  if (playOnAwake && !playing_) Play();
}

void VideoPlayer::Play() {
  // Comes before the checks, so a refused url also ends what was playing.
  Stop();
  if (!IsInsideFolder(url, gameObject().engine().dataFolder())) {
    LogError("VideoPlayer: refused to play \"" + url +
             "\": only files of the persistent data folder are played");
    return;
  }
  Result<std::unique_ptr<VideoFile>> opened = VideoFile::Open(url);
  if (!opened.ok()) {
    LogError("VideoPlayer: " + opened.error());
    return;
  }
  file_ = std::move(*opened);
  clock_ = 0.0;
  picturesShown_ = 0;
  next_ = file_->NextPicture();
  if (!next_) {
    LogError("VideoPlayer: the video " + url + " has no picture that can be decoded");
    file_.reset();
    return;
  }
  endTime_ = file_->duration();
  playing_ = true;
  // The first picture shows at once, whatever its own time; next_ then holds the one after it, or
  // nothing for a single-picture file.
  Show(next_->texture);
  next_ = file_->NextPicture();

  if (file_->hasAudio()) {
    if (std::shared_ptr<const AudioClip> clip = file_->DecodeAudio()) {
      AudioSource* source = gameObject().GetComponent<AudioSource>();
      if (!source) {
        source = &gameObject().AddComponent<AudioSource>();
        source->playOnAwake = false;
      }
      source->loop = false;
      source->SetClip(std::move(clip));
      source->Play();
      sound_ = source;
    }
  }
}

void VideoPlayer::Update() {
  if (!playing_) return;
  clock_ += gameObject().engine().time().unscaledDeltaTime;
  std::shared_ptr<const Texture> latest;
  double lastShownTime = 0.0;
  // Pictures passed over in a long frame are decoded but not shown: with pictures due at 1/30,
  // 2/30 and 3/30 s and a clock that jumps from 0 to 0.1, just the third is shown and
  // picturesShown_ rises by one.
  while (next_ && next_->time <= clock_ + kTimeTolerance) {
    lastShownTime = next_->time;
    latest = next_->texture;
    next_ = file_->NextPicture();
  }
  if (latest) Show(std::move(latest));
  // With a duration of 0 and a last picture at 2.0 s, endTime_ becomes about 2.033; in later
  // frames lastShownTime is 0 and std::max keeps that value.
  if (!next_) {
    // The file's duration covers the last picture's time on screen; without one, a short hold.
    endTime_ = std::max(endTime_, lastShownTime + kLastPictureSeconds);
    if (clock_ + kTimeTolerance >= endTime_) Finish();
  }
}

void VideoPlayer::Show(std::shared_ptr<const Texture> picture) {
  current_ = std::move(picture);
  ++picturesShown_;
  if (RawImage* image = targetImage.Get()) image->runtimeTexture = current_;
}

// The state is cleared before the event, so a listener can call Play() from inside it. sound_ is
// left alone: sound longer than the pictures runs on.
void VideoPlayer::Finish() {
  playing_ = false;
  file_.reset();
  next_.reset();
  loopPointReached.Invoke(*this);
}

void VideoPlayer::Stop() {
  playing_ = false;
  file_.reset();
  next_.reset();
  if (AudioSource* source = sound_.Get()) source->Stop();
  sound_ = nullptr;
}

void VideoPlayer::ReleaseTexture() {
  // An image that has since been given another texture keeps it.
  if (RawImage* image = targetImage.Get(); image && image->runtimeTexture == current_) {
    image->runtimeTexture = nullptr;
  }
  current_.reset();
}

void VideoPlayer::OnDisable() {
  Stop();
}

}  // namespace Platform
