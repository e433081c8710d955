// The game's own sounds load and have sensible lengths.

#include <string>

#include "audio_fixture.h"

namespace Platform::Testing {
namespace {

// Hands the fixture the game's real assets folder, so the clips come from the shipped files and
// not from the temporary folder the other audio tests write to.
class ShippedSoundsTest : public AudioTest {
 protected:
  ShippedSoundsTest() : AudioTest(THIEF_ASSETS_DIR) {}
};

TEST_F(ShippedSoundsTest, EverySoundLoads) {
  struct Sound {
    std::string path;
    // Loose bounds in seconds that catch a truncated file, a wrong sample rate or two files
    // swapped between kinds, such as music in place of a click.
    double shortest, longest;  // seconds
  };
  const Sound sounds[] = {
      {"Sounds/Footsteps/Grass1", 0.05, 0.5}, {"Sounds/Footsteps/Grass2", 0.05, 0.5},
      {"Sounds/Footsteps/Grass3", 0.05, 0.5}, {"Sounds/Footsteps/Wood1", 0.05, 0.5},
      {"Sounds/Footsteps/Wood2", 0.05, 0.5},  {"Sounds/Footsteps/Wood3", 0.05, 0.5},
      {"Sounds/Footsteps/Metal1", 0.05, 0.5}, {"Sounds/Footsteps/Metal2", 0.05, 0.5},
      {"Sounds/Footsteps/Metal3", 0.05, 0.5}, {"Sounds/Player/Jump", 0.05, 1.0},
      {"Sounds/Player/Land", 0.05, 1.0},      {"Sounds/Player/Crouch", 0.05, 1.0},
      {"Sounds/Player/PickUp", 0.05, 1.0},    {"Sounds/Alarm", 0.5, 5.0},
      {"Sounds/UI/Click", 0.01, 0.5},         {"Sounds/UI/CountDown", 0.05, 1.0},
      {"Sounds/UI/LevelComplete", 0.3, 3.0},  {"Sounds/UI/LevelFailed", 0.3, 3.0},
      {"Sounds/Music/Menu", 3.0, 10.0},       {"Sounds/Music/GamePlay", 3.0, 10.0},
  };
  for (const Sound& sound : sounds) {
    SCOPED_TRACE(sound.path);
    std::shared_ptr<const AudioClip> clip = audio().LoadClip(sound.path);
    // Stops at the first sound that does not load, since the checks below use the clip; the trace
    // names its path.
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->length(), sound.shortest);
    EXPECT_LE(clip->length(), sound.longest);
    // Looks at every sample of both channels, so a file that loads but holds only silence fails.
    float peak = 0.0f;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f);  // audible
    EXPECT_LE(peak, 1.0f);
  }
  // Not even a warning is accepted from any of the loads.
  EXPECT_TRUE(log_.Lines().empty());
}

}  // namespace
}  // namespace Platform::Testing
