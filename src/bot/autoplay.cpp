#include "bot/autoplay.h"

#include "framework/game_controller/game_manager.h"
#include "framework/save_system/save_data.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace Bot {

namespace {

using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Controllers::SaveData;
using MirelGames::Briskwork::Generic::GameMode;

constexpr int kSandbox = -1;  // `playing_` while the sandbox's plan runs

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
    } else if (playing_ == kSandbox) {
      Platform::LogInfo("Bot: sandbox played");
    }
  }
  const std::string name = Platform::SceneManager::GetActiveScene().name();
  if (name != planScene_) sceneChanged_ = true;
  if (!sceneChanged_) return;  // the scene the last plan ended in is still up
  if (name == "MainMenu") {
    const int level = SaveData::Instance ? SaveData::Instance->Level : 1;
    if (menusDone_) {
      // After the levels, one day in the sandbox, entered from the main menu as well.
      if (sandboxDone_ || !std::filesystem::exists(folder_ / kSandboxMenuPlan)) {
        Stop(Status::Finished, "back on the main menu");
        return;
      }
      sandboxDone_ = true;
      if (Start(kSandboxMenuPlan, level)) {
        playing_ = 0;
        planScene_ = name;
        sceneChanged_ = false;
      }
      return;
    }
    menusDone_ = true;
    if (Start("Menus.json", level)) {
      playing_ = 0;
      planScene_ = name;
      sceneChanged_ = false;
    }
  } else if (name == "GamePlay" &&
             GameManager::Instance().CurrentGameMode == GameMode::SandboxMode) {
    if (Start(kSandboxPlan, 0)) {
      playing_ = kSandbox;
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
