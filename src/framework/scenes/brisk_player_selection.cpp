/*
 * Lets the player browse the characters, buy locked ones and carry the choice into the next scene.
 * currentPlayer is the shared state: the arrows move it, GetPlayerInfo redraws the whole screen
 * from it, and the purchase methods act on whichever player it points to. Whether a player is open
 * is worked out from the purchase type and the saved progress, so each change to the save is
 * followed by another GetPlayerInfo. Setup waits for the game's initialisation event, and both
 * exits go through Leave, which records the choice.
 */
#include "framework/scenes/brisk_player_selection.h"

#include <algorithm>
#include <string>

#include "framework/facades/ads_manager.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/scenes/player_slots.h"
#include "framework/scenes/scene_flow.h"
#include "framework/scenes/screen_support.h"
#include "framework/settings/brisk_settings.h"
#include "framework/store/brisk_in_app_button.h"
#include "framework/store/brisk_in_app_controller.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/native_dialog.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::ItemPurchaseTypes;
using Generic::Scenes;
using Generic::SoundType;
using Shared::PlacementNames;
using Shared::SharedUtils;

void Brisk_PlayerSelection::Reflect(Platform::TypeBuilder<Brisk_PlayerSelection>& type) {
  type.Field("PreviousScene", &Brisk_PlayerSelection::PreviousScene, "default LevelSelection")
      .Field("NextScene", &Brisk_PlayerSelection::NextScene, "default GamePlay")
      .Field("EnableLoadingScreen", &Brisk_PlayerSelection::EnableLoadingScreen, "default true")
      .Field("EnablePlayerInfo", &Brisk_PlayerSelection::EnablePlayerInfo, "the info panel")
      .Field("Players", &Brisk_PlayerSelection::Players)
      .Field("SelectionUI", &Brisk_PlayerSelection::SelectionUI)
      .Field("currentPlayer", &Brisk_PlayerSelection::currentPlayer, "zero-based; starts at 0")
      .Field("StartLoadNextScene", &Brisk_PlayerSelection::StartLoadNextScene, "run time")
      .Field("CurrentScene", &Brisk_PlayerSelection::CurrentScene, "set to PlayerSelection")
      .Operation("InitializeController", &Brisk_PlayerSelection::InitializeController)
      .Operation("InitializeScene", &Brisk_PlayerSelection::InitializeScene)
      .Operation("InitializePlayers", &Brisk_PlayerSelection::InitializePlayers)
      .Operation("GetPlayerInfo", &Brisk_PlayerSelection::GetPlayerInfo)
      .Operation("UpdateCoinsAmount", &Brisk_PlayerSelection::UpdateCoinsAmount)
      .Operation("SetSelectionButtonsState", &Brisk_PlayerSelection::SetSelectionButtonsState)
      .Operation("PurchasePlayerVirtual", &Brisk_PlayerSelection::PurchasePlayerVirtual)
      .Operation("PurchasePlayerCurrency", &Brisk_PlayerSelection::PurchasePlayerCurrency)
      .Operation("PlayerPurchased", &Brisk_PlayerSelection::PlayerPurchased)
      .Operation("UnlockAllPlayers", &Brisk_PlayerSelection::UnlockAllPlayers)
      .Operation("SelectPrevious", &Brisk_PlayerSelection::SelectPrevious)
      .Operation("SelectNext", &Brisk_PlayerSelection::SelectNext)
      .Operation("NextButton", &Brisk_PlayerSelection::NextButton)
      .Operation("BackButton", &Brisk_PlayerSelection::BackButton)
      .Operation("ButtonPressed", &Brisk_PlayerSelection::ButtonPressed);
}

void Brisk_PlayerSelection::Awake() {
  GameManager& game = GameManager::Instance();
  // Subscribed ahead of InitializeGame so that an event raised inside that call is not missed.
  gameInitialized_ = game.OnGameInitialized.Subscribe([this] { InitializeController(); });
  game.InitializeGame();
  AdsManager::ShowAds(PlacementNames::PlayerSelection);
}

void Brisk_PlayerSelection::Start() {
  PlayMenuMusic();
}

