#pragma once
// A gameplay scene at a chosen level, as the level selection leaves it, with the bot's plans
// and what a loss by the guards' punches needs watching: the HUD's health bar.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bot/player_bot.h"
#include "framework/game_controller/game_manager.h"
#include "game_fixture.h"
#include "gameplay/mission/gm_helper.h"
#include "gameplay/mission/sound_manager_helper.h"
#include "platform/assets/scene_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace Thief::Testing {

class LevelPlaythrough : public GameFixture {
 protected:
  using GameManager = MirelGames::Briskwork::Controllers::GameManager;
  using GameState = MirelGames::Briskwork::Generic::GameState;

  static Bot::BotPlan Plan(const std::string& file) {
    auto plan = Bot::LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans" / file);
    EXPECT_TRUE(plan.ok()) << plan.error();
    return plan.ok() ? std::move(plan).value() : Bot::BotPlan{};
  }
  static Bot::BotPlan Inline(const std::string& json) {
    auto plan = Bot::ParseBotPlan(json, "inline.json");
    EXPECT_TRUE(plan.ok()) << plan.error();
    return plan.ok() ? std::move(plan).value() : Bot::BotPlan{};
  }
  // The plan's steps up to (not including) the one at `index`, with `extra` after them.
  static Bot::BotPlan Prefix(Bot::BotPlan plan, std::size_t index,
                             std::vector<Bot::BotStep> extra = {}) {
    plan.steps.resize(index);
    plan.steps.insert(plan.steps.end(), extra.begin(), extra.end());
    return plan;
  }

  // The gameplay scene at `level`, its briefing up (the plans start by dismissing it).
  void StartLevel(int level) {
    Boot("MainMenu");
    Simulate(2.0);
    GameManager::Instance().SessionStartScene =
        MirelGames::Briskwork::Generic::Scenes::LevelSelection;
    GameManager::Instance().CurrentLevel = level;
    Platform::SceneManager::LoadScene("GamePlay");
    engine().RunFrames(2);
    const std::string root = (level < 10 ? "Level0" : "Level") + std::to_string(level);
    ASSERT_TRUE(engine().Find(root)) << root << " is not the active level";
  }

  Bot::PlayerBot::Status Play(Bot::PlayerBot& bot, double seconds,
                              const std::function<void()>& onFrame = nullptr) {
    const double end = engine().time().unscaledTime + seconds;
    while (bot.status() == Bot::PlayerBot::Status::Running && engine().time().unscaledTime < end) {
      engine().Frame();
      if (onFrame) onFrame();
    }
    return bot.status();
  }

  bool Lost() { return GameManager::Instance().CurrentGameState == GameState::GameLoose; }

  // The level's alarm: the sound helper's looping source is playing.
  bool AlarmSounding() {
    GmHelper* helper = GmHelper::Ins.Get();
    if (!helper || !helper->soundManagerHelper) return false;
    auto* source = helper->soundManagerHelper->source.Get();
    return source && source->isPlaying() && source->loop;
  }

  // The thief's health: the fill of the HUD's bar (shown or not).
  Platform::Image* HealthFill() {
    for (Platform::Image* image : engine().FindObjectsOfType<Platform::Image>(true)) {
      if (image->gameObject().name == "HealthFill") return image;
    }
    return nullptr;
  }

  // Follows the health bar frame by frame while the thief stands still for `seconds`: each
  // change the fill makes, and whether the level was lost in the frame the bar emptied.
  struct Beating {
    std::vector<float> fills;      // the fill after each change, in order
    int emptiedAt = -1;            // frame the fill reached 0
    int lostAt = -1;               // frame the game state became GameLoose
    bool barShownWhileHit = true;  // the bar was on screen after every punch
  };
  Beating WatchBeating(double seconds) {
    Beating beating;
    Platform::Image* fill = HealthFill();
    if (!fill) {
      ADD_FAILURE() << "the HUD has no health bar";
      return beating;
    }
    float last = fill->fillAmount();
    const double end = engine().time().unscaledTime + seconds;
    for (int frame = 0; engine().time().unscaledTime < end; ++frame) {
      engine().Frame();
      if (fill->fillAmount() != last) {
        last = fill->fillAmount();
        beating.fills.push_back(last);
        beating.barShownWhileHit =
            beating.barShownWhileHit && fill->gameObject().activeInHierarchy();
      }
      if (beating.emptiedAt < 0 && last <= 0.0f) beating.emptiedAt = frame;
      if (beating.lostAt < 0 && Lost()) beating.lostAt = frame;
    }
    return beating;
  }
};

}  // namespace Thief::Testing
