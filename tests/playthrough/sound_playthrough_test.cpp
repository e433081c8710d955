// What the game sounds like: the bot plays the menus and the corner shop headless while every
// frame's mix is measured. Each sound must show up as energy in the window where it belongs,
// and a group turned down with the settings' volume operations must leave nothing behind.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bot/autoplay.h"
#include "bot/player_bot.h"
#include "framework/audio/brisk_sfx_controller.h"
#include "game_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"

namespace Thief::Testing {
namespace {

using Bot::BotPlan;
using Bot::PlayerBot;
using MirelGames::Briskwork::Controllers::Brisk_SFXController;

// One frame of the run as the ear gets it.
struct HeardFrame {
  double time = 0.0;  // unscaled seconds since the recording began
  std::string scene;
  std::string step;  // the bot's step at this frame ("" between plans)
  bool levelComplete = false;
  bool walking = false;  // the player moved at walking pace or faster this frame
  double rms = 0.0;
  double peak = 0.0;
};

struct Volumes {
  float music = 1.0f;
  float sfx = 1.0f;
};

// Metres a second: slower than this (easing into a way point) a step may take longer than the
// windows below.
constexpr float kWalkingPace = 1.5f;

BotPlan Plan(const std::string& file) {
  auto plan = Bot::LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans" / file);
  EXPECT_TRUE(plan.ok()) << plan.error();
  return plan.ok() ? std::move(plan).value() : BotPlan{};
}

class SoundPlaythroughTest : public GameFixture {
 protected:
  // Boots, plays the menus and level 1 through to the level-complete panel, recording each
  // frame. `volumes` go to the sound controller, as the settings sliders send them, as soon as
  // the main menu shows.
  std::vector<HeardFrame> PlayCornerShop(Volumes volumes) {
    std::vector<HeardFrame> frames;
    Boot();
    const double start = engine().time().unscaledTime;
    bool volumesSet = false;
    glm::vec3 lastPosition{};
    const auto record = [&](const PlayerBot* bot) {
      if (!volumesSet && ActiveScene() == "MainMenu" && Brisk_SFXController::Instance) {
        Brisk_SFXController::Instance->SetMusicVolume(volumes.music);
        Brisk_SFXController::Instance->SetSFXVolume(volumes.sfx);
        volumesSet = true;
      }
      HeardFrame frame;
      frame.time = engine().time().unscaledTime - start;
      frame.scene = ActiveScene();
      if (bot != nullptr && bot->currentStep() < bot->plan().steps.size()) {
        frame.step = bot->plan().steps[bot->currentStep()].Describe();
      }
      frame.levelComplete = engine().Find("LevelComplete") != nullptr;
      if (Platform::GameObject* player = engine().FindWithTag(PlayerBot::kPlayerTag)) {
        const glm::vec3 at = player->transform().position();
        frame.walking =
            glm::length(glm::vec2(at.x - lastPosition.x, at.z - lastPosition.z)) > 0.01f;
        lastPosition = at;
      }
      const std::vector<float>& mix = engine().System<Platform::AudioSystem>().lastMix();
      double sum = 0.0;
      for (float sample : mix) {
        sum += double(sample) * sample;
        frame.peak = std::max(frame.peak, double(std::abs(sample)));
      }
      frame.rms = mix.empty() ? 0.0 : std::sqrt(sum / double(mix.size()));
      frames.push_back(frame);
    };
    const auto play = [&](BotPlan plan, double seconds) {
      PlayerBot bot(engine(), std::move(plan));
      const double end = engine().time().unscaledTime + seconds;
      while (bot.status() == PlayerBot::Status::Running && engine().time().unscaledTime < end) {
        engine().Frame();
        record(&bot);
      }
      return bot.status() == PlayerBot::Status::Succeeded;
    };
    BotPlan menus = Plan("Menus.json");
    Bot::FillInLevel(menus, 1);
    EXPECT_TRUE(play(std::move(menus), 40.0)) << "the bot did not get through the menus";
    BotPlan level = Plan("Level1.json");
    // Stop on the panel, before Next leaves the level: the cue that greets it is what we hear.
    std::erase_if(level.steps, [](const Bot::BotStep& step) {
      return step.kind == Bot::StepKind::Tap && step.name == "NextButton";
    });
    EXPECT_TRUE(play(std::move(level), 120.0)) << "the bot did not win the corner shop";
    for (int i = 0; i < 120; ++i) {  // two seconds on the panel
      engine().Frame();
      record(nullptr);
    }
    EXPECT_TRUE(volumesSet);
    return frames;
  }
};

// The loudest moment of the frames between `from` and `to` seconds that satisfy `keep`.
double Peak(const std::vector<HeardFrame>& frames, double from, double to,
            const std::function<bool(const HeardFrame&)>& keep = nullptr) {
  double peak = 0.0;
  for (const HeardFrame& frame : frames) {
    if (frame.time >= from && frame.time < to && (!keep || keep(frame))) {
      peak = std::max(peak, frame.peak);
    }
  }
  return peak;
}

// Cuts each unbroken run of frames that satisfy `keep` into whole windows of `seconds` and
// returns how many windows hold no sound at all, and how many windows there were.
std::pair<int, int> SilentWindows(const std::vector<HeardFrame>& frames, double seconds,
                                  const std::function<bool(const HeardFrame&)>& keep) {
  int silent = 0;
  int windows = 0;
  double windowStart = -1.0;  // no run open
  double loudest = 0.0;
  for (const HeardFrame& frame : frames) {
    if (!keep(frame)) {
      windowStart = -1.0;  // a partial window at the end of a run is not counted
      continue;
    }
    if (windowStart < 0.0) {
      windowStart = frame.time;
      loudest = 0.0;
    }
    loudest = std::max(loudest, frame.peak);
    if (frame.time - windowStart >= seconds) {
      ++windows;
      if (loudest == 0.0) ++silent;
      windowStart = -1.0;
    }
  }
  return {silent, windows};
}

constexpr double kHeard = 1e-3;  // -60 dB: well above rounding, far below any shipped sound

TEST_F(SoundPlaythroughTest, WithTheMusicDownEveryCueAndFootstepIsHeardInItsWindow) {
  const std::vector<HeardFrame> frames = PlayCornerShop({.music = 0.0f, .sfx = 1.0f});
  ASSERT_FALSE(frames.empty());
  const auto firstOf = [&](const std::function<bool(const HeardFrame&)>& match) {
    const auto found = std::find_if(frames.begin(), frames.end(), match);
    return found == frames.end() ? -1.0 : found->time;
  };

  // The splash plays its cue before the music may be turned down.
  const double menu = firstOf([](const HeardFrame& f) { return f.scene == "MainMenu"; });
  ASSERT_GE(menu, 0.0);
  EXPECT_GT(Peak(frames, 0.0, menu), kHeard) << "the splash cue is not heard";

  // Every tap of a menu button clicks: the frames right after the bot's tap step ends.
  int taps = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const HeardFrame& before = frames[i - 1];
    if (before.step.rfind("tap ", 0) != 0 || frames[i].step == before.step) continue;
    ++taps;
    EXPECT_GT(Peak(frames, before.time, before.time + 0.25), kHeard)
        << "no click after '" << before.step << "' at " << before.time << " s";
  }
  EXPECT_GE(taps, 3);

