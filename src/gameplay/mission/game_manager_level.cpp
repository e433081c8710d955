#include "gameplay/mission/game_manager_level.h"

#include <cstdio>
#include <string>

#include "framework/audio/brisk_sfx_controller.h"
#include "framework/facades/ads_manager.h"
#include "framework/game_controller/game_manager.h"
#include "framework/notifications/notification_system.h"
#include "framework/settings/brisk_settings.h"
#include "gameplay/interaction/interactable.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/text.h"
#include "shared/mediation_core.h"

using MirelGames::Briskwork::AdsManager;
using MirelGames::Briskwork::Controllers::Brisk_GameController;
using MirelGames::Briskwork::Controllers::Brisk_SFXController;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Controllers::NotificationSystem;
using MirelGames::Briskwork::Generic::GameState;

void Game_Manager::Reflect(Platform::TypeBuilder<Game_Manager>& type) {
  type.Field("CurrentGameManagerinteractable", &Game_Manager::CurrentGameManagerinteractable)
      .Field("IsIronPlayerSelected", &Game_Manager::IsIronPlayerSelected)
      .Field("ISholdWeapon", &Game_Manager::ISholdWeapon)
      .Field("levelCompleteObjectivenum", &Game_Manager::levelCompleteObjectivenum)
      .Field("IsCHeifCarSelected", &Game_Manager::IsCHeifCarSelected)
      .Field("IsSeconCarSelected", &Game_Manager::IsSeconCarSelected)
      .Field("RevivalPanel", &Game_Manager::RevivalPanel)
      .Operation("RevivalSection", &Game_Manager::RevivalSection)
      .Operation("ShowRewardedVideo", &Game_Manager::ShowRewardedVideo)
      .Operation("RewardedVideo", &Game_Manager::RewardedVideo)
      .Operation("CloseGame", &Game_Manager::CloseGame)
      .Operation("InitializeGameController", &Game_Manager::InitializeGameController);
}

void Game_Manager::Awake() {
  instance = this;
  LevelSceneHooks::Register(*this);
}

void Game_Manager::Start() {
  AdsManager::HideMRECBanner();
  AdsManager::ShowBanner();
}

void Game_Manager::OnDestroy() {
  LevelSceneHooks::Unregister(*this);
}

void Game_Manager::RevivalSection() {
  GameManager& game = GameManager::Instance();
  game.isrevival = true;  // offered once per attempt; the controller clears it on a load
  game.CurrentGameState = GameState::GamePaused;
  if (game.IsSFXControllerAvailable()) Brisk_SFXController::Instance->PauseMusicLoop();
  Platform::Time::SetTimeScale(BriskSettings::GetPauseTimeScale());
  if (RevivalPanel) RevivalPanel->SetActive(true);
}

void Game_Manager::InitializeGameController() {
  Platform::GameObject* object = Platform::Engine::Current().FindWithTag("GameController");
  _GameController = object ? object->GetComponent<Brisk_GameController>() : nullptr;
}

void Game_Manager::ShowRewardedVideo() {
  if (!AdsManager::IsRewardVideoAvailable()) {
    // The level is lost at once: the player learns why the offer did not play.
    NotificationSystem::ShowToast("No video is available right now.",
                                  MirelGames::Briskwork::Generic::NotificationType::Warning,
                                  MirelGames::Briskwork::Generic::NotificationPosition::Bottom);
    if (RevivalPanel) RevivalPanel->SetActive(false);
    CloseGame();
    return;
  }
  // One listener however often the button is pressed; it goes when the reward comes or this
  // manager goes. A video closed early keeps the offer open for another try.
  if (!videoComplete_.active()) {
    MirelGames::Shared::MediationCore& core = *MirelGames::Shared::MediationCore::Current();
    videoComplete_ = core.OnRewardedVideoCompleteEvent.Subscribe([this] { RewardedVideo(); });
  }
  AdsManager::ShowRewardedVideo("PauseScreen");
}

void Game_Manager::RewardedVideo() {
  videoComplete_.Reset();
  GameManager::Instance().isrevival = true;
  if (!_GameController) InitializeGameController();
  // The offer is answered: it must not stay over the resumed game.
  if (RevivalPanel) RevivalPanel->SetActive(false);
  Brisk_GameController* controller = _GameController.Get();
  if (!controller) return;
  controller->LevelTime = controller->revivalminutetime * 60 + controller->revivalSecondtime;
  controller->minutes = controller->revivalminutetime;
  controller->seconds = controller->revivalSecondtime;
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02d:%02d", controller->minutes, controller->seconds);
  controller->currentTime = clock;
  if (Platform::GameObject* timer = controller->Interface.TimerText.Get()) {
    if (Platform::Text* text = timer->GetComponent<Platform::Text>()) {
      text->color = {1.0f, 1.0f, 1.0f, 1.0f};
      text->text = controller->currentTime;
    }
  }
  controller->ResumeGame();
}

void Game_Manager::CloseGame() {
  videoComplete_.Reset();
  GameManager& game = GameManager::Instance();
  game.isrevival = true;
  if (RevivalPanel) RevivalPanel->SetActive(false);
  if (!_GameController) InitializeGameController();
  if (Brisk_GameController* controller = _GameController.Get()) controller->ResumeGame();
  game.GameLoose(0);
}
