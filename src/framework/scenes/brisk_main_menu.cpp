/*
 * Runs the main menu: it decides which buttons show, answers their presses and sends the player to
 * the scene of the chosen mode. Awake subscribes InitializeController to the game's initialisation
 * event, and that listener sets up the buttons from the settings and the saved progress. The three
 * mode buttons meet in PlayMode, which records the mode in GameManager before LoadNextScene reads
 * it back to pick the scene. The remaining handlers are independent of each other and mostly pass
 * the press on to a platform service, a panel or the save system.
 */
#include "framework/scenes/brisk_main_menu.h"

#include <string>

#include "framework/audio/brisk_sfx_controller.h"
#include "framework/facades/ads_manager.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "framework/scenes/scene_flow.h"
#include "framework/scenes/screen_support.h"
#include "framework/settings/brisk_settings.h"
#include "framework/store/brisk_in_app_controller.h"
#include "platform/core/engine.h"
#include "platform/core/event_list.h"
#include "platform/core/scene.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/native_dialog.h"
#include "platform/services/review_prompt.h"
#include "platform/services/share_sheet.h"
#include "platform/services/url_opener.h"
#include "shared/mediation_core.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::GameMode;
using Generic::Scenes;
using Generic::SoundType;
using Settings::Stage;
using Shared::PlacementNames;
using Shared::Platforms;
using Shared::SharedUtils;

namespace {

// The store panel comes with the store; until then the menu finds it by its type name and
// calls its OpenStore operation through the reflection table.
constexpr std::string_view kStorePanelType = "Brisk_StoreManager";

// Returns the first object, in scene order, that is active in its hierarchy and carries an enabled
// store panel. A disabled panel does not end the search, and the result is null when no object
// qualifies, so the caller must test it.
Platform::GameObject* FindStorePanel(const Platform::Engine& engine) {
  for (Platform::Scene* scene : engine.LoadedScenes()) {
    for (Platform::GameObject* object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      Platform::Component* panel = object->GetComponentByTypeName(kStorePanelType);
      if (panel && panel->enabled()) return object;
    }
  }
  return nullptr;
}

}  // namespace

void Brisk_MainMenu::Reflect(Platform::TypeBuilder<Brisk_MainMenu>& type) {
  // Operations can be called by these strings, as OpenGameStore does with the store panel's
  // OpenStore. Renaming a C++ method therefore leaves its callers working only while the string
  // stays the same.
  type.Field("EnableLoadingScreen", &Brisk_MainMenu::EnableLoadingScreen)
      .Field("EnableLevelsMode", &Brisk_MainMenu::EnableLevelsMode)
      .Field("LevelsModeScene", &Brisk_MainMenu::LevelsModeScene, "default GamePlay")
      .Field("EnableSandboxMode", &Brisk_MainMenu::EnableSandboxMode)
      .Field("SandboxModeScene", &Brisk_MainMenu::SandboxModeScene, "default GamePlay")
      .Field("EnableSurvivalMode", &Brisk_MainMenu::EnableSurvivalMode)
      .Field("SurvivalModeScene", &Brisk_MainMenu::SurvivalModeScene, "default GamePlay")
      .Field("MainMenuUI", &Brisk_MainMenu::MainMenuUI)
      .Field("StartLoadNextScene", &Brisk_MainMenu::StartLoadNextScene, "run time")
      .Field("CurrentScene", &Brisk_MainMenu::CurrentScene, "default MainMenu")
      .Field("NextScene", &Brisk_MainMenu::NextScene, "default MainMenu")
      .Operation("PlayLevelsMode", &Brisk_MainMenu::PlayLevelsMode)
      .Operation("PlaySurvivalMode", &Brisk_MainMenu::PlaySurvivalMode)
      .Operation("PlaySandboxMode", &Brisk_MainMenu::PlaySandboxMode)
      .Operation("ShareGame", &Brisk_MainMenu::ShareGame)
      .Operation("OpenSettingsScreen", &Brisk_MainMenu::OpenSettingsScreen)
      .Operation("OpenExitScreen", &Brisk_MainMenu::OpenExitScreen)
      .Operation("CloseExitScreen", &Brisk_MainMenu::CloseExitScreen)
      .Operation("ExitGame", &Brisk_MainMenu::ExitGame)
      .Operation("OpenGameStore", &Brisk_MainMenu::OpenGameStore)
      .Operation("PrivacyDialogue", &Brisk_MainMenu::PrivacyDialogue)
      .Operation("OpenMoreGames", &Brisk_MainMenu::OpenMoreGames)
      .Operation("RateGame", &Brisk_MainMenu::RateGame)
      .Operation("RemoveAdsPurchased", &Brisk_MainMenu::RemoveAdsPurchased)
      .Operation("ResetGame", &Brisk_MainMenu::ResetGame)
      .Operation("IntersitialAddCallingInMainMenu",
                 &Brisk_MainMenu::IntersitialAddCallingInMainMenu)
      .Operation("InitializeController", &Brisk_MainMenu::InitializeController)
      .Operation("InitializeAds", &Brisk_MainMenu::InitializeAds)
      .Operation("LoadNextScene", &Brisk_MainMenu::LoadNextScene)
      .Operation("ButtonPressed", &Brisk_MainMenu::ButtonPressed);
}

