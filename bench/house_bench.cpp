// One headless frame of the first house, the corner shop, with the first-person player walking
// through the yard on the on-screen stick and turning on the look pad.

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "framework/framework_types.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/save_data.h"
#include "framework/settings/brisk_settings.h"
#include "gameplay/gameplay_types.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/touch_driver.h"
#include "platform/log/log.h"
#include "platform/platform_types.h"
#include "platform/ui/ui_input.h"
#include "shared/shared_types.h"

namespace {

class House {
 public:
  House() : sinkScope_(log_) {
    Platform::RegisterPlatformTypes();
    MirelGames::Shared::RegisterSharedTypes();
    MirelGames::Briskwork::RegisterFrameworkTypes();
    RegisterGameplayTypes();
    folder_ = std::filesystem::temp_directory_path() /
              ("thief-house-bench-" + std::to_string(::getpid()));
    Platform::EngineSettings settings;
    settings.assetsFolder = THIEF_ASSETS_DIR;
    settings.dataFolder = folder_;
    settings.clock = std::make_unique<Platform::SimulatedClock>(1.0 / 60.0);
    engine_ = std::make_unique<Platform::Engine>(std::move(settings));
    engine_->System<Platform::UiInput>();
    // The main menu first, so the first fade is over before the briefing pauses the game.
    Platform::SceneManager::LoadScene("MainMenu");
    engine_->Simulate(2.0);
    Platform::SceneManager::LoadScene("GamePlay");
    engine_->Simulate(1.0);
    engine_->System<Platform::UiInput>().TapButton("StartButton");
    engine_->Simulate(0.5);
  }
  ~House() {
    fingers_.reset();
    engine_.reset();
    MirelGames::Briskwork::Controllers::GameManager::ResetInstance();
    MirelGames::Briskwork::Controllers::SaveData::Instance.reset();
    BriskSettings::ResetInstance();
    std::filesystem::remove_all(folder_);
  }
  Platform::Engine& engine() { return *engine_; }
  // The stick held forward, the pad turning slowly: the player walks in circles in the yard.
  void Walk() {
    if (!fingers_) fingers_ = std::make_unique<Platform::TouchDriver>(*engine_);
    fingers_->SetStick("Joystick", {0.0f, 1.0f});
    fingers_->MovePad("Touchpad", {turn_, 0.0f});
    turn_ = -turn_;  // to and fro, so the finger stays on the pad
  }
  bool Ready() const {
    return engine_->Find("Level01") && engine_->FindWithTag("FirstPersonPlayer");
  }

 private:
  Platform::MemorySink log_;
  Platform::ScopedLogSink sinkScope_;
  std::filesystem::path folder_;
  std::unique_ptr<Platform::Engine> engine_;
  std::unique_ptr<Platform::TouchDriver> fingers_;
  float turn_ = 4.0f;
};

void BM_CornerShopFrameWalking(benchmark::State& state) {
  House house;
  if (!house.Ready()) {
    state.SkipWithError("the corner shop or its player did not load");
    return;
  }
  Platform::Transform& player = house.engine().FindWithTag("FirstPersonPlayer")->transform();
  const glm::vec3 start = player.position();
  for (auto _ : state) {
    house.Walk();
    house.engine().Frame();
  }
  // Shows that the player really walked: the distance from the start point at the end.
  state.counters["metres_from_start"] = glm::distance(start, player.position());
}
BENCHMARK(BM_CornerShopFrameWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