void Brisk_PlayerSelection::OnDestroy() {
  // The listener captures a plain this, so it must not outlive the screen.
  gameInitialized_.Reset();
}

void Brisk_PlayerSelection::InitializeController() {
  // Makes the setup run once, even if the event is raised again.
  gameInitialized_.Reset();
  CurrentScene = Scenes::PlayerSelection;
  Brisk_InAppController::ToggleButtonCanvas(SelectionUI.UnlockPlayers.Get(),
                                            !Progress().UnlockPlayers);
  UpdateCoinsAmount();
  // Has to come before GetPlayerInfo, which looks up the shown player's saved entry by index.
  InitializePlayers();
  GetPlayerInfo();
}

void Brisk_PlayerSelection::InitializeScene() {
  UpdateCoinsAmount();
}

// Matches the saved player entries to the number of players set up on this screen and saves at
// once, so the stored progress has the same layout as Players. An entry belongs to a player by
// position alone, so reordering Players would hand one player's unlock to another.
void Brisk_PlayerSelection::InitializePlayers() {
  const auto count = static_cast<std::int32_t>(Players.size());
  BriskSettings::SetTotalPlayers(count);
  SizePlayersData(Progress().PlayersData, count);
  Brisk_SaveSystem::SaveProgress();
}

void Brisk_PlayerSelection::UpdateCoinsAmount() {
  SetObjectText(SelectionUI.CoinsAmount, std::to_string(Progress().Coins));
}

// Tells whether the shown player may be used. Type None is open, and LevelBased depends on the
// current level alone: with LevelRequired 5, level 4 is locked and level 5 is open, whatever the
// saved entry says. The three purchase types rely on the saved isUnlocked flag. No shown player,
// or no entry for it, counts as locked.
bool Brisk_PlayerSelection::IsPlayerUnlocked() const {
  const PlayerAttributes* player = Shown();
  if (!player) return false;
  switch (player->PurchaseType) {
    case ItemPurchaseTypes::None:
      return true;
    case ItemPurchaseTypes::LevelBased:
      return Progress().Level >= player->LevelRequired;
    case ItemPurchaseTypes::VirtualItem:
    case ItemPurchaseTypes::CurrencyItem:
    case ItemPurchaseTypes::VirtualOrCurrencyItem:
      break;
  }
  const std::vector<PlayerData>& entries = Progress().PlayersData;
  const auto index = static_cast<std::size_t>(currentPlayer);
  return index < entries.size() && entries[index].isUnlocked;
}

