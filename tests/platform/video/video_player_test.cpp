// The video player on the shipped campaign clips: pictures follow the simulated real-time clock,
// the end event comes once at the clip's end, the sound reaches an AudioSource, and only files
// of the data folder are played; broken files are refused with a message.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/ui/raw_image.h"
#include "platform/video/video_file.h"
#include "platform/video/video_player.h"
#include "support/test_engine.h"

namespace Platform::Testing {
namespace {

// Plays real clips on a clock of 60 simulated frames a second and checks the pictures, the sound,
// the end events and the log. The fixture copies a clip into the engine's data folder, because the
// player refuses files from elsewhere. A test then sets the url, calls Play and advances the
// engine; pictures are read from the RawImage or from the player, and the end callback notes its
// time in a shared list. The decoder is also tested by itself, without an engine.
const std::filesystem::path kShippedClip =
    std::filesystem::path(THIEF_ASSETS_DIR) / "Server/videos/safe_cracker.mp4";

// The log sink is in place before the engine is made, so it also sees start-up messages. A test
// that counts lines therefore clears it first.
class VideoPlayerTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  VideoPlayerTest() : sinkScope_(log_) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine_ = MakeSimulatedEngine(root_.path(), kStep);
    clip_ = engine_->dataFolder() / "mirelads" / "52" / "safe_cracker.mp4";
    std::filesystem::create_directories(clip_.parent_path());
    std::filesystem::copy_file(kShippedClip, clip_);
    GameObject& object = engine_->CreateObject("Screen");
    image_ = &object.AddComponent<RawImage>();
    player_ = &object.AddComponent<VideoPlayer>();
    player_->targetImage = image_.Get();
    // The callback notes unscaled time, so an end can be compared with the clip's length whatever
    // the time scale is.
    player_->loopPointReached.Add(
        [this](VideoPlayer&) { ends_.push_back(engine_->time().unscaledTime); });
  }

  void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the player opens the file.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // Members are destroyed in reverse order, so the engine goes before the log and before the
  // folder that holds its files.
  TemporaryFolder root_{"video_player_test"};
  MemorySink log_;
  ScopedLogSink sinkScope_;
  std::unique_ptr<Engine> engine_;
  std::filesystem::path clip_;
  Ref<RawImage> image_;
  Ref<VideoPlayer> player_;
  std::vector<double> ends_;  // real time of each end event
};

TEST(VideoFileTest, ShippedClipsDecodeToTheirSizeFrameRateAndSound) {
  for (const char* name : {"safe_cracker.mp4", "getaway_driver.mp4"}) {
    SCOPED_TRACE(name);
    auto file = VideoFile::Open(std::filesystem::path(THIEF_ASSETS_DIR) / "Server/videos" / name);
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ((*file)->width(), 320);
    EXPECT_EQ((*file)->height(), 180);
    EXPECT_NEAR((*file)->duration(), 3.0, 0.1);
    std::vector<double> times;
    while (auto picture = (*file)->NextPicture()) {
      // Four bytes for each pixel, with no padding at the ends of rows.
      ASSERT_EQ(picture->texture->rgba.size(), 320u * 180u * 4u);
      times.push_back(picture->time);
    }
    ASSERT_EQ(times.size(), 45u);  // 3 s at 15 pictures a second
    // The times count from the start of the clip: picture 0 is at 0 and picture 30 at 2.0 seconds.
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], i / 15.0, 1e-6);
    // The sound can still be decoded after the pictures have been read to the end.
    auto sound = (*file)->DecodeAudio();
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->length(), 3.0, 0.1);
  }
}

TEST_F(VideoPlayerTest, PlaysToItsEndEventOnceAndKeepsTheLastPicture) {
  player_->url = clip_.string();
  player_->Play();
  ASSERT_TRUE(player_->isPlaying());
  // No frame has run yet, so Play itself has to put up the first picture.
  ASSERT_TRUE(image_->runtimeTexture);
  EXPECT_EQ(image_->runtimeTexture->width, 320);
  const auto first = image_->runtimeTexture;

  engine_->Simulate(1.0);
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_NE(image_->runtimeTexture, first);
  // One picture for each fifteenth of a second played, the first included.
  EXPECT_EQ(player_->picturesShown(), 16);
  EXPECT_TRUE(ends_.empty());

  // This brings the total to 3.5 seconds, half a second past the end, which leaves time for a
  // wrong second event to appear.
  engine_->Simulate(2.5);
  ASSERT_EQ(ends_.size(), 1u);
  EXPECT_NEAR(ends_[0], 3.0, 0.1);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(player_->picturesShown(), 45);
  EXPECT_EQ(image_->runtimeTexture, player_->texture());
  ASSERT_TRUE(image_->runtimeTexture);

  // The last picture stays up after the end until it is released, and releasing clears both the
  // image and the player.
  player_->ReleaseTexture();
  EXPECT_FALSE(image_->runtimeTexture);
  EXPECT_FALSE(player_->texture());
}

