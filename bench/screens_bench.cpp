// The game's screens: loading each scene file, and one headless frame of the main menu and of
// the gameplay interface.

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "framework/framework_types.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/save_data.h"
#include "gameplay/gameplay_types.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/platform_types.h"
#include "platform/ui/ui_input.h"
#include "shared/shared_types.h"

namespace {

// The game as it boots, with its log kept in memory and its data in a temporary folder.
class Game {
 public:
  Game() : sinkScope_(log_) {
    static const bool registered = [] {
      Platform::RegisterPlatformTypes();
      MirelGames::Shared::RegisterSharedTypes();
      MirelGames::Briskwork::RegisterFrameworkTypes();
      RegisterGameplayTypes();
      return true;
    }();
    (void)registered;
    folder_ = std::filesystem::temp_directory_path() /
              ("thief-screens-bench-" + std::to_string(::getpid()));
    Platform::EngineSettings settings;
    settings.assetsFolder = THIEF_ASSETS_DIR;
    settings.dataFolder = folder_;
    engine_ = std::make_unique<Platform::Engine>(std::move(settings));
    engine_->System<Platform::UiInput>();
    Platform::SceneManager::LoadScene("SplashScreen");
    engine_->Simulate(1.0);
  }
  ~Game() {
    engine_.reset();
    MirelGames::Briskwork::Controllers::GameManager::ResetInstance();
    MirelGames::Briskwork::Controllers::SaveData::Instance.reset();
    std::filesystem::remove_all(folder_);
  }
  Platform::Engine& engine() { return *engine_; }

 private:
  Platform::MemorySink log_;
  Platform::ScopedLogSink sinkScope_;
  std::filesystem::path folder_;
  std::unique_ptr<Platform::Engine> engine_;
};

const char* kScenes[] = {"SplashScreen",   "LoadingScreen",   "MainMenu",
                         "LevelSelection", "PlayerSelection", "GamePlay"};

void BM_LoadScene(benchmark::State& state) {
  Game game;
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  for (auto _ : state) {
    Platform::SceneManager::LoadScene(scene);  // outside a frame: at once
    state.PauseTiming();
    game.engine().Frame();  // Start runs and the old scene's memory goes
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadScene)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame(benchmark::State& state) {
  Game game;
  const char* scene = state.range(0) == 0 ? "MainMenu" : "GamePlay";
  state.SetLabel(scene);
  Platform::SceneManager::LoadScene(scene);
  game.engine().Simulate(2.0);
  for (auto _ : state) game.engine().Frame();
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