void Brisk_PlayerSelection::GetPlayerInfo() {
  SetObjectActive(SelectionUI.PlayerInfoObject, EnablePlayerInfo);
  // Each player has a currency button of its own, so all of them are hidden before the shown
  // player's may be switched on; otherwise the previous player's button would stay visible.
  for (const PlayerAttributes& player : Players) {
    Brisk_InAppController::ToggleButtonCanvas(player.CurrencyButton.Get(), false);
  }
  const PlayerAttributes* shown = Shown();
  // With no players, or an index out of range, only the arrows are updated and the other widgets
  // keep their content.
  if (!shown) {
    SetSelectionButtonsState();
    return;
  }
  for (std::size_t i = 0; i < Players.size(); ++i) {
    SetObjectActive(Players[i].PlayerObject, static_cast<std::int32_t>(i) == currentPlayer);
  }
  SetObjectText(SelectionUI.PlayerName, shown->PlayerName);

  const std::vector<ObjectRef>& bars = SelectionUI.AtrributeFillBars;
  // Bars and attributes are paired by position, so the counts must agree. Attributes are on a
  // scale of 0 to 100: a value of 75 fills three quarters of its bar. On a mismatch the bars keep
  // their earlier fill and the error gives the player's number counted from 1.
  if (bars.size() == shown->Attributes.size()) {
    for (std::size_t i = 0; i < bars.size(); ++i) {
      if (!bars[i]) continue;
      if (auto* fill = bars[i]->GetComponent<Platform::Image>()) {
        fill->SetFillAmount(static_cast<float>(shown->Attributes[i]) / 100.0f);
      }
    }
  } else {
    Platform::LogError("Quanitity of UI attribute fillbars and Player # " +
                       std::to_string(currentPlayer + 1) + " atrributes do not match !");
  }

  // This button is shared by all players, so it is hidden first and comes back only for a locked
  // player that can be bought with coins.
  SetObjectActive(SelectionUI.PurchaseButton_Virtual, false);
  const bool unlocked = IsPlayerUnlocked();
  // When locking is switched off in the settings, the play button works for every player and no
  // purchase button is shown, whatever the save says.
  if (BriskSettings::GetLockPlayers()) {
    if (unlocked) {
      SetObjectActive(SelectionUI.PlayerInfoObject, false);
    } else {
      // The info panel shows only on screens that have it switched on.
      SetObjectActive(SelectionUI.PlayerInfoObject, EnablePlayerInfo);
      SetObjectText(SelectionUI.PlayerInfoText, shown->PlayerInfo);
      if (shown->VirtualItemBasedUnlock() && SelectionUI.PurchaseButton_Virtual) {
        if (auto* buy = SelectionUI.PurchaseButton_Virtual->GetComponent<Platform::Button>()) {
          // The screen is redrawn after each arrow press and purchase, and each redraw of such a
          // player adds a listener. Without the removal one click would run the purchase several
          // times. It also drops listeners added by other code.
          buy->onClick.RemoveAllListeners();
          // Holds a reference that is tested on the click, so a button that outlives this screen
          // does nothing.
          buy->onClick.AddListener([self = Platform::Ref<Brisk_PlayerSelection>(this)] {
            if (self) self->PurchasePlayerVirtual();
          });
        }
        SetObjectActive(SelectionUI.PurchaseButton_Virtual, true);
        SetObjectText(SelectionUI.PurchaseAmount_Virtual, std::to_string(shown->VirtualItemPrice));
      }
      // Tested separately from the coin purchase, so a player that allows both shows both buttons.
      if (shown->CurrencyBasedUnlock()) {
        Brisk_InAppController::ToggleButtonCanvas(shown->CurrencyButton.Get(), true);
        if (shown->CurrencyButton) {
          if (auto* purchase = shown->CurrencyButton->GetComponent<Brisk_InAppButton>()) {
            // Cleared for the same reason as the coin button's listeners: one completed purchase
            // must lead to one call.
            purchase->OnPurchaseComplete.RemoveAllListeners();
            purchase->OnPurchaseComplete.AddListener(
                [self = Platform::Ref<Brisk_PlayerSelection>(this)] {
                  if (self) self->PurchasePlayerCurrency();
                });
          }
        }
      }
    }
    SetObjectInteractable(SelectionUI.PlayLevel, unlocked);
  } else {
    SetObjectInteractable(SelectionUI.PlayLevel, true);
  }
  SetSelectionButtonsState();
}

void Brisk_PlayerSelection::SetSelectionButtonsState() {
  // With no players this is -1, so both arrows are disabled. With three players, index 0 allows
  // only next, 1 allows both and 2 only previous.
  const auto last = static_cast<std::int32_t>(Players.size()) - 1;
  SetObjectInteractable(SelectionUI.PreviousPlayer, currentPlayer > 0);
  SetObjectInteractable(SelectionUI.NextPlayer, currentPlayer < last);
}

void Brisk_PlayerSelection::SelectPrevious() {
  ButtonPressed();
  currentPlayer = std::max(currentPlayer - 1, 0);
  GetPlayerInfo();
}

void Brisk_PlayerSelection::SelectNext() {
  ButtonPressed();
  // The selection stops at the last player and does not wrap. The outer max keeps the limit at 0
  // for an empty list, where the index would otherwise drop to -1.
  const auto last = std::max(static_cast<std::int32_t>(Players.size()) - 1, 0);
  currentPlayer = std::min(currentPlayer + 1, last);
  GetPlayerInfo();
}

