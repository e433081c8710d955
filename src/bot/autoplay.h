#pragma once
// `thief --autoplay`: chooses the plan the player bot follows as the game moves on. On the
// main menu it follows "Menus.json" once (into the first level not yet won); in the gameplay
// scene "Level<N>.json" for the level being played. Each level plan ends by leaving the level
// (the Next button), and the next gameplay scene gets the next level's plan. Back on the main
// menu after the levels it follows "SandboxMenu.json" into the sandbox, whose gameplay scene
// gets "Sandbox.json" (ending on the main menu again). In survival mode (`--mode
// SurvivalMode`) the main menu's plan is "SurvivalMenus.json" (the Survival button) and the
// gameplay scene's "Survival.json". It stops when a plan fails, when a level has no plan, or
// when the game comes back to the main menu once more.
//
// Plans live in the assets' "Plans" folder. Names in a menu plan may hold "{level}", which
// reads as the first level not yet won.

#include <filesystem>
#include <memory>
#include <string>

#include "bot/player_bot.h"
#include "platform/core/engine.h"

namespace Bot {

class Autoplay final : public Platform::EngineSystem {
 public:
  enum class Status { Running, Finished, Failed };

  explicit Autoplay(Platform::Engine& engine);
  ~Autoplay() override;
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  Status status() const { return status_; }
  // Levels whose plan ran to its end.
  int levelsPlayed() const { return levelsPlayed_; }

  void OnInput() override;

 private:
  // Starts the plan in `file` (inside the plans folder) in `scene`; `playing` is what it
  // plays (see `playing_`). A plan that can't be read stops the autoplay.
  void StartIn(const std::string& scene, const std::string& file, int level, int playing);
  void Stop(Status status, std::string why);

  Platform::Engine& engine_;
  std::filesystem::path folder_;
  std::unique_ptr<PlayerBot> bot_;
  Status status_ = Status::Running;
  static constexpr const char* kSandboxMenuPlan = "SandboxMenu.json";
  static constexpr const char* kSandboxPlan = "Sandbox.json";
  bool menusDone_ = false;
  bool sandboxDone_ = false;
  int playing_ = 0;  // the level whose plan runs; 0 for the menus, below 0 for another mode
  int levelsPlayed_ = 0;
  // The scene the last plan started in; the next plan waits until another scene was shown.
  std::string planScene_;
  bool sceneChanged_ = true;
};

}  // namespace Bot
