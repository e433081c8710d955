#pragma once
// The main menu: the mode buttons that start the game, sharing, rating, more games, the store,
// the settings and exit screens, and the reset of the saved progress.

#include "framework/settings/generic_enums.h"
#include "framework/settings/ui_records.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace MirelGames::Briskwork::Controllers {

class Brisk_MainMenu : public Platform::Component {
  COMPONENT(Brisk_MainMenu, Platform::Component)

 public:
  static constexpr std::string_view ShareMessage = "\n Get this game now , It is awesome !";

  bool EnableLoadingScreen = false;
  bool EnableLevelsMode = false;
  Generic::Scenes LevelsModeScene = Generic::Scenes::GamePlay;
  bool EnableSandboxMode = false;
  Generic::Scenes SandboxModeScene = Generic::Scenes::GamePlay;
  bool EnableSurvivalMode = false;
  Generic::Scenes SurvivalModeScene = Generic::Scenes::GamePlay;
  MainMenu_UI MainMenuUI;
  bool StartLoadNextScene = false;  // a scene change has started: further presses are ignored
  Generic::Scenes CurrentScene = Generic::Scenes::MainMenu;
  Generic::Scenes NextScene = Generic::Scenes::MainMenu;

  // ---- Button targets ----
  void PlayLevelsMode();
  void PlaySurvivalMode();
  void PlaySandboxMode();
  void ShareGame();
  void OpenSettingsScreen();
  void OpenExitScreen();
  void CloseExitScreen();
  void ExitGame();
  void OpenGameStore();
  void PrivacyDialogue();
  void OpenMoreGames();
  void RateGame();
  // Called by the purchase flow once ads are removed.
  void RemoveAdsPurchased();
  void ResetGame();
  void IntersitialAddCallingInMainMenu();

  // The OnGameInitialized listener: which buttons show.
  void InitializeController();
  void InitializeAds();
  void LoadNextScene();
  void ButtonPressed();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayMode(Generic::GameMode mode);

  Platform::Subscription gameInitialized_;
};

}  // namespace MirelGames::Briskwork::Controllers
