/*
 * Building runs in a fixed order: the objects are made first, Configure then links them into the
 * controller's data, and the test's callback has the last word before the scene wakes. The level,
 * mode and start scene live outside the scene in game(), so a test changes them before it calls
 * BuildScene. The pointers and handles kept here are how a test looks at the result, and each
 * build replaces them. After the build, the helpers drive the running level by reporting
 * objectives or by stepping frames.
 */
#pragma once
// A gameplay scene built in code: the level controller on an object tagged "GameController",
// three levels, a survival level and a sandbox, two players with their controls, and the
// interface objects with real text and image widgets. Tests adjust the design data in the
// configure callback, before the scene wakes.

#include <functional>
#include <string>
#include <vector>

#include "../framework_fixture.h"
#include "framework/game_controller/brisk_game_controller.h"
#include "framework/scenes/fade_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Testing {

class LevelTest : public FrameworkTest {
 protected:
  using GameObject = Platform::GameObject;
  // MakeLevels fills levelRoots, spawnPoints and objectiveMarkers up to this count and Configure
  // indexes them with the same bound, so both loops have to keep using it.
  static constexpr int kLevels = 3;
  static constexpr int kObjectivesPerLevel = 2;

  LevelTest() {
    // As if the player came from the level selection.
    game().SessionStartScene = Generic::Scenes::LevelSelection;
    // Level numbers start at 1 while the vectors start at 0, so level 1 is Levels[0] in the
    // controller and levelRoots[0] here.
    game().CurrentLevel = 1;
    game().CurrentGameMode = Generic::GameMode::LevelMode;
  }

  // Builds and wakes the scene (replacing one built before, as a scene load would), then runs
  // one frame (Start and the first timer tick).
  Controllers::Brisk_GameController& BuildScene(
      const std::function<void(Controllers::Brisk_GameController&)>& configure = {}) {
    // The Make functions append to the vectors, so the old entries must go before anything new is
    // made. Without ForgetObjects a second build would leave four players, the first two of them
    // from the unloaded scene.
    if (scene_) {
      engine().UnloadScene(*scene_);
      Step();
      ForgetObjects();
    }
    // Make names no scene when it creates an object, so the new scene has to be the active one
    // before the first Make call.
    scene_ = &engine().CreateScene("GamePlay");
    engine().SetActiveScene(*scene_);
    {
      // The batch holds back the waking of the objects until its scope ends. Everything the
      // controller reads at startup, including the test's own changes, must therefore be in place
      // before the closing brace.
      Platform::Engine::LoadBatch batch(engine());
      MakeInterface();
      MakePlayers();
      MakeLevels();
      controllerObject = &Make("GameController");
      controllerObject->tag = "GameController";
      controller = &controllerObject->AddComponent<Controllers::Brisk_GameController>();
      // The complete default data comes first, so that a callback only states what differs, such
      // as Seconds = 17 on Levels[0].
      Configure(*controller);
      // Calling an empty std::function throws, and the default argument is an empty one.
      if (configure) configure(*controller);
    }
    Step();
    return *controller;
  }

  // The scene the fade loader was last asked for; empty when none.
  std::string RequestedScene() const {
    // A scene without a fader and a fader with an empty name give the same result, so an empty
    // string does not tell whether a fader exists.
    const auto* fader = Controllers::FadeSystem::Instance.Get();
    return fader ? fader->_sceneName : std::string();
  }

  // Completes every open objective of the running level.
  void CompleteAllObjectives() {
    while (game().Objectives > 0) game().ObjectiveComplete();
  }

  // Runs frames until the countdown shows `levelTime` seconds (at most `limit` seconds).
  void RunCountdownTo(int levelTime, double limit = 400.0) {
    // The limit is measured in unscaled time, so it does not depend on the time scale that a pause
    // changes. The loop looks for the exact value: a time already passed is not found and the loop
    // runs to the limit. Nothing is reported then, so the caller checks the outcome itself.
    const double end = engine().time().unscaledTime + limit;
    while (controller->LevelTime != levelTime && engine().time().unscaledTime < end) Step();
  }

  // Null until the first BuildScene, and good only until the next one or until a test destroys the
  // object.
  GameObject* controllerObject = nullptr;
  Controllers::Brisk_GameController* controller = nullptr;

  GameObject* pauseScreen = nullptr;
  GameObject* levelBrief = nullptr;
  GameObject* levelComplete = nullptr;
  GameObject* levelFailed = nullptr;
  GameObject* gameComplete = nullptr;
  GameObject* rewardsPanel = nullptr;
  GameObject* reasonPanel = nullptr;
  GameObject* gameTimer = nullptr;
  GameObject* objectivePanel = nullptr;
  std::vector<Platform::Text*> rewardTexts;
  Platform::Image* reasonIcon = nullptr;
  Platform::Text* reasonText = nullptr;
  Platform::Text* timerText = nullptr;
  Platform::Text* briefingText = nullptr;
  Platform::Text* objectiveText = nullptr;

