// Frames drawn at 1280x720 on the machine's GL (Mesa's llvmpipe on a machine without a GPU,
// as under Xvfb), for the main menu and level 1 at each graphics quality. Each frame is read
// back, which waits for the drawing to finish, as a window's buffer swap does.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "framework/framework_types.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/save_data.h"
#include "gameplay/gameplay_types.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/platform_types.h"
#include "platform/render/headless_display.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_input.h"
#include "shared/shared_types.h"

namespace {

class DrawnGame {
 public:
  DrawnGame() : sinkScope_(log_) {
    static const bool registered = [] {
      Platform::RegisterPlatformTypes();
      MirelGames::Shared::RegisterSharedTypes();
      MirelGames::Briskwork::RegisterFrameworkTypes();
      RegisterGameplayTypes();
      return true;
    }();
    (void)registered;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder_ = std::filesystem::temp_directory_path() /
              ("thief-window-bench-" + std::to_string(::getpid()));
    Platform::EngineSettings settings;
    settings.assetsFolder = THIEF_ASSETS_DIR;
    settings.dataFolder = folder_;
    engine_ = std::make_unique<Platform::Engine>(std::move(settings));
    auto display = Platform::HeadlessDisplay::Open(1280, 720);
    if (display.ok()) {
      opened_ = engine_->System<Platform::Renderer>().Open(std::move(display).value()).ok();
    }
    engine_->System<Platform::UiInput>();
    Platform::SceneManager::LoadScene("SplashScreen");
    engine_->Simulate(1.0);
  }
  ~DrawnGame() {
    engine_.reset();
    MirelGames::Briskwork::Controllers::GameManager::ResetInstance();
    MirelGames::Briskwork::Controllers::SaveData::Instance.reset();
    std::filesystem::remove_all(folder_);
  }
  bool opened() const { return opened_; }
  Platform::Engine& engine() { return *engine_; }

 private:
  Platform::MemorySink log_;
  Platform::ScopedLogSink sinkScope_;
  std::filesystem::path folder_;
  std::unique_ptr<Platform::Engine> engine_;
  bool opened_ = false;
};

void BM_WindowFrame(benchmark::State& state) {
  DrawnGame game;
  if (!game.opened()) {
    state.SkipWithError("no GL display");
    return;
  }
  const bool level = state.range(0) == 1;
  const int quality = static_cast<int>(state.range(1));
  state.SetLabel(std::string(level ? "level 1" : "main menu") + ", quality " +
                 std::to_string(quality));
  Platform::SceneManager::LoadScene(level ? "GamePlay" : "MainMenu");
  game.engine().Simulate(2.0);
  if (level) {
    // Past the briefing, as a player walking the yard sees it.
    if (Platform::GameObject* brief = game.engine().Find("LevelBrief")) brief->SetActive(false);
    Platform::Time::SetTimeScale(1.0);
    game.engine().Simulate(1.0);
  }
  game.engine().display().qualityLevel = quality;
  auto& renderer = game.engine().System<Platform::Renderer>();
  for (auto _ : state) {
    game.engine().Frame();
    benchmark::DoNotOptimize(renderer.ReadPixels());
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
