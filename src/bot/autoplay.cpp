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
using MirelGames::Briskwork::Generic::GameMode;

// `playing_` while a mode's plan runs; levels count from 1 and the menus are 0.
constexpr int kSurvival = -1;
constexpr int kSandbox = -2;

bool InMode(GameMode mode) {
  return GameManager::Instance().CurrentGameMode == mode;
}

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
    } else if (playing_ == kSandbox) {
      Platform::LogInfo("Bot: sandbox played");
    }
  }
  const std::string name = Platform::SceneManager::GetActiveScene().name();
  if (name != planScene_) sceneChanged_ = true;
  if (!sceneChanged_) return;  // the scene the last plan ended in is still up
  if (name == "MainMenu") {
    const int level = SaveData::Instance ? SaveData::Instance->Level : 1;
    const bool survival = InMode(GameMode::SurvivalMode);
    // A run started in a level plays on past the last one: then no level is left to lead into.
    const bool levelLeft = level <= BriskSettings::GetPlayableLevels();
    if (!menusDone_ && (survival || levelLeft)) {
      menusDone_ = true;
      StartIn(name, survival ? "SurvivalMenus.json" : "Menus.json", level, 0);
      return;
    }
    menusDone_ = true;
    // After the levels, one day in the sandbox, entered from the main menu as well.
    if (survival || sandboxDone_ || !std::filesystem::exists(folder_ / kSandboxMenuPlan)) {
      Stop(Status::Finished, "back on the main menu");
      return;
    }
    sandboxDone_ = true;
    StartIn(name, kSandboxMenuPlan, level, 0);
  } else if (name == "GamePlay" && InMode(GameMode::SurvivalMode)) {
    StartIn(name, "Survival.json", 0, kSurvival);
  } else if (name == "GamePlay" && InMode(GameMode::SandboxMode)) {
    StartIn(name, kSandboxPlan, 0, kSandbox);
  } else if (name == "GamePlay") {
    const int level = GameManager::Instance().CurrentLevel;
    const std::string file = "Level" + std::to_string(level) + ".json";
    if (!std::filesystem::exists(folder_ / file)) {
      Stop(Status::Finished, "no plan for level " + std::to_string(level));
      return;
    }
    StartIn(name, file, level, level);
  }
}

void Autoplay::StartIn(const std::string& scene, const std::string& file, int level, int playing) {
  auto plan = LoadBotPlan(folder_ / file);
  if (!plan.ok()) {
    Stop(Status::Failed, plan.error());
    return;
  }
  FillInLevel(*plan, level);
  bot_ = std::make_unique<PlayerBot>(engine_, std::move(plan).value());
  playing_ = playing;
  planScene_ = scene;
  sceneChanged_ = false;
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