void Brisk_MainMenu::Awake() {
  GameManager& game = GameManager::Instance();
  // Subscribed before InitializeGame runs, so an event raised during that call already finds the
  // listener.
  gameInitialized_ = game.OnGameInitialized.Subscribe([this] { InitializeController(); });
  game.InitializeGame();
  InitializeAds();
}

void Brisk_MainMenu::Start() {
  // Both calls below go through the controller's Instance, so the menu stays without music when
  // there is no controller.
  if (!GameManager::Instance().IsSFXControllerAvailable()) return;
  Brisk_SFXController::Instance->ResumMusicLoop();
  Brisk_SFXController::Instance->PlayMusicLoop(SoundType::MenusMusic);
}

void Brisk_MainMenu::OnDestroy() {
  // The listener holds a plain pointer to this menu, so it has to be gone before the menu is, in
  // case the event never came.
  gameInitialized_.Reset();
  AdsManager::HideSpotlightVideo();
}

void Brisk_MainMenu::InitializeAds() {
  AdsManager::ShowAds(PlacementNames::MainMenu);
  AdsManager::ShowSpotlightVideo();
  AdsManager::ShowBanner();
  // The loading screen shows the MREC, and its own exit hides only the banner, so the MREC is
  // taken down here.
  AdsManager::HideMRECBanner();
}

void Brisk_MainMenu::InitializeController() {
  // Drops the subscription on the first call, so a later event does not set up the buttons again.
  gameInitialized_.Reset();
  SetObjectActive(MainMenuUI.ExitScreen, false);
  SetObjectActive(MainMenuUI.LevelsButton, EnableLevelsMode);
  SetObjectActive(MainMenuUI.SurvivalButton, EnableSurvivalMode);
  SetObjectActive(MainMenuUI.SandboxButton, EnableSandboxMode);
  Brisk_InAppController::ToggleButtonCanvas(MainMenuUI.RemoveAds.Get(), !Progress().RemoveAds);
  const bool udp = BriskSettings::GetPlatform() == Platforms::UDP;
  // The rating, share and reset buttons are only ever switched off in this method. Where the
  // condition does not hold they keep the state they have in the scene.
  if (udp) {
    SetObjectActive(MainMenuUI.RateUs, false);
    SetObjectActive(MainMenuUI.Share, false);
  }
  if (BriskSettings::GetProjectStage() == Stage::PRODUCTION) {
    SetObjectActive(MainMenuUI.Reset, false);
  }
  // UDP has no store page to send the player to, even when ads are on.
  SetObjectActive(MainMenuUI.MoreGames, BriskSettings::IsAdvertisementsEnabled() && !udp);
}

void Brisk_MainMenu::PlayLevelsMode() {
  PlayMode(GameMode::LevelMode);
}

void Brisk_MainMenu::PlaySurvivalMode() {
  PlayMode(GameMode::SurvivalMode);
}

void Brisk_MainMenu::PlaySandboxMode() {
  PlayMode(GameMode::SandboxMode);
}

// The shared path of the three mode buttons. StartLoadNextScene is set on the first press and not
// cleared here, so a second press, on the same or another mode, neither plays the sound nor
// changes the mode of the load under way.
void Brisk_MainMenu::PlayMode(GameMode mode) {
  if (StartLoadNextScene) return;
  ButtonPressed();
  StartLoadNextScene = true;
  GameManager& game = GameManager::Instance();
  game.SessionStartScene = CurrentScene;
  // Must be written before LoadNextScene, which takes the mode from GameManager and not from an
  // argument.
  game.CurrentGameMode = mode;
  LoadNextScene();
}

void Brisk_MainMenu::LoadNextScene() {
  // NextScene is only the fallback for a mode without a case below. In LevelMode with the default
  // fields the target is GamePlay, although NextScene is MainMenu.
  Scenes target = NextScene;
  switch (GameManager::Instance().CurrentGameMode) {
    case GameMode::LevelMode:
      target = LevelsModeScene;
      break;
    case GameMode::SurvivalMode:
      target = SurvivalModeScene;
      break;
    case GameMode::SandboxMode:
      target = SandboxModeScene;
      break;
  }
  GoToScene(target, EnableLoadingScreen);
}

