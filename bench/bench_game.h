#pragma once
// The game as it boots for a benchmark: the shipped assets, its log kept in memory, its data in
// a temporary folder, and (when asked) a headless display of the given size on the machine's GL.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "framework/framework_types.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/save_data.h"
#include "gameplay/gameplay_types.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/platform_types.h"
#include "platform/render/headless_display.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_input.h"
#include "shared/shared_types.h"

class BenchGame {
 public:
  // `name` tells the temporary data folders of concurrent benchmarks apart; a display of
  // `width` x `height` is opened when both are positive.
  explicit BenchGame(std::string_view name, int width = 0, int height = 0) : sinkScope_(log_) {
    static const bool registered = [] {
      Platform::RegisterPlatformTypes();
      MirelGames::Shared::RegisterSharedTypes();
      MirelGames::Briskwork::RegisterFrameworkTypes();
      RegisterGameplayTypes();
      return true;
    }();
    (void)registered;
    folder_ = std::filesystem::temp_directory_path() /
              ("thief-" + std::string(name) + "-bench-" + std::to_string(::getpid()));
    Platform::EngineSettings settings;
    settings.assetsFolder = THIEF_ASSETS_DIR;
    settings.dataFolder = folder_;
    engine_ = std::make_unique<Platform::Engine>(std::move(settings));
    if (width > 0 && height > 0) {
      // As on a machine with no display, and the renderer before the UI input, as the game
      // makes them.
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      auto display = Platform::HeadlessDisplay::Open(width, height);
      if (display.ok()) {
        opened_ = engine_->System<Platform::Renderer>().Open(std::move(display).value()).ok();
      }
    }
    engine_->System<Platform::UiInput>();
    Platform::SceneManager::LoadScene("SplashScreen");
    engine_->Simulate(1.0);
  }
  ~BenchGame() {
    engine_.reset();
    MirelGames::Briskwork::Controllers::GameManager::ResetInstance();
    MirelGames::Briskwork::Controllers::SaveData::Instance.reset();
    std::filesystem::remove_all(folder_);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  Platform::Engine& engine() { return *engine_; }
  // A display was asked for and is open.
  bool opened() const { return opened_; }

 private:
  Platform::MemorySink log_;
  Platform::ScopedLogSink sinkScope_;
  std::filesystem::path folder_;
  std::unique_ptr<Platform::Engine> engine_;
  bool opened_ = false;
};