  // Entries with the same index belong together. The object names count from 1, so players[1] is
  // "Player2" and its controls are "Controls2".
  std::vector<GameObject*> players;
  std::vector<Platform::CanvasGroup*> controls;

  // Handles where the controller may destroy the object.
  using ObjectRef = Platform::Ref<GameObject>;
  // A plain pointer would dangle once the object is destroyed, while these handles can still be
  // asked with IsNone.
  std::vector<ObjectRef> levelRoots;
  std::vector<ObjectRef> spawnMarkers;  // the parents of the levels' primary spawn points
  std::vector<ObjectRef> spawnPoints;
  // Indexed by level and then by objective, both from 0: objectiveMarkers[1][0] is "Marker2.1".
  std::vector<std::vector<ObjectRef>> objectiveMarkers;
  ObjectRef survivalRoot;
  GameObject* survivalSpawn = nullptr;
  GameObject* sandboxSpawn = nullptr;
  std::vector<GameObject*> taskObjects;

 private:
  // Null means that nothing has been built yet, which is how BuildScene knows whether there is a
  // scene to unload.
  Platform::Scene* scene_ = nullptr;

  // Only the vectors need clearing, since the single pointers are overwritten by the next build. A
  // new vector that is filled by appending has to be added here.
  void ForgetObjects() {
    rewardTexts.clear();
    players.clear();
    controls.clear();
    levelRoots.clear();
    spawnMarkers.clear();
    spawnPoints.clear();
    objectiveMarkers.clear();
    taskObjects.clear();
  }

  GameObject& Make(std::string name, GameObject* parent = nullptr) {
    GameObject& object = engine().CreateObject(std::move(name));
    if (parent) object.transform().SetParent(&parent->transform(), false);
    return object;
  }
  Platform::Text& MakeText(std::string name, GameObject* parent = nullptr) {
    return Make(std::move(name), parent).AddComponent<Platform::Text>();
  }

  // A parent is made before its children, because Make needs the parent's pointer.
  void MakeInterface() {
    pauseScreen = &Make("PauseScreen");
    levelBrief = &Make("LevelBrief");
    levelComplete = &Make("LevelComplete");
    levelFailed = &Make("LevelFailed");
    gameComplete = &Make("GameComplete");
    rewardsPanel = &Make("RewardsPanel");
    for (int i = 0; i < 2; ++i) {
      rewardTexts.push_back(&MakeText("RewardText" + std::to_string(i), rewardsPanel));
    }
    reasonPanel = &Make("ReasonPanel");
    reasonIcon = &Make("ReasonIcon", reasonPanel).AddComponent<Platform::Image>();
    reasonText = &MakeText("ReasonText", reasonPanel);
    gameTimer = &Make("GameTimer");
    timerText = &MakeText("TimerText", gameTimer);
    // A known white start lets a test tell whether the countdown has changed the colour.
    timerText->color = glm::vec4(1.0f);
    briefingText = &MakeText("BriefingText", levelBrief);
    objectivePanel = &Make("ObjectivePanel");
    objectiveText = &MakeText("ObjectiveText", objectivePanel);
  }

  void MakePlayers() {
    for (int i = 1; i <= 2; ++i) {
      players.push_back(&Make("Player" + std::to_string(i)));
      GameObject& group = Make("Controls" + std::to_string(i));
      controls.push_back(&group.AddComponent<Platform::CanvasGroup>());
    }
  }

  void MakeLevels() {
    for (int i = 1; i <= kLevels; ++i) {
      const std::string n = std::to_string(i);
      levelRoots.push_back(&Make("Level" + n));
      // The spawn markers are kept apart from the level's root, so they can be removed even for
      // the level that stays.
      spawnMarkers.push_back(&Make("SpawnMarkers" + n));
      GameObject& spawn = Make("Spawn" + n, spawnMarkers.back().Get());
      // Each level gets its own place, x = 10, 20 or 30, so a player's position shows which
      // level's spawn point was used.
      spawn.transform().localPosition = glm::vec3(10.0f * static_cast<float>(i), 0.0f, 2.0f);
      spawnPoints.push_back(&spawn);
      objectiveMarkers.emplace_back();
      for (int j = 1; j <= kObjectivesPerLevel; ++j) {
        objectiveMarkers.back().push_back(
            &Make("Marker" + n + "." + std::to_string(j), levelRoots.back().Get()));
      }
    }
    survivalRoot = &Make("Survival");
    GameObject& survivalMarkers = Make("SurvivalMarkers");
    survivalSpawn = &Make("SurvivalSpawn", &survivalMarkers);
    survivalSpawn->transform().localPosition = glm::vec3(-5.0f, 0.0f, 0.0f);
    sandboxSpawn = &Make("SandboxSpawn");
    sandboxSpawn->transform().localPosition = glm::vec3(0.0f, 0.0f, 7.0f);
    for (int t = 1; t <= 3; ++t) taskObjects.push_back(&Make("Task" + std::to_string(t)));
  }

