#include "bot/autoplay.h"

#include "framework/game_controller/game_manager.h"
#include "framework/save_system/save_data.h"
#include "framework/settings/brisk_settings.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace Bot {

namespace {

using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Controllers::SaveData;

}  // namespace

Autoplay::Autoplay(Platform::Engine& engine)
    : engine_(engine), folder_(engine.assetsFolder() / "Plans") {
  engine_.AddSystem(*this);
}

Autoplay::~Autoplay() {
  bot_.reset();
  engine_.RemoveSystem(*this);
}

void Autoplay::OnInput() {
  if (status_ != Status::Running) return;
  if (bot_) {
    if (bot_->status() == PlayerBot::Status::Failed) {
      Stop(Status::Failed, bot_->failure());
      return;
    }
    if (bot_->status() == PlayerBot::Status::Running) return;
    bot_.reset();
    if (playing_ > 0) {
      ++levelsPlayed_;
      Platform::LogInfo("Bot: level " + std::to_string(playing_) + " played");
    } else if (playing_ == kSurvival) {
      Platform::LogInfo("Bot: survival played");
    }
  }
  const std::string name = Platform::SceneManager::GetActiveScene().name();
  if (name != planScene_) sceneChanged_ = true;
  if (!sceneChanged_) return;  // the scene the last plan ended in is still up
  if (name == "MainMenu") {
    if (menusDone_) {
      Stop(Status::Finished, "back on the main menu");
      return;
    }
    menusDone_ = true;
    const int level = SaveData::Instance ? SaveData::Instance->Level : 1;
    // Past the last level (a run started in a level plays on to the end) there is nothing
    // left for the menus to lead into.
    if (!Survival() && level > BriskSettings::GetPlayableLevels()) {
      Stop(Status::Finished, "every level played");
      return;
    }
    if (Start(Survival() ? "SurvivalMenus.json" : "Menus.json", level)) {
      playing_ = 0;
      planScene_ = name;
      sceneChanged_ = false;
    }
  } else if (name == "GamePlay" && Survival()) {
    if (Start("Survival.json", 0)) {
      playing_ = kSurvival;
      planScene_ = name;
      sceneChanged_ = false;
    }
  } else if (name == "GamePlay") {
    const int level = GameManager::Instance().CurrentLevel;
    const std::string file = "Level" + std::to_string(level) + ".json";
    if (!std::filesystem::exists(folder_ / file)) {
      Stop(Status::Finished, "no plan for level " + std::to_string(level));
      return;
    }
    if (Start(file, level)) {
      playing_ = level;
      planScene_ = name;
      sceneChanged_ = false;
    }
  }
}

bool Autoplay::Survival() {
  return GameManager::Instance().CurrentGameMode ==
         MirelGames::Briskwork::Generic::GameMode::SurvivalMode;
}

bool Autoplay::Start(const std::string& file, int level) {
  auto plan = LoadBotPlan(folder_ / file);
  if (!plan.ok()) {
    Stop(Status::Failed, plan.error());
    return false;
  }
  FillInLevel(*plan, level);
  bot_ = std::make_unique<PlayerBot>(engine_, std::move(plan).value());
  return true;
}

void Autoplay::Stop(Status status, std::string why) {
  status_ = status;
  bot_.reset();  // `why` may have come from the bot: it is a copy
  if (status == Status::Failed) {
    Platform::LogError("Bot: autoplay stopped: " + why);
  } else {
    Platform::LogInfo("Bot: autoplay finished after " + std::to_string(levelsPlayed_) +
                      " level(s): " + why);
  }
}

}  // namespace Bot