  // Footsteps: every second of walking in the level has a step in it.
  const auto [silentWalk, walkWindows] = SilentWindows(frames, 1.0, [](const HeardFrame& f) {
    return f.scene == "GamePlay" && f.walking && !f.levelComplete;
  });
  EXPECT_GE(walkWindows, 5);
  EXPECT_EQ(silentWalk, 0) << "seconds of walking with no footstep";

  // Emptying the till wins: its cue sounds while the bot waits for the panel, before it shows.
  const double tillEmptied =
      firstOf([](const HeardFrame& f) { return f.step == "wait for LevelComplete"; });
  const double won = firstOf([](const HeardFrame& f) { return f.levelComplete; });
  ASSERT_GE(tillEmptied, 0.0);
  ASSERT_GE(won, 0.0) << "the level-complete panel never showed";
  EXPECT_GT(Peak(frames, tillEmptied, won), kHeard) << "no level-complete cue";

  // Between sounds the game is quiet: with no music, a moment with nothing going on is
  // silent (standing still in the level after the last footstep died away).
  const auto [silentPanel, panelWindows] = SilentWindows(
      frames, 0.5, [&](const HeardFrame& f) { return f.levelComplete && f.time > won + 1.5; });
  EXPECT_GE(panelWindows, 1);
  EXPECT_EQ(silentPanel, panelWindows) << "sound with no music and nothing happening";
}

TEST_F(SoundPlaythroughTest, WithTheCuesDownTheMusicPlaysThroughTheMenusAndTheLevel) {
  const std::vector<HeardFrame> frames = PlayCornerShop({.music = 1.0f, .sfx = 0.0f});
  // The level's end stops the music; until then it never drops out, across the scene
  // changes and the cross-fade into the gameplay loop.
  const auto levelEnd = std::find_if(frames.begin(), frames.end(), [](const HeardFrame& f) {
    return f.step == "wait for LevelComplete";
  });
  ASSERT_NE(levelEnd, frames.end());
  const auto menu = std::find_if(frames.begin(), frames.end(),
                                 [](const HeardFrame& f) { return f.scene == "MainMenu"; });
  ASSERT_NE(menu, frames.end());
  const std::vector<HeardFrame> settled(menu, levelEnd);
  for (const char* name :
       {"MainMenu", "LevelSelection", "PlayerSelection", "LoadingScreen", "GamePlay"}) {
    const auto [silent, windows] =
        SilentWindows(settled, 0.25, [&](const HeardFrame& f) { return f.scene == name; });
    EXPECT_GE(windows, 2) << name;
    EXPECT_EQ(silent, 0) << "the music drops out in " << name;
  }
  EXPECT_EQ(Peak(frames, levelEnd->time + 0.5, 1e9), 0.0) << "music after the level's end";
  // With the cues down, walking adds nothing to the music: footsteps are on the SFX group.
  const auto peakOf = [&](bool walking) {
    return Peak(settled, 0.0, 1e9,
                [&](const HeardFrame& f) { return f.scene == "GamePlay" && f.walking == walking; });
  };
  EXPECT_GT(peakOf(false), kHeard);
  EXPECT_NEAR(peakOf(true), peakOf(false), 0.05) << "footsteps leak past the SFX volume";
}

TEST_F(SoundPlaythroughTest, WithBothGroupsDownTheWholeRunIsSilent) {
  const std::vector<HeardFrame> frames = PlayCornerShop({.music = 0.0f, .sfx = 0.0f});
  const auto menu = std::find_if(frames.begin(), frames.end(),
                                 [](const HeardFrame& f) { return f.scene == "MainMenu"; });
  ASSERT_NE(menu, frames.end());
  double loudest = 0.0;
  std::string where;
  for (auto frame = std::next(menu); frame != frames.end(); ++frame) {
    if (frame->peak > loudest) {
      loudest = frame->peak;
      where = frame->scene + " at " + std::to_string(frame->time) + " s, " + frame->step;
    }
  }
  EXPECT_EQ(loudest, 0.0) << "heard " << loudest << " in " << where;
}

}  // namespace
}  // namespace Thief::Testing
