// One headless frame of level 4, the suburban garage, with the thief driving the sports car
// down the street (throttle held, the wheel turned to and fro) and the minimap following.
// The bot gets the thief into the car through the level's own plan first.

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bot/player_bot.h"
#include "framework/framework_types.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/save_data.h"
#include "framework/settings/brisk_settings.h"
#include "gameplay/gameplay_types.h"
#include "gameplay/vehicles/switch_player.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/touch_driver.h"
#include "platform/log/log.h"
#include "platform/platform_types.h"
#include "platform/ui/ui_input.h"
#include "shared/shared_types.h"

namespace {

using MirelGames::Briskwork::Controllers::GameManager;

class Drive {
 public:
  Drive() : sinkScope_(log_) {
    Platform::RegisterPlatformTypes();
    MirelGames::Shared::RegisterSharedTypes();
    MirelGames::Briskwork::RegisterFrameworkTypes();
    RegisterGameplayTypes();
    folder_ = std::filesystem::temp_directory_path() /
              ("thief-drive-bench-" + std::to_string(::getpid()));
    Platform::EngineSettings settings;
    settings.assetsFolder = THIEF_ASSETS_DIR;
    settings.dataFolder = folder_;
    settings.clock = std::make_unique<Platform::SimulatedClock>(1.0 / 60.0);
    engine_ = std::make_unique<Platform::Engine>(std::move(settings));
    engine_->System<Platform::UiInput>();
    Platform::SceneManager::LoadScene("MainMenu");
    engine_->Simulate(2.0);
    GameManager::Instance().SessionStartScene =
        MirelGames::Briskwork::Generic::Scenes::LevelSelection;
    GameManager::Instance().CurrentLevel = 4;
    Platform::SceneManager::LoadScene("GamePlay");
    engine_->Simulate(0.5);
    auto plan = Bot::LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans/Level4.json");
    if (!plan.ok()) return;
    // Up to and including getting in.
    while (!plan->steps.empty() && plan->steps.back().kind != Bot::StepKind::GetIn) {
      plan->steps.pop_back();
    }
    Bot::PlayerBot bot(*engine_, std::move(plan).value());
    for (int frame = 0; frame < 60 * 120 && bot.status() == Bot::PlayerBot::Status::Running;
         ++frame) {
      engine_->Frame();
    }
  }
  ~Drive() {
    fingers_.reset();
    engine_.reset();
    GameManager::ResetInstance();
    MirelGames::Briskwork::Controllers::SaveData::Instance.reset();
    BriskSettings::ResetInstance();
    std::filesystem::remove_all(folder_);
  }
  Platform::Engine& engine() { return *engine_; }
  bool Driving() const { return SwitchPlayer::instance && SwitchPlayer::instance->IsDriving(); }
  // Throttle held, the wheel turned one way and then the other every second.
  void Steer(int frame) {
    if (!fingers_) fingers_ = std::make_unique<Platform::TouchDriver>(*engine_);
    fingers_->PressButton("Throttle");
    const bool left = (frame / 60) % 2 == 0;
    fingers_->PressButton(left ? "Left" : "Right");
    fingers_->ReleaseButton(left ? "Right" : "Left");
  }

 private:
  Platform::MemorySink log_;
  Platform::ScopedLogSink sinkScope_;
  std::filesystem::path folder_;
  std::unique_ptr<Platform::Engine> engine_;
  std::unique_ptr<Platform::TouchDriver> fingers_;
};

void BM_SuburbanGarageFrameDriving(benchmark::State& state) {
  Drive drive;
  if (!drive.Driving()) {
    state.SkipWithError("the thief did not get into the sports car");
    return;
  }
  Platform::Transform& car = drive.engine().Find("SportsCar")->transform();
  const glm::vec3 start = car.position();
  int frame = 0;
  for (auto _ : state) {
    drive.Steer(frame++);
    drive.engine().Frame();
  }
  // Shows that the car really drove: the distance from where it started.
  state.counters["metres_from_start"] = glm::distance(start, car.position());
}
BENCHMARK(BM_SuburbanGarageFrameDriving)->Unit(benchmark::kMicrosecond);

}  // namespace
