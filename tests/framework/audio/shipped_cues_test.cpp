// The game's own music loops and framework cues load from the shipped assets and sound through
// the controller.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "framework/audio/brisk_sfx_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "sound_test_support.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::Brisk_SFXController;
using Generic::SoundType;

// Runs its own engine on the shipped assets instead of the fixture's generated clips, so a
// missing, unreadable or near-silent file fails here. The log sink is installed before the engine
// exists and outlives it, so messages from startup and shutdown are caught too.
TEST(ShippedCuesTest, EveryLoopAndCueOfTheControllerSounds) {
  UseDummyAudioDriver();
  Platform::MemorySink log;
  Platform::ScopedLogSink sink(log);
  // The process id keeps test processes running at the same time out of each other's data folder.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("shipped_cues_test." + std::to_string(::getpid()));
  {
    Platform::EngineSettings settings;
    // Each frame advances the clock by 0.05 s, so the ten frames run for each loop below come to
    // half a second.
    settings.clock = std::make_unique<Platform::SimulatedClock>(1.0 / 20.0);
    settings.assetsFolder = THIEF_ASSETS_DIR;
    settings.dataFolder = data;
    Platform::Engine engine(std::move(settings));
    auto& sound = engine.CreateObject("Sound").AddComponent<Brisk_SFXController>();
    sound.SplashScreen = "Sounds/UI/Splash";
    sound.MenusMusic = "Sounds/Music/Menu";
    sound.GamePlayMusic = "Sounds/Music/GamePlay";
    sound.LevelComplete = "Sounds/UI/LevelComplete";
    sound.LevelFailed = "Sounds/UI/LevelFailed";
    sound.CountDown = "Sounds/UI/CountDown";
    sound.ButtonPress = "Sounds/UI/Click";
    sound.VirtualItemPurchase = "Sounds/UI/VirtualItemPurchase";
    sound.CurrencyItemPurchase = "Sounds/UI/CurrencyItemPurchase";

    auto peak = [&] {
      float highest = 0.0f;
      for (float s : engine.System<Platform::AudioSystem>().lastMix()) {
        highest = std::max(highest, std::abs(s));
      }
      return highest;
    };
    for (SoundType cue : {SoundType::GameSplash, SoundType::LevelComplete, SoundType::LevelFailed,
                          SoundType::ButtonPressed, SoundType::CountDown,
                          SoundType::VirtualItemPurchased, SoundType::CurrencyItemPurchase}) {
      SCOPED_TRACE(Platform::EnumName(cue));
      sound.PlaySingleSFX(cue);
      ASSERT_TRUE(sound.SFXAudioSource->clip());
      // Only one frame is mixed, so a cue must be audible from its very start; a long silent
      // lead-in would fail.
      engine.RunFrames(1);
      EXPECT_GT(peak(), 0.05f);
    }
    // The last cue would otherwise still be in the mix and could hide a silent music loop.
    sound.SFXAudioSource->Stop();
    for (SoundType loop : {SoundType::MenusMusic, SoundType::GamePlayMusic}) {
      SCOPED_TRACE(Platform::EnumName(loop));
      sound.PlayMusicLoop(loop);
      ASSERT_TRUE(sound.BGAudioSource->clip());
      EXPECT_GT(sound.BGAudioSource->clip()->length(), 3.0);
      // The peak covers only the last of these frames, which leaves a loop time to fade in.
      engine.RunFrames(10);
      EXPECT_GT(peak(), 0.05f);
    }
  }
  // Checked once the engine is gone; a single logged line fails the test.
  EXPECT_TRUE(log.Lines().empty());
  std::error_code ignored;
  // The error code overload keeps a failed clean-up from throwing.
  std::filesystem::remove_all(data, ignored);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
