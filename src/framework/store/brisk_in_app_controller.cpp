/*
 * Runs real-money purchases and restores against the billing service and turns its answers into
 * game content. Awake starts the store, OnEnable subscribes to its events, and OnStoreInitialized
 * fills the catalogue that FindProduct searches. PurchaseProduct sends an order; the answer
 * arrives in OnTransactionsChanged, and GrantPurchase applies it, saves, and then finishes the
 * transaction. The transaction ids in the save data keep a purchase from being granted twice. A
 * click may have raised the loader, so each path that ends a request has to lower it, directly or
 * through the dialog's Ok button.
 */
#include "framework/store/brisk_in_app_controller.h"

#include <algorithm>
#include <string>

#include "framework/facades/ads_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "framework/scenes/brisk_level_selection.h"
#include "framework/scenes/brisk_main_menu.h"
#include "framework/scenes/brisk_player_selection.h"
#include "framework/scenes/player_slots.h"
#include "framework/scenes/screen_support.h"
#include "framework/settings/brisk_settings.h"
#include "framework/store/brisk_in_app_button.h"
#include "framework/store/brisk_store_manager.h"
#include "framework/store/store_records.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/native_dialog.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::CurrencyTypes;
using Generic::SoundType;
using Platform::BillingProductType;
using Platform::BillingTransaction;
using Platform::BillingTransactionState;
using Shared::Platforms;
using Shared::SharedUtils;

namespace {

constexpr std::string_view kUnableToBuy = "Error Details: Unable to buy product at this time";

void Info(std::string_view message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Info);
}
void Error(std::string_view message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
}

