#pragma once
// The player selection screen: browse the players, see their attributes, unlock locked ones
// (by level, with coins, or with a purchase), and go on with the shown one.

#include <cstdint>
#include <vector>

#include "framework/settings/generic_enums.h"
#include "framework/settings/player_attributes.h"
#include "framework/settings/ui_records.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace MirelGames::Briskwork::Controllers {

class Brisk_PlayerSelection : public Platform::Component {
  COMPONENT(Brisk_PlayerSelection, Platform::Component)

 public:
  Generic::Scenes PreviousScene = Generic::Scenes::LevelSelection;
  Generic::Scenes NextScene = Generic::Scenes::GamePlay;
  bool EnableLoadingScreen = true;
  bool EnablePlayerInfo = false;  // show the info panel at all
  std::vector<PlayerAttributes> Players;
  Selection_UI SelectionUI;
  std::int32_t currentPlayer = 0;   // zero-based index of the shown player
  bool StartLoadNextScene = false;  // a scene change has started: further presses are ignored
  Generic::Scenes CurrentScene = Generic::Scenes::PlayerSelection;

  // The OnGameInitialized listener.
  void InitializeController();
  // Refreshes the coin display.
  void InitializeScene();
  // The settings' TotalPlayers and the save record follow the Players list.
  void InitializePlayers();
  // Shows the current player: model, name, attribute bars, lock and purchase buttons.
  void GetPlayerInfo();
  void UpdateCoinsAmount();
  bool IsPlayerUnlocked() const;
  void SetSelectionButtonsState();
  void PurchasePlayerVirtual();
  void PurchasePlayerCurrency();
  // Called by the purchase flow once the shown player was bought.
  void PlayerPurchased();
  // Called by the purchase flow once every player was bought.
  void UnlockAllPlayers();
  void SelectPrevious();
  void SelectNext();
  void NextButton();
  void BackButton();
  void ButtonPressed();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The shown player; null when Players is empty.
  const PlayerAttributes* Shown() const;
  void UnlockShownPlayer();
  void Leave(Generic::Scenes target);

  Platform::Subscription gameInitialized_;
};

}  // namespace MirelGames::Briskwork::Controllers
