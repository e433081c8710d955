#include "game_app.h"

#include "framework/framework_types.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "framework/settings/brisk_settings.h"
#include "platform/assets/scene_manager.h"
#include "shared/shared_types.h"

namespace Thief {

using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::SaveData;

namespace {
// Headless runs with no stop condition given play ten seconds.
constexpr long kDefaultHeadlessFrames = 600;
}  // namespace

GameApp::GameApp(GameOptions options) : options_(std::move(options)), consoleScope_(console_) {
  Platform::EngineSettings settings;
  settings.assetsFolder = options_.assetsDir;
  settings.dataFolder = options_.dataDir;
  settings.clock = std::make_unique<Platform::SimulatedClock>(1.0 / 60.0);
  engine_ = std::make_unique<Platform::Engine>(std::move(settings));
}

GameApp::~GameApp() = default;

void GameApp::Boot() {
  MirelGames::Shared::RegisterSharedTypes();
  MirelGames::Briskwork::RegisterFrameworkTypes();
  // The settings asset publishes the project identity before the save key is derived from it.
  BriskSettings::OverrideSharedData();
  if (!SaveData::Instance) {
    SaveData::Instance = std::make_unique<SaveData>();
    Brisk_SaveSystem::LoadProgress();
  }
  Platform::SceneManager::LoadScene(options_.scene);
}

void GameApp::RunHeadless() {
  if (options_.frames) {
    engine_->RunFrames(static_cast<int>(*options_.frames));
  } else if (options_.seconds) {
    engine_->Simulate(*options_.seconds);
  } else {
    engine_->RunFrames(static_cast<int>(kDefaultHeadlessFrames));
  }
}

int GameApp::Run() {
  if (!options_.headless) {
    Platform::LogWarning("This build has no window yet; playing headless.");
  }
  Boot();
  RunHeadless();
  return 0;
}

}  // namespace Thief