void Brisk_MainMenu::ShareGame() {
  // ShareMessage begins with a line break, so the project name stands alone on the first line and
  // no separator is added here.
  const std::string text = BriskSettings::GetProjectInfo().ProjectName + std::string(ShareMessage);
  // The menu may be gone when the sheet answers; the answer needs nothing from it.
  Platform::ShareSheet::Share(text, BriskSettings::GetRateUsURL(),
                              [](Platform::ShareResult result) {
                                // The thanks appear only after a completed share; with any other
                                // result the player sees nothing.
                                if (result != Platform::ShareResult::Shared) return;
                                Platform::NativeDialog::ShowAlert(
                                    "Share Successfull", "Thank you for sharing our game.", "Ok");
                              });
}

void Brisk_MainMenu::OpenSettingsScreen() {
  ButtonPressed();
  OpenSettingsPanel("OpenSettingsScreen");
}

void Brisk_MainMenu::OpenExitScreen() {
  ButtonPressed();
  SetObjectActive(MainMenuUI.ExitScreen, true);
}

void Brisk_MainMenu::CloseExitScreen() {
  ButtonPressed();
  SetObjectActive(MainMenuUI.ExitScreen, false);
}

void Brisk_MainMenu::ExitGame() {
  gameObject().engine().Quit();
}

void Brisk_MainMenu::OpenGameStore() {
  ButtonPressed();
  if (Platform::GameObject* store = FindStorePanel(gameObject().engine())) {
    // The call is described by object, component name and operation name, so the menu needs no
    // store type at compile time. The names have to match the reflected ones exactly.
    Platform::PersistentCall open;
    open.target = store;
    open.component = std::string(kStorePanelType);
    open.operation = "OpenStore";
    open.argument = Platform::Json(false);  // the menu keeps time running
    Platform::RunPersistentCall(open, nullptr);
    return;
  }
  SharedUtils::ShowMessage_Brisk(
      "Brisk_StoreManager is not present in the scene or it is disabled: OpenGameStore()");
}

void Brisk_MainMenu::PrivacyDialogue() {
  // Consent comes before the networks start, so the form is offered before initialisation too.
  if (Shared::MediationCore* core = Shared::MediationCore::Current()) {
    core->ShowConsentDialogue();
    return;
  }
  SharedUtils::Log("Instance Not Available !", SharedUtils::MessageSource::TG,
                   SharedUtils::MessageTypes::Info);
}

void Brisk_MainMenu::OpenMoreGames() {
  ButtonPressed();
  const std::string address = BriskSettings::GetMoreGamesURL();
  // With no address configured the press makes its sound and nothing opens.
  if (!address.empty()) Platform::UrlOpener::Open(address);
}

// Google and Amazon share one path, opening the rating address if there is one, while Apple asks
// for the system's review prompt and needs no address. UDP does nothing, in line with
// InitializeController, which hides the rating button there.
void Brisk_MainMenu::RateGame() {
  switch (BriskSettings::GetPlatform()) {
    case Platforms::Google:
    case Platforms::Amazon: {
      const std::string address = BriskSettings::GetRateUsURL();
      if (!address.empty()) Platform::UrlOpener::Open(address);
      break;
    }
    case Platforms::Apple:
      Platform::ReviewPrompt::RequestReview();
      break;
    case Platforms::UDP:
      break;
  }
}

// Changes the button only. The RemoveAds flag that InitializeController reads on the next visit is
// not written here, so it has to be saved elsewhere for the button to stay hidden.
void Brisk_MainMenu::RemoveAdsPurchased() {
  Brisk_InAppController::ToggleButtonCanvas(MainMenuUI.RemoveAds.Get(), false);
}

void Brisk_MainMenu::ResetGame() {
  // The order matters: the record in memory is dropped, the stored progress is deleted, and a new
  // record with default values is in place before LoadProgress runs. Until make_unique the
  // instance is null, so nothing that reads it may be put between these steps.
  SaveData::Instance.reset();
  Brisk_SaveSystem::DeleteProgress();
  SaveData::Instance = std::make_unique<SaveData>();
  Brisk_SaveSystem::LoadProgress();
}

void Brisk_MainMenu::IntersitialAddCallingInMainMenu() {
  AdsManager::ShowAds(PlacementNames::MainMenu);
}

void Brisk_MainMenu::ButtonPressed() {
  PlayScreenSound(SoundType::ButtonPressed);
}

}  // namespace MirelGames::Briskwork::Controllers