TEST_F(VideoPlayerTest, FollowsRealTimeWhileTheGameIsPausedAndPlaysItsSound) {
  // At this scale 3.5 real seconds are only 0.035 seconds of game time, so a player that followed
  // game time would be far from the end.
  Time::SetTimeScale(0.01);
  player_->url = clip_.string();
  player_->Play();
  // The fixture adds no AudioSource, so the one found here came from playing the clip.
  AudioSource* sound = player_->gameObject().GetComponent<AudioSource>();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(sound->clip());
  EXPECT_NEAR(sound->clip()->length(), 3.0, 0.1);
  EXPECT_TRUE(sound->isPlaying());
  engine_->Simulate(3.5);
  Time::SetTimeScale(1.0);
  EXPECT_EQ(ends_.size(), 1u);
}

TEST_F(VideoPlayerTest, StopEndsPictureAndSoundWithoutTheEndEvent) {
  player_->url = clip_.string();
  player_->Play();
  engine_->Simulate(0.5);
  const int shown = player_->picturesShown();
  player_->Stop();
  // Together with the half second before, this passes the moment at which the clip would have
  // ended.
  engine_->Simulate(3.0);
  EXPECT_EQ(player_->picturesShown(), shown);
  EXPECT_TRUE(ends_.empty());
  EXPECT_FALSE(player_->gameObject().GetComponent<AudioSource>()->isPlaying());
  // Playing again starts from the beginning, and counts its pictures afresh.
  player_->Play();
  EXPECT_EQ(player_->picturesShown(), 1);
  engine_->Simulate(3.5);
  EXPECT_EQ(ends_.size(), 1u);
  EXPECT_EQ(player_->picturesShown(), 45);
}

TEST_F(VideoPlayerTest, RefusesWhatIsNotAPlayableFileOfTheDataFolder) {
  const std::filesystem::path data = engine_->dataFolder();
  const std::filesystem::path outside = root_.path() / "outside.mp4";
  std::filesystem::copy_file(kShippedClip, outside);
  Write(data / "mirelads/52/broken.mp4", "this is not a video");
  Write(data / "mirelads/52/empty.mp4", "");
  // The link's own path is inside the data folder but its target is not, so the check has to
  // follow links.
  std::filesystem::create_symlink(outside, data / "mirelads/52/link.mp4");
  struct Case {
    std::string url;
    std::string message;
  };
  // The rows follow the order of the checks: first the place, then whether it is a file at all,
  // and last whether it opens as a video. The path with three steps up starts inside the folder
  // and leaves it, so comparing only the beginning of the text would let it pass.
  const std::vector<Case> cases = {
      {outside.string(), "only files of the persistent data folder"},
      {(data / "mirelads/52/../../../outside.mp4").string(), "only files of the persistent"},
      {(data / "mirelads/52/link.mp4").string(), "only files of the persistent data folder"},
      {"http://127.0.0.1:8080/videos/safe_cracker.mp4", "only files of the persistent"},
      {"mirelads/52/safe_cracker.mp4", "only files of the persistent data folder"},
      {"", "only files of the persistent data folder"},
      {data.string(), "only files of the persistent data folder"},
      {(data / "mirelads/52/missing.mp4").string(), "is not a file"},
      {(data / "mirelads/52").string(), "is not a file"},
      {(data / "mirelads/52/broken.mp4").string(), "Cannot open the video"},
      {(data / "mirelads/52/empty.mp4").string(), "Cannot open the video"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Clearing for each case makes the single line below belong to this url.
    log_.Clear();
    player_->url = c.url;
    player_->Play();
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_FALSE(image_->runtimeTexture);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, LogLevel::Error);
    EXPECT_THAT(log_.Lines()[0].text, ::testing::HasSubstr(c.message));
    // A refused clip must not report an end in later frames either.
    engine_->Simulate(0.2);
    EXPECT_TRUE(ends_.empty());
  }
}

TEST_F(VideoPlayerTest, TwoRunsShowTheSamePicturesAtTheSameFrames) {
  auto run = [&] {
    std::vector<std::uint64_t> sums;
    player_->url = clip_.string();
    player_->Play();
    // The clip takes about 180 frames; the bound of 200 stops the loop if the end never comes.
    for (int frame = 0; frame < 200 && player_->isPlaying(); ++frame) {
      std::uint64_t sum = 0;
      // The running sum depends on the order of the bytes, so moved pixels change it too. Unsigned
      // overflow wraps in a defined way and gives the same result in both runs.
      for (const std::uint8_t byte : player_->texture()->rgba) sum = sum * 31 + byte;
      sums.push_back(sum);
      engine_->RunFrames(1);
    }
    return sums;
  };
  const auto first = run();
  // Comparing the whole lists also compares their lengths, so both runs must end at the same
  // frame.
  EXPECT_EQ(run(), first);
  EXPECT_GT(first.size(), 170u);  // 3 s at 60 frames a second
}

}  // namespace
}  // namespace Platform::Testing