void Brisk_PlayerSelection::PurchasePlayerVirtual() {
  const PlayerAttributes* player = Shown();
  if (!player || IsPlayerUnlocked()) return;  // an open player is never charged again
  SaveData& save = Progress();
  const std::int32_t price = player->VirtualItemPrice;
  // A balance equal to the price is enough. With 500 coins and a price of 300, the player is
  // unlocked and 200 coins remain; with 200 coins nothing is taken and the alert names the price.
  if (save.Coins < price) {
    Platform::NativeDialog::ShowAlert(
        "Purchase Failed", "You need " + std::to_string(price) + " coins to buy this item.", "Ok");
  } else {
    save.Coins -= price;
    UnlockShownPlayer();
    PlayScreenSound(SoundType::VirtualItemPurchased);
    Platform::NativeDialog::ShowAlert("Player Unlocked",
                                      "You have unlocked " + player->PlayerName + ".", "Ok");
  }
  // Comes after both the charge and the unlock, so the two are stored by one save. The redraw then
  // reads the new state and enables the play button.
  Brisk_SaveSystem::SaveProgress();
  UpdateCoinsAmount();
  GetPlayerInfo();
}

void Brisk_PlayerSelection::PurchasePlayerCurrency() {
  const PlayerAttributes* player = Shown();
  if (!player) return;
  Platform::Ref<Brisk_InAppController> controller = Brisk_InAppController::Instance();
  if (!controller || !controller->isActiveAndEnabled()) {
    SharedUtils::Log("Brisk_InAppController is not present in the scene or it is disabled.",
                     SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
    return;
  }
  // Passes the zero-based index, unlike the number stored in Leave. Nothing is unlocked or saved
  // in this method; on this screen PlayerPurchased is what marks a player open without taking
  // coins.
  controller->PurchaseUnlockSpecificPlayer(currentPlayer,
                                           "You have unlocked " + player->PlayerName + ".");
}

void Brisk_PlayerSelection::PlayerPurchased() {
  // Opens whichever player is shown at the time of the call, so the selection must still be on the
  // one that was bought.
  UnlockShownPlayer();
  Brisk_SaveSystem::SaveProgress();
  GetPlayerInfo();
}

void Brisk_PlayerSelection::UnlockAllPlayers() {
  Brisk_InAppController::ToggleButtonCanvas(SelectionUI.UnlockPlayers.Get(), false);
  // Writes nothing to the save; players appear open only if their entries were changed before this
  // call.
  GetPlayerInfo();
}

void Brisk_PlayerSelection::NextButton() {
  Leave(NextScene);
}

void Brisk_PlayerSelection::BackButton() {
  Leave(PreviousScene);
}

void Brisk_PlayerSelection::Leave(Scenes target) {
  if (StartLoadNextScene) return;
  ButtonPressed();
  StartLoadNextScene = true;
  GameManager& game = GameManager::Instance();
  // GameManager counts players from 1, so index 2 is stored as player 3. The back button stores
  // the choice as well.
  game.CurrentPlayer = currentPlayer + 1;
  game.SessionStartScene = CurrentScene;
  GoToScene(target, EnableLoadingScreen);
}

void Brisk_PlayerSelection::ButtonPressed() {
  PlayScreenSound(SoundType::ButtonPressed);
}

// The one range check for currentPlayer, which is a public field and may hold any value. The
// result points into Players, so it must not be kept across a change to that list.
const PlayerAttributes* Brisk_PlayerSelection::Shown() const {
  if (currentPlayer < 0 || static_cast<std::size_t>(currentPlayer) >= Players.size()) {
    return nullptr;
  }
  return &Players[static_cast<std::size_t>(currentPlayer)];
}

void Brisk_PlayerSelection::UnlockShownPlayer() {
  std::vector<PlayerData>& entries = Progress().PlayersData;
  // Sized again here so the entry exists even if the saved list has been replaced since setup. A
  // negative index turns into a very large one and fails the test below. The change is only in
  // memory; both callers save afterwards.
  SizePlayersData(entries, static_cast<std::int32_t>(Players.size()));
  const auto index = static_cast<std::size_t>(currentPlayer);
  if (index < entries.size()) entries[index].isUnlocked = true;
}

}  // namespace MirelGames::Briskwork::Controllers
