// One headless frame of level 10, the bank manager, while the thief drives the getaway sedan in
// circles in the park by the street (throttle and left held), with the level's minimap over the
// thief and its route to the hideout: once with no display (the engine's own time), once drawn
// into an offscreen 1280x720 frame.

#include <algorithm>

#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "framework/game_controller/brisk_game_controller.h"
#include "gameplay/interaction/interactable.h"
#include "gameplay/mission/game_manager_level.h"
#include "gameplay/vehicles/car_player.h"
#include "gameplay/vehicles/switch_player.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/touch_driver.h"
#include "platform/minimap/minimap_route.h"

namespace {

using MirelGames::Briskwork::Controllers::GameManager;

// Level 10 started as the level selection starts it, the briefing closed, the thief armed and at
// the wheel of the sedan.
bool StartDriving(BenchGame& game) {
  Platform::Engine& engine = game.engine();
  // Past the splash first, so its timer does not take the game to the main menu later.
  Platform::SceneManager::LoadScene("MainMenu");
  engine.Simulate(2.0);
  GameManager& manager = GameManager::Instance();
  manager.SessionStartScene = MirelGames::Briskwork::Generic::Scenes::LevelSelection;
  manager.CurrentGameMode = MirelGames::Briskwork::Generic::GameMode::LevelMode;
  manager.CurrentLevel = 10;
  Platform::SceneManager::LoadScene("GamePlay");
  engine.Simulate(1.0);
  Platform::GameObject* controller = engine.Find("GameController");
  if (!controller) return false;
  controller->GetComponent<MirelGames::Briskwork::Controllers::Brisk_GameController>()
      ->HideLevelBrief();
  engine.Simulate(0.5);
  Platform::GameObject* sedan = engine.Find("Sedan");
  Game_Manager* level = Game_Manager::instance.Get();
  SwitchPlayer* switcher = SwitchPlayer::instance.Get();
  if (!sedan || !level || !switcher) return false;
  level->IsIronPlayerSelected = true;
  level->CurrentGameManagerinteractable = sedan->GetComponent<Interactable>();
  switcher->ActiveTheVehicle();
  engine.RunFrames(2);
  return sedan->GetComponent<CarPlayer>()->CanControl();
}

void DriveInCircles(benchmark::State& state, int width, int height) {
  BenchGame game("getaway", width, height);
  if (width > 0 && !game.opened()) {
    state.SkipWithError("no offscreen display");
    return;
  }
  if (!StartDriving(game)) {
    state.SkipWithError("level 10's sedan could not be driven");
    return;
  }
  Platform::Engine& engine = game.engine();
  Platform::TouchDriver fingers(engine);
  fingers.PressButton("Throttle");
  fingers.PressButton("Left");
  Platform::Transform& car = engine.Find("Sedan")->transform();
  const glm::vec3 start = car.position();
  float farthest = 0.0f;
  for (auto _ : state) {
    engine.Frame();
    farthest = std::max(farthest, glm::distance(start, car.position()));
  }
  // Shows that the car really drove and the minimap really routed.
  state.counters["metres_farthest"] = farthest;
  const auto* route = engine.Find("Minimap")->GetComponent<Platform::MinimapRoute>();
  state.counters["route_points"] = static_cast<double>(route->points().size());
}

void BM_BankManagerFrameDriving(benchmark::State& state) {
  DriveInCircles(state, 0, 0);
}
BENCHMARK(BM_BankManagerFrameDriving)->Unit(benchmark::kMicrosecond);

void BM_BankManagerFrameDrivingDrawn(benchmark::State& state) {
  DriveInCircles(state, 1280, 720);
}
BENCHMARK(BM_BankManagerFrameDrivingDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
