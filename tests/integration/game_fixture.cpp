#include "game_fixture.h"

#include <unistd.h>

#include "framework/framework_types.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/save_data.h"
#include "framework/settings/brisk_settings.h"
#include "gameplay/gameplay_types.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/scene.h"
#include "platform/platform_types.h"
#include "platform/ui/ui_input.h"
#include "shared/shared_types.h"
#include "shared/shared_utils.h"

namespace Thief::Testing {

namespace {
std::filesystem::path FreshFolder() {
  static int counter = 0;
  const auto folder =
      std::filesystem::temp_directory_path() /
      ("thief-game-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}
}  // namespace

GameFixture::GameFixture() : dataFolder_(FreshFolder()), sinkScope_(log_) {
  StartEngine();
}

GameFixture::~GameFixture() {
  StopEngine();
  std::filesystem::remove_all(dataFolder_);
}

void GameFixture::StartEngine() {
  Platform::EngineSettings settings;
  settings.assetsFolder = THIEF_ASSETS_DIR;
  settings.dataFolder = dataFolder_;
  settings.clock = std::make_unique<Platform::SimulatedClock>(1.0 / 60.0);
  engine_ = std::make_unique<Platform::Engine>(std::move(settings));
}

void GameFixture::StopEngine() {
  engine_.reset();
  // Process-wide state starts fresh, as it would in a new process.
  MirelGames::Briskwork::Controllers::GameManager::ResetInstance();
  MirelGames::Briskwork::Controllers::SaveData::Instance.reset();
  BriskSettings::ResetInstance();
  MirelGames::Shared::SharedUtils::ProjectID = -1;
}

void GameFixture::Restart() {
  StopEngine();
  StartEngine();
}

void GameFixture::Boot(const std::string& scene) {
  Platform::RegisterPlatformTypes();
  MirelGames::Shared::RegisterSharedTypes();
  MirelGames::Briskwork::RegisterFrameworkTypes();
  RegisterGameplayTypes();
  engine_->System<Platform::UiInput>();
  Platform::SceneManager::LoadScene(scene);
}

std::string GameFixture::ActiveScene() const {
  return Platform::SceneManager::GetActiveScene().name();
}

bool GameFixture::WaitForScene(const std::string& scene, double seconds) {
  const double end = engine_->time().unscaledTime + seconds;
  while (engine_->time().unscaledTime < end) {
    engine_->Frame();
    if (ActiveScene() == scene) {
      engine_->Simulate(1.0);  // the fade from black is over
      return true;
    }
  }
  return false;
}

bool GameFixture::Tap(const std::string& button) {
  const bool found = engine_->System<Platform::UiInput>().TapButton(button);
  engine_->RunFrames(2);
  return found;
}

}  // namespace Thief::Testing
