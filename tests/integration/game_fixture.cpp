/*
 * Runs the game inside a test: builds an engine on a temporary data folder, boots the game on it,
 * advances frames and taps buttons as a finger would. Time moves only when frames are run, so the
 * waits count the engine's unscaled time, not real time. Boot needs the engine that the
 * constructor or Restart has built, and the waits and taps come after it. The data folder outlives
 * a restart, while the process-wide singletons are reset with each engine.
 */
#include "game_fixture.h"

#include <unistd.h>

#include "app/game_boot.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/save_data.h"
#include "framework/settings/brisk_settings.h"
#include "mediation/settings/tg_settings.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_input.h"
#include "platform/web/web_system.h"
#include "shared/shared_constants.h"
#include "shared/shared_utils.h"

namespace Thief::Testing {

namespace {
// Copied at program start, before a test can change the address, so that StopEngine can put it
// back.
const std::string kShippedServer = MirelGames::Shared::SharedConstants::CORE_URL;

// The process id keeps test processes running side by side apart, and the counter does so for
// fixtures within one process: process 4242 gets thief-game-4242-1, then thief-game-4242-2.
// Removing the folder first clears what an earlier process with the same id may have left.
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

// The engine has to be gone before its data folder is deleted.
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
  TGSettings::SetInstance(nullptr);  // the project record changed it in memory
  MirelGames::Shared::SharedUtils::ProjectID = -1;
  MirelGames::Shared::SharedConstants::CORE_URL = kShippedServer;
}

void GameFixture::Restart() {
  StopEngine();
  StartEngine();
}

void GameFixture::Boot(const std::string& scene, const std::string& server) {
  BootSettings settings;
  settings.scene = scene;
  settings.server = server.empty() ? server_.baseUrl() : server;
  const Platform::Status booted = BootGame(*engine_, settings);
  ASSERT_TRUE(booted.ok()) << booted.error();
  // The first scene sends the project request in its first frames; a headless frame waits for
  // its answer, so these frames end with the record in.
  Platform::WebSystem& web = engine_->System<Platform::WebSystem>();
  // At least six frames run even with nothing pending, since the request may not have been sent
  // yet. After that the loop lasts while requests are pending, up to 600 frames in total.
  for (int frame = 0; frame < 6 || (web.PendingCount() > 0 && frame < 600); ++frame) {
    engine_->Frame();
  }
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

namespace {
std::string PathOf(const Platform::GameObject& object) {
  std::string path = object.name;
  for (const Platform::Transform* up = object.transform().parent(); up; up = up->parent()) {
    path = up->gameObject().name + "/" + path;
  }
  return path;
}
}  // namespace

Platform::Button* GameFixture::FindButton(const std::string& button) const {
  if (button.find('/') == std::string::npos) {
    return Platform::UiInput::FindButtonByName(*engine_, button);
  }
  for (Platform::Button* candidate : engine_->FindObjectsOfType<Platform::Button>()) {
    // The path must match in full from the root object down, and the first active match wins.
    if (candidate->isActiveAndEnabled() && PathOf(candidate->gameObject()) == button) {
      return candidate;
    }
  }
  return nullptr;
}

bool GameFixture::Tap(const std::string& name, double seconds) {
  Platform::UiInput& ui = engine_->System<Platform::UiInput>();
  auto reachable = [&]() -> const Platform::RectTransform* {
    const Platform::Button* button = FindButton(name);
    if (!button || !button->IsInteractable()) return nullptr;
    const auto* rect = button->gameObject().GetComponent<Platform::RectTransform>();
    const Platform::Graphic* top = rect ? ui.Raycast(rect->GetWorldRect().center()) : nullptr;
    // The topmost graphic at the button's centre may be the button's own or a child's, such as its
    // label; any other graphic there covers the button.
    const bool hit = top && (&top->transform() == &button->transform() ||
                             top->transform().IsChildOf(button->transform()));
    return hit ? rect : nullptr;
  };
  const double end = engine_->time().unscaledTime + seconds;
  const Platform::RectTransform* rect = nullptr;
  // Looked up again after each frame, as the button may have moved or gone. The check precedes the
  // time limit, so a wait of zero seconds still tries once.
  while (!(rect = reachable())) {
    if (engine_->time().unscaledTime >= end) return false;
    engine_->Frame();
  }
  ui.Tap(rect->GetWorldRect().center());
  engine_->RunFrames(2);
  return true;
}

bool GameFixture::TakeDailyReward() {
  const Platform::GameObject* panel = engine_->Find("RewardPanel");
  if (!panel || !panel->activeInHierarchy()) return false;
  EXPECT_TRUE(Tap("ClaimRewardButton")) << "the daily reward can't be claimed";
  EXPECT_TRUE(Tap("CloseRewardsButton")) << "the daily reward panel can't be closed";
  return true;
}

}  // namespace Thief::Testing