  // Stores pointers to the objects made before, so it must run after all three Make functions.
  void Configure(Controllers::Brisk_GameController& c) {
    using Platform::Ref;
    c.PreviousScene = Generic::Scenes::LevelSelection;
    c.NextScene = Generic::Scenes::GamePlay;
    c.GameWinDelay = 1.0f;
    c.GameLooseDelay = 1.0f;

    Controllers::GamePlayUI& ui = c.Interface;
    ui.PauseScreen = pauseScreen;
    ui.LevelBrief = levelBrief;
    ui.LevelComplete = levelComplete;
    ui.LevelFailed = levelFailed;
    ui.GameComplete = gameComplete;
    ui.RewardsPanel = rewardsPanel;
    // The interface data takes the objects that carry the widgets, whereas the fixture keeps the
    // widgets themselves for reading text and colour.
    for (Platform::Text* text : rewardTexts) ui.RewardsText.emplace_back(&text->gameObject());
    ui.ReasonPanel = reasonPanel;
    ui.ReasonIcon = &reasonIcon->gameObject();
    ui.ReasonText = &reasonText->gameObject();
    ui.GameTimer = gameTimer;
    ui.TimerText = &timerText->gameObject();
    ui.BriefingText = &briefingText->gameObject();
    ui.ObjectiveText = &objectiveText->gameObject();

    for (std::size_t i = 0; i < players.size(); ++i) {
      Controllers::PlayerAttributesGameplay player;
      player.PlayerObject = players[i];
      player.PlayerControls = &controls[i]->gameObject();
      c.Players.push_back(player);
    }

    for (int i = 0; i < kLevels; ++i) {
      Controllers::LevelData level;
      level.LevelName = "Level " + std::to_string(i + 1);
      level.LevelObject = levelRoots[i];
      level.LevelBrief = "Brief of level " + std::to_string(i + 1);
      // This index counts from 0, but the controller's currentPlayer counts from 1: index 0 here
      // shows up as currentPlayer 1.
      level.PrimaryPlayer.PlayerIndex = 0;
      level.PrimaryPlayer.SpawnPoint = &spawnPoints[i]->transform();
      for (int j = 0; j < kObjectivesPerLevel; ++j) {
        Controllers::ObjectivesInfo objective;
        objective.Instruction = "Objective " + std::to_string(j + 1);
        objective.ObjectiveMarker = objectiveMarkers[i][j];
        level.Objectives.push_back(objective);
      }
      // Two minutes give a LevelTime of 120. EnableTimer is not set here, so a test that wants a
      // countdown switches it on itself.
      level.Minutes = 2;
      level.Seconds = 0;
      level.RevivalMinutes = 0;
      level.RevivalSeconds = 20;
      c.Levels.push_back(level);
    }

    Controllers::LevelData& survival = c.SurvivalLevel;
    survival.LevelObject = survivalRoot;
    survival.LevelBrief = "Survive!";
    survival.PrimaryPlayer.PlayerIndex = 0;
    survival.PrimaryPlayer.SpawnPoint = &survivalSpawn->transform();
    // Survival has a single objective, and that one is given no marker.
    survival.Objectives.emplace_back();
    survival.Objectives.back().Instruction = "Stay alive";
    survival.EnableTimer = true;
    survival.Minutes = 0;
    survival.Seconds = 3;

    Controllers::SandboxData& sandbox = c.SandboxLevel;
    // The sandbox uses the second player, unlike the levels and survival, which use the first.
    sandbox.PrimaryPlayer.PlayerIndex = 1;
    sandbox.PrimaryPlayer.SpawnPoint = &sandboxSpawn->transform();
    for (std::size_t t = 0; t < taskObjects.size(); ++t) {
      Controllers::Task task;
      task.TaskObject = taskObjects[t];
      task.TaskBrief = "Task " + std::to_string(t + 1);
      sandbox.TaskData.push_back(task);
    }
  }
};

}  // namespace MirelGames::Briskwork::Testing