// "{0}" in `pattern` replaced by `value`.
std::string Format(std::string_view pattern, std::string_view value) {
  // The 3 is the length of "{0}". Just the first occurrence is replaced, and a pattern without one
  // comes back unchanged: "id:{0}" with "gold" gives "id:gold".
  std::string text(pattern);
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

bool Holds(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Accepts null and returns an empty name, so log messages can be built without a button.
std::string ObjectName(const Brisk_InAppButton* button) {
  return button ? button->gameObject().name : std::string();
}

}  // namespace

// Copies the event's persistentCalls and nothing else from it, so whatever more the source's
// EventList holds stays with the source.
Brisk_InAppController::NonConsumeableItem::NonConsumeableItem(const NonConsumeableItem& other)
    : productId(other.productId) {
  OnPurchaseComplete.persistentCalls = other.OnPurchaseComplete.persistentCalls;
}

// The target's event keeps its own state apart from persistentCalls, matching the copy
// constructor.
Brisk_InAppController::NonConsumeableItem& Brisk_InAppController::NonConsumeableItem::operator=(
    const NonConsumeableItem& other) {
  productId = other.productId;
  OnPurchaseComplete.persistentCalls = other.OnPurchaseComplete.persistentCalls;
  return *this;
}

void Brisk_InAppController::NonConsumeableItem::Reflect(
    Platform::TypeBuilder<NonConsumeableItem>& type) {
  type.Field("productId", &NonConsumeableItem::productId, "billing product id")
      .Field("OnPurchaseComplete", &NonConsumeableItem::OnPurchaseComplete, "grants the product");
}

// Operations are registered by name beside the fields. _PurchaseUnlockPlayer is the one that takes
// an argument, the player's index.
void Brisk_InAppController::Reflect(Platform::TypeBuilder<Brisk_InAppController>& type) {
  type.Field("NonConsumeableItems", &Brisk_InAppController::NonConsumeableItems)
      .Field("LoaderObject", &Brisk_InAppController::LoaderObject, "busy overlay")
      .Field("isBillingInitialized", &Brisk_InAppController::isBillingInitialized, "run time")
      .Operation("RestorePurchases", &Brisk_InAppController::RestorePurchases)
      .Operation("_PurchaseRemoveAds", &Brisk_InAppController::_PurchaseRemoveAds)
      .Operation("_PurchaseUnlockAllLevels", &Brisk_InAppController::_PurchaseUnlockAllLevels)
      .Operation("_PurchaseUnlockAllPlayers", &Brisk_InAppController::_PurchaseUnlockAllPlayers)
      .Operation("_PurchaseUnlockPlayer", &Brisk_InAppController::_PurchaseUnlockPlayer)
      .Operation("InternetAlertMessage", &Brisk_InAppController::InternetAlertMessage)
      .Operation("ActivateLoader", &Brisk_InAppController::ActivateLoader)
      .Operation("DeactivateLoader", &Brisk_InAppController::DeactivateLoader);
}

Platform::BillingService& Brisk_InAppController::Billing() {
  return gameObject().engine().System<Platform::BillingService>();
}

void Brisk_InAppController::Awake() {
  // This object is kept across scene loads, while the menu and selection screens are looked up
  // with FindObjectOfType at the moment of a grant.
  gameObject().engine().DontDestroyOnLoad(gameObject());
  DeactivateLoader();
  if (Billing().IsAvailable()) {
    Info("Initializing Billing products.");
    // This starts the fetch; isBillingInitialized turns true in OnStoreInitialized, not here.
    Billing().InitializeStore();
  } else {
    Error("Billing service is not available.");
    isBillingInitialized = false;
  }
}

void Brisk_InAppController::OnEnable() {
  if (!Billing().IsAvailable()) return;
  Platform::BillingService& billing = Billing();
  // Dropping the old subscriptions first keeps a repeated enable from handling each store event
  // twice.
  billingEvents_.clear();
  // The three handlers capture this, so they depend on OnDisable clearing billingEvents_ before
  // the object goes away.
  billingEvents_.push_back(billing.OnInitializeStoreComplete.Subscribe(
      [this](const auto& result, const std::string& error) { OnStoreInitialized(result, error); }));
  billingEvents_.push_back(billing.OnTransactionStateChange.Subscribe(
      [this](const auto& transactions) { OnTransactionsChanged(transactions); }));
  billingEvents_.push_back(billing.OnRestorePurchasesComplete.Subscribe(
      [this](const auto& transactions, const std::string& error) {
        OnRestoreComplete(transactions, error);
      }));
}

void Brisk_InAppController::OnDisable() {
  billingEvents_.clear();
}

// ---- The store's answers ----

void Brisk_InAppController::OnStoreInitialized(
    const std::optional<Platform::StoreInitializeResult>& result, const std::string& error) {
  // After an error FindProduct returns null for any id, because it tests isBillingInitialized
  // before it searches.
  if (!error.empty()) {
    Info("Store initialization failed with error. Error: " + error);
    isBillingInitialized = false;
  } else {
    // A missing result counts as zero products. Without an error the store is then still marked
    // initialised, with an empty catalogue.
    const std::size_t count = result ? result->products.size() : 0;
    Info("Billing initialized successfully.");
    Info("Total products fetched: " + std::to_string(count));
    Info("Below are the available products:");
    // Cleared before refilling, so a second initialisation does not list products twice. Pointers
    // obtained earlier from FindProduct are invalid from here on.
    BillingProducts.clear();
    for (std::size_t i = 0; i < count; ++i) {
      BillingProducts.push_back(result->products[i]);
      Info("[" + std::to_string(i) + "]: " + result->products[i].Describe());
    }
    isBillingInitialized = true;
  }
  // The invalid ids are logged after an error too, provided a result came with it.
  if (!result) return;
  Info("Total invalid products: " + std::to_string(result->invalidProductIds.size()));
  if (result->invalidProductIds.empty()) return;
  Info("Here are the invalid product ids:");
  for (std::size_t i = 0; i < result->invalidProductIds.size(); ++i) {
    Info("[" + std::to_string(i) + "]: " + result->invalidProductIds[i]);
  }
}

// Null means either that the catalogue has not been fetched or that the id is not in it;
// PurchaseProduct tells the two apart through isBillingInitialized. The pointer refers into
// BillingProducts, so use it at once and do not store it.
const Platform::BillingProduct* Brisk_InAppController::FindProduct(
    std::string_view productId) const {
  if (!isBillingInitialized) return nullptr;
  for (const Platform::BillingProduct& product : BillingProducts) {
    if (product.id == productId) return &product;
  }
  return nullptr;
}

// An unknown product yields three empty strings. For a known one the price joins code and amount
// with a space: "USD" and "1.99" give "USD 1.99".
std::tuple<std::string, std::string, std::string> Brisk_InAppController::GetProductDetails(
    std::string_view productId) const {
  const Platform::BillingProduct* product = FindProduct(productId);
  if (!product) return {};
  return {product->localizedTitle, product->localizedDescription,
          product->currencyCode + " " + product->localizedPrice};
}

// Checks in order for an empty id, an id missing from the catalogue and a non-consumable already
// owned; each of these returns without an order. What is left goes to the store, and its result
// arrives later through OnTransactionsChanged. productButton may be null.
void Brisk_InAppController::PurchaseProduct(std::string_view productId,
                                            Brisk_InAppButton* productButton) {
  Info("Initializing purchase for product: " + std::string(productId));
  if (productId.empty()) {
    Error(productButton ? "Please define a product id on button: " + ObjectName(productButton)
                        : "Product id on this button is empty.");
    // No dialog is shown on this path, so the loader has to be lowered directly.
    DeactivateLoader();
    return;
  }
  const Platform::BillingProduct* product = FindProduct(productId);
  if (!product) {
    std::string message = "Product id: " + std::string(productId) +
                          " does not exist in the product catalogue of the billing service.";
    if (productButton) message += " Please correct the id on button: " + ObjectName(productButton);
    Error(message);
    // The player pressed a button: say why nothing is bought. Without a fetched catalogue the
    // store could not be reached.
    if (isBillingInitialized) {
      PurchaseAlertFailedMessage(kUnableToBuy);
    } else {
      InternetAlertMessage();
    }
    return;
  }
  // Consumables skip this branch and can be bought again. An owned non-consumable is not ordered a
  // second time; its content is unlocked again instead.
  if (product->type == BillingProductType::NonConsumable &&
      Billing().IsProductPurchased(productId)) {
    Info("Product already purcsased. Unlocking content for: " + std::string(productId));
    // The alert count tells whether the events below showed a dialog. If it goes from 2 to 3, that
    // dialog's Ok lowers the loader; if it stays at 2, the loader is lowered here.
    const std::size_t dialogsBefore = Platform::NativeDialog::ShownAlerts().size();
    RestorePurchasedItem(productId);
    // The button's own event runs in addition to the matching item's, whereas in GrantPurchase the
    // button is a fallback.
    if (productButton) productButton->OnPurchaseComplete.Invoke();
    // Nothing answered the player: the loader must not stay.
    if (Platform::NativeDialog::ShownAlerts().size() == dialogsBefore) DeactivateLoader();
    return;
  }
  // Set before the order goes out, so the button is already known when the answer comes. A null
  // button replaces the one from an earlier purchase.
  _productButton = Platform::Ref<Brisk_InAppButton>(productButton);
  Billing().BuyProduct(productId, 1);
  Info("Purchase product initialized for: " + std::string(productId));
}

void Brisk_InAppController::OnTransactionsChanged(
    const std::vector<BillingTransaction>& transactions) {
  // One call may carry several transactions, each handled by its own state.
  for (const BillingTransaction& transaction : transactions) {
    switch (transaction.state) {
      case BillingTransactionState::Failed:
        Info(Format("Unable to buy product with id:{0} at this time.", transaction.productId));
        PurchaseAlertFailedMessage(kUnableToBuy);
        // A failure of some other product leaves the waiting button in place.
        if (_productButton && _productButton->ProductId == transaction.productId) {
          _productButton = {};
        }
        break;
      case BillingTransactionState::Purchased:
        Info(Format("Buy product with id:{0} finished successfully.", transaction.productId));
        GrantPurchase(transaction);
        // Cleared after GrantPurchase, which may still need the button to find what to grant.
        _productButton = {};
        break;
      case BillingTransactionState::Deferred:
        // The payment waits for approval; it is granted when it goes through (at a later start).
        ShowResultDialog("Purchase Pending",
                         "Your purchase is waiting for approval. It will be added to the game as "
                         "soon as it goes through.");
        _productButton = {};
        break;
      // Other states leave the loader and the waiting button as they are.
      default:
        break;
    }
  }
}

// Looks for something that grants the product in a fixed order: a NonConsumeableItems entry, then
// the waiting button, then a currency pack of the store. The first match ends the search. For a
// pack listed only in the store, the first two steps find nothing and GrantStoreCurrencyPack adds
// the currency.
void Brisk_InAppController::GrantPurchase(const BillingTransaction& transaction) {
  SaveData& save = Progress();
  // An id already recorded means the content was given earlier, so the transaction is finished
  // without granting again.
  if (Holds(save.PurchasedTransactions, transaction.transactionId)) {
    Info("Purchase " + transaction.transactionId + " of " + transaction.productId +
         " was already granted.");
    Billing().FinishTransaction(transaction.transactionId);
    return;
  }
  // Kept first, so the first save below holds the grant and its id together.
  save.PurchasedTransactions.push_back(transaction.transactionId);
  // Set around the events so that _PurchaseUnlockPlayer, when one of them runs it, can look up the
  // title of the product being granted.
  grantingProduct_ = transaction.productId;
  bool granted = false;
  for (NonConsumeableItem& item : NonConsumeableItems) {
    if (item.productId != transaction.productId) continue;
    item.OnPurchaseComplete.Invoke();
    granted = true;
    break;
  }
  // The id is compared because the transaction may belong to a different product than the button
  // last pressed.
  if (!granted && _productButton && _productButton->ProductId == transaction.productId) {
    _productButton->OnPurchaseComplete.Invoke();
    granted = true;
  }
  if (!granted) granted = GrantStoreCurrencyPack(transaction.productId);
  grantingProduct_.clear();
  if (!granted) {
    // Finishing it would lose what the player paid for: the store offers it again next start.
    std::erase(Progress().PurchasedTransactions, transaction.transactionId);
    Error("Nothing in the game grants product " + transaction.productId +
          "; the purchase stays with the store.");
    DeactivateLoader();
    return;
  }
  PlayPurchaseSound();
  // Only a purchase the save file holds is finished; otherwise the store offers it again.
  if (!Brisk_SaveSystem::SaveProgress()) {
    Error("The save file could not be written; purchase " + transaction.transactionId +
          " stays with the store.");
    return;
  }
  Billing().FinishTransaction(transaction.transactionId);
}

// Returns false when no Brisk_StoreManager exists or none of its items has this id, which
// GrantPurchase then treats as not granted.
bool Brisk_InAppController::GrantStoreCurrencyPack(std::string_view productId) {
  Platform::Ref<Brisk_StoreManager> store = Brisk_StoreManager::Instance;
  if (!store) return false;
  for (const CurrencyItem& item : store->CurrencyItems) {
    if (item.Identifier != productId) continue;
    PurchaseCurrencyPack(CurrencyPackMessage(item), item.ItemToGive);
    // Called after the amount has been added, so the store works from the new balance.
    store->UpdateCurrency();
    return true;
  }
  return false;
}

void Brisk_InAppController::RestorePurchases() {
  if (!Billing().IsAvailable()) {
    Error("Billing service is not available.");
    InternetAlertMessage();
    return;
  }
  // Raised before the request, so an answer that lowers the loader cannot come ahead of it.
  ActivateLoader();
  Billing().RestorePurchases();
}

// Grants the owned products that the save data does not record yet. As in GrantPurchase, the
// transaction id is stored before the events run, because the unlock methods save in the middle of
// them.
void Brisk_InAppController::OnRestoreComplete(const std::vector<BillingTransaction>& transactions,
                                              const std::string& error) {
  if (!error.empty()) {
    PurchaseAlertFailedMessage(error);
    Info("Request to restore purchases failed with error. Error: " + error);
    return;
  }
  Info("Request to restore purchases finished successfully.");
  Info("Total restored products: " + std::to_string(transactions.size()));
  SaveData& save = Progress();
  std::string restored = "Following Items were restored:";
  bool grantedAny = false;
  for (std::size_t i = 0; i < transactions.size(); ++i) {
    const BillingTransaction& transaction = transactions[i];
    // A product missing from the catalogue is treated as consumable and skipped, which also keeps
    // product from being null where its title is read below.
    const Platform::BillingProduct* product = FindProduct(transaction.productId);
    // A consumable is granted once, when bought; a restore only returns what is owned for good.
    const bool consumable = !product || product->type == BillingProductType::Consumable;
    if (!consumable && !Holds(save.PurchasedTransactions, transaction.transactionId)) {
      save.PurchasedTransactions.push_back(transaction.transactionId);
      grantingProduct_ = transaction.productId;
      if (RestorePurchasedItem(transaction.productId)) {
        grantedAny = true;
        restored += "\n" + product->localizedTitle;
      } else {
        // No item matched, so the id is taken out again and a later restore can still grant it.
        std::erase(save.PurchasedTransactions, transaction.transactionId);
      }
      grantingProduct_.clear();
      PlayPurchaseSound();
    }
    Info("[" + std::to_string(i) + "]: " + transaction.productId);
  }
  // One save after the loop covers the ids added by any events that did not save themselves.
  Brisk_SaveSystem::SaveProgress();
  // When something was granted the list goes to the log alone. Lowering the loader is then left to
  // the dialogs of the grants, such as the one from _PurchaseRemoveAds.
  if (grantedAny) {
    Info(restored);
  } else {
    ShowResultDialog("Restore Purchases", "There are no purchases to restore.");
  }
}

// Runs the event of the first item with this id. True means that an item matched; it says nothing
// about what the event did.
bool Brisk_InAppController::RestorePurchasedItem(std::string_view productId) {
  if (NonConsumeableItems.empty()) {
    Info("There are no NonConsumeableItems defined in Brisk_InAppController");
    return false;
  }
  for (NonConsumeableItem& item : NonConsumeableItems) {
    if (item.productId != productId) continue;
    item.OnPurchaseComplete.Invoke();
    return true;
  }
  return false;
}

// ---- Granting ----

void Brisk_InAppController::_PurchaseRemoveAds() {
  // Needs no main menu in the scene: AdsManager is told first, and a menu is informed if one is
  // found.
  AdsManager::PermenantRemoveAds();
  if (auto* menu = gameObject().engine().FindObjectOfType<Brisk_MainMenu>()) {
    menu->RemoveAdsPurchased();
  }
  Info("Remove ads purchased.");
  PurchaseAlertSuccessMessage("All Advertisements have been removed from the game.");
}

void Brisk_InAppController::_PurchaseUnlockAllLevels() {
  // Set and saved before the level screen is rebuilt, so InitializeLevels runs with the flag
  // already in place.
  Progress().UnlockLevels = true;
  Brisk_SaveSystem::SaveProgress();
  if (auto* levels = gameObject().engine().FindObjectOfType<Brisk_LevelSelection>()) {
    ToggleButtonCanvas(levels->UnlockLevels.Get(), false);
    levels->InitializeLevels();
  }
  Info("Unlock all levels purchased.");
  PurchaseAlertSuccessMessage("All game levels have been unlocked.");
}

void Brisk_InAppController::_PurchaseUnlockAllPlayers() {
  SaveData& save = Progress();
  // The flag below is set as well as the entries: with an empty PlayersData this loop does
  // nothing, yet the purchase is still recorded.
  for (PlayerData& player : save.PlayersData) player.isUnlocked = true;
  save.UnlockPlayers = true;
  Brisk_SaveSystem::SaveProgress();
  if (auto* players = gameObject().engine().FindObjectOfType<Brisk_PlayerSelection>()) {
    players->UnlockAllPlayers();
  }
  Info("Unlock all players purchased.");
  PurchaseAlertSuccessMessage("All Players for the game have been unlocked.");
}

// Uses the title of the product being granted. Without one, for example outside a grant, the name
// is built from the zero-based index, so PlayerID 2 becomes "Player 3".
void Brisk_InAppController::_PurchaseUnlockPlayer(std::int32_t PlayerID) {
  const Platform::BillingProduct* product = FindProduct(grantingProduct_);
  const std::string name = product && !product->localizedTitle.empty()
                               ? product->localizedTitle
                               : "Player " + std::to_string(PlayerID + 1);
  PurchaseUnlockSpecificPlayer(PlayerID, "You have unlocked " + name + ".");
}

void Brisk_InAppController::PurchaseUnlockSpecificPlayer(std::int32_t PlayerID,
                                                         std::string_view alertMessage) {
  SaveData& save = Progress();
  // A purchase granted at start-up may come before the player list is sized.
  SizePlayersData(save.PlayersData, BriskSettings::GetTotalPlayers());
  // Indices run from 0 to size minus 1: with three players, 0 to 2 pass and 3 is logged and
  // refused. No dialog appears then, so the loader is lowered here.
  if (PlayerID < 0 || PlayerID >= static_cast<std::int32_t>(save.PlayersData.size())) {
    Error("There is no player " + std::to_string(PlayerID) + " in the save data to unlock.");
    DeactivateLoader();
    return;
  }
  save.PlayersData[static_cast<std::size_t>(PlayerID)].isUnlocked = true;
  Brisk_SaveSystem::SaveProgress();
  if (auto* players = gameObject().engine().FindObjectOfType<Brisk_PlayerSelection>()) {
    players->PlayerPurchased();
  }
  PurchaseAlertSuccessMessage(alertMessage);
}

// Changes the balance without calling SaveProgress; on the purchase path GrantPurchase saves
// afterwards.
void Brisk_InAppController::PurchaseCurrencyPack(std::string_view alertMessage,
                                                 const CurrencyData& currencyData) {
  SaveData& save = Progress();
  if (currencyData.Currency == CurrencyTypes::Gems) {
    save.AddGems(currencyData.Amount);
  } else if (currencyData.Currency == CurrencyTypes::Coins) {
    save.AddCoins(currencyData.Amount);
  }
  PurchaseAlertSuccessMessage(alertMessage);
}

// A pack titled "Small Pack" with an amount of 500 starts "Small Pack has been purchased and 500",
// followed by the word from CurrencyWord.
std::string Brisk_InAppController::CurrencyPackMessage(const CurrencyItem& item) {
  return item.Title + " has been purchased and " + std::to_string(item.ItemToGive.Amount) + " " +
         CurrencyWord(item.ItemToGive.Currency) + " have been added to your inventory.";
}

// ---- Dialogs and loader ----

void Brisk_InAppController::ShowResultDialog(std::string_view title, std::string_view message) {
  // The loader stays up behind the dialog and goes down when the player confirms. The controller
  // is held as a Ref and tested then, since the callback runs later.
  Platform::NativeDialog::ShowAlert(title, message, "Ok",
                                    [self = Platform::Ref<Brisk_InAppController>(this)] {
                                      if (self) self->DeactivateLoader();
                                    });
}

void Brisk_InAppController::PurchaseAlertSuccessMessage(std::string_view Message) {
  ShowResultDialog("Purchase Successful", Message);
}

void Brisk_InAppController::PurchaseAlertFailedMessage(std::string_view Message) {
  ShowResultDialog("Purchase Failed", Message);
}

// Used when the billing service is unavailable or no catalogue has been fetched, for purchases and
// restores alike.
void Brisk_InAppController::InternetAlertMessage() {
  ShowResultDialog("Failed to Purchase", "Internet connection is not available !");
}

// LoaderObject may be left unassigned; raising and lowering the loader then do nothing.
void Brisk_InAppController::ActivateLoader() {
  if (LoaderObject) LoaderObject->SetActive(true);
}

void Brisk_InAppController::DeactivateLoader() {
  if (LoaderObject) LoaderObject->SetActive(false);
}

void Brisk_InAppController::PlayPurchaseSound() {
  PlayScreenSound(SoundType::CurrencyItemPurchase);
}

// Shows or hides a purchase button and makes its click raise the loader. Does nothing for a null
// button or while no controller exists.
void Brisk_InAppController::ToggleButtonCanvas(Platform::GameObject* button, bool state) {
  if (!button || !Instance()) return;
  const Platforms platform = BriskSettings::GetPlatform();
  // On these two platforms the button is switched off whatever state asks for, and no listener is
  // attached.
  if (platform == Platforms::Amazon || platform == Platforms::UDP) {
    button->SetActive(false);
    return;
  }
  auto* purchase = button->GetComponent<Brisk_InAppButton>();
  auto* clickable = button->GetComponent<Platform::Button>();
  if (purchase && clickable) {
    // The old listener is removed first, so repeated calls leave one. It is separate from the
    // button's own clickListener_, which sends the purchase.
    if (purchase->loaderListener != 0) clickable->onClick.RemoveListener(purchase->loaderListener);
    purchase->loaderListener = clickable->onClick.AddListener([] {
      if (Platform::Ref<Brisk_InAppController> controller = Instance())
        controller->ActivateLoader();
    });
  }
  auto* group = button->GetComponent<Platform::CanvasGroup>();
  // Added on demand, so a button without a CanvasGroup can be passed in.
  if (!group) group = &button->AddComponent<Platform::CanvasGroup>();
  // Hiding leaves the object active: false gives alpha 0, no interaction and no blocking of clicks
  // meant for what lies behind. Passing true later reverses all three.
  group->alpha = state ? 1.0f : 0.0f;
  group->interactable = state;
  group->blocksRaycasts = state;
}

}  // namespace MirelGames::Briskwork::Controllers
