/*
 * Builds the store panel's entries from the item lists and sells virtual items against the
 * balances in the save data. The first opening creates the entries; later openings refresh the
 * balance labels and show the panel. A tap on a virtual item goes through
 * QueuePurchaseVirtualItem, which checks the balance, remembers the choice in tempID and asks for
 * confirmation; PurchaseVirtualItem then checks again, takes the price and gives the goods.
 * Currency packs take another path, through their own Brisk_StoreButton and the in-app controller,
 * and come back here to have the labels refreshed.
 */
#include "framework/store/brisk_store_manager.h"

#include <string>

#include "framework/game_controller/game_manager.h"
#include "framework/save_system/save_data.h"
#include "framework/scenes/screen_support.h"
#include "framework/settings/brisk_settings.h"
#include "framework/store/brisk_store_button.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/native_dialog.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::CurrencyTypes;
using Generic::SoundType;
using Shared::SharedUtils;

namespace {

constexpr float kEntrySpacing = 20.0f;  // canvas units between two entries of a row

// The balance of a currency; none for a value that is neither.
std::int32_t* Balance(SaveData& save, CurrencyTypes currency) {
  if (currency == CurrencyTypes::Coins) return &save.Coins;
  if (currency == CurrencyTypes::Gems) return &save.Gems;
  return nullptr;
}

// Tells whether the save covers a price: a balance of 50 pays 50 but not 51. A currency without a
// balance is refused, and so is a negative amount, which a balance of zero or more would otherwise
// cover.
bool CanPay(SaveData& save, const CurrencyData& price) {
  const std::int32_t* balance = Balance(save, price.Currency);
  return balance && price.Amount >= 0 && *balance >= price.Amount;
}

}  // namespace

void Brisk_StoreManager::Reflect(Platform::TypeBuilder<Brisk_StoreManager>& type) {
  type.Field("isInitialized", &Brisk_StoreManager::isInitialized, "run time")
      .Field("VirtualItems", &Brisk_StoreManager::VirtualItems)
      .Field("CurrencyItems", &Brisk_StoreManager::CurrencyItems)
      .Field("VirtualButtonPrefab", &Brisk_StoreManager::VirtualButtonPrefab, "resource path")
      .Field("VirtualButtonContainer", &Brisk_StoreManager::VirtualButtonContainer)
      .Field("CurrencyButtonPrefab", &Brisk_StoreManager::CurrencyButtonPrefab, "resource path")
      .Field("CurrencyButtonContainer", &Brisk_StoreManager::CurrencyButtonContainer)
      .Field("StorePanel", &Brisk_StoreManager::StorePanel)
      .Field("Coins", &Brisk_StoreManager::Coins)
      .Field("Gems", &Brisk_StoreManager::Gems)
      .Field("tempID", &Brisk_StoreManager::tempID, "run time")
      .Field("tempIdentifer", &Brisk_StoreManager::tempIdentifer, "not used")
      .Field("tempCurrency", &Brisk_StoreManager::tempCurrency, "run time")
      .Operation("OpenStore", &Brisk_StoreManager::OpenStore)
      .Operation("CloseStore", &Brisk_StoreManager::CloseStore)
      .Operation("Initialize", &Brisk_StoreManager::Initialize)
      .Operation("UpdateCurrency", &Brisk_StoreManager::UpdateCurrency)
      .Operation("QueuePurchaseVirtualItem", &Brisk_StoreManager::QueuePurchaseVirtualItem)
      .Operation("PurchaseVirtualItem", &Brisk_StoreManager::PurchaseVirtualItem);
}

void Brisk_StoreManager::Awake() {
  SingletonPersistent<Brisk_StoreManager>::Awake();
  // The base Awake may have destroyed this object, and then its panel must be left alone.
  if (IsDestroyed()) return;
  SetObjectActive(StorePanel, false);
}

void Brisk_StoreManager::OpenStore(bool StopTime) {
  // Entries must exist before the panel is shown; building them is put off until the first
  // opening.
  if (!isInitialized) Initialize();
  UpdateCurrency();
  SetObjectActive(StorePanel, true);
  PlayScreenSound(SoundType::ButtonPressed);
  if (StopTime) Platform::Time::SetTimeScale(BriskSettings::GetPauseTimeScale());
}

void Brisk_StoreManager::CloseStore() {
  UpdateCurrency();
  SetObjectActive(StorePanel, false);
  // Set whether or not OpenStore stopped time, so play resumes at the default scale, not at the
  // one in force before the opening.
  Platform::Time::SetTimeScale(BriskSettings::GetDefaultTimeScale());
  PlayScreenSound(SoundType::ButtonPressed);
}

// Loads the template, places a copy under the container and returns its Brisk_StoreButton. The
// result is null both when the template is missing and when it lacks that component, so callers
// must test it.
Brisk_StoreButton* Brisk_StoreManager::CreateEntry(
    const std::string& prefab, const Platform::Ref<Platform::Transform>& container,
    std::size_t index) {
  const std::shared_ptr<const Platform::Prefab> entry = Platform::Resources::LoadPrefab(prefab);
  if (!entry) {
    SharedUtils::Log("Store entry template \"" + prefab + "\" is missing; the entry is skipped.",
                     SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
    return nullptr;
  }
  Platform::GameObject& object = Platform::Instantiate(*entry, container.Get());
  // Entries stand in a row, left to right in item order.
  if (auto* placed = object.GetComponent<Platform::RectTransform>()) {
    // The shift is added to the template's own position: with a width of 180, entry 0 stays put,
    // entry 1 moves 200 units and entry 2 moves 400.
    placed->anchoredPosition.x += static_cast<float>(index) * (placed->sizeDelta.x + kEntrySpacing);
  }
  auto* button = object.GetComponent<Brisk_StoreButton>();
  if (!button) {
    SharedUtils::Log("Store entry template \"" + prefab + "\" has no Brisk_StoreButton.",
                     SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
  }
  return button;
}

void Brisk_StoreManager::Initialize() {
  // A second run would add the entries again.
  if (isInitialized) return;
  tempID = -1;
  UpdateCurrency();
  for (std::size_t i = 0; i < VirtualItems.size(); ++i) {
    Brisk_StoreButton* entry = CreateEntry(VirtualButtonPrefab, VirtualButtonContainer, i);
    if (!entry) continue;
    entry->gameObject().name = VirtualItems[i].Name;  // a person or the bot finds it by its label
    entry->Initialize(VirtualItems[i]);
    VirtualButtons.emplace_back(entry);
    if (auto* clickable = entry->gameObject().GetComponent<Platform::Button>()) {
      clickable->onClick.RemoveAllListeners();
      // Calls stored in the template go too, so that a tap does nothing but queue this item.
      clickable->onClick.persistentCalls.clear();
      const Platform::Ref<Brisk_StoreManager> self(this);
      // The handler keeps the item's index, not the item, so VirtualItems must keep its order once
      // the entries are built.
      const auto id = static_cast<std::int32_t>(i);
      clickable->onClick.AddListener([self, id] {
        if (self) self->QueuePurchaseVirtualItem(id);
      });
    }
  }
  for (std::size_t i = 0; i < CurrencyItems.size(); ++i) {
    Brisk_StoreButton* entry = CreateEntry(CurrencyButtonPrefab, CurrencyButtonContainer, i);
    if (!entry) continue;
    entry->gameObject().name = CurrencyItems[i].Title;
    // The entry wires its own tap and grant, so no handler is added here.
    entry->Initialize(CurrencyItems[i]);
    CurrencyButtons.emplace_back(entry);
  }
  // Set even when entries were skipped, so a missing template is not tried again on later
  // openings.
  isInitialized = true;
}

void Brisk_StoreManager::UpdateCurrency() {
  SaveData& save = Progress();
  if (Coins) Coins->text = std::to_string(save.Coins);
  if (Gems) Gems->text = std::to_string(save.Gems);
}

void Brisk_StoreManager::QueuePurchaseVirtualItem(std::int32_t id) {
  if (id < 0 || id >= static_cast<std::int32_t>(VirtualItems.size())) return;
  const VirtualItem& item = VirtualItems[static_cast<std::size_t>(id)];
  const CurrencyData& price = item.ItemToUse;
  // Checked before the dialog so that the player is not asked to confirm something they cannot pay
  // for.
  if (!CanPay(Progress(), price)) {
    ShowDismissPrompt("Uhh Ohh !", "You don't have enough " + CurrencyWord(price.Currency) + ".");
    return;
  }
  // The confirm callback carries no id, so the choice waits here; queuing another item replaces
  // it.
  tempID = id;
  tempCurrency = price.Currency;
  const Platform::Ref<Brisk_StoreManager> self(this);
  Platform::NativeDialog::ShowConfirm("Confirm your purchase",
                                      "Do you want to buy " + item.Name + " for " +
                                          std::to_string(price.Amount) + " " +
                                          CurrencyWord(price.Currency) + "?",
                                      "Purchase", "Cancel",
                                      [self] {
                                        if (self) self->PurchaseVirtualItem();
                                      },
                                      {});
}

void Brisk_StoreManager::PurchaseVirtualItem() {
  // tempID is -1 until an item has been queued, so a call without a choice does nothing.
  if (tempID < 0 || tempID >= static_cast<std::int32_t>(VirtualItems.size())) return;
  const VirtualItem& item = VirtualItems[static_cast<std::size_t>(tempID)];
  SaveData& save = Progress();
  // The balance may have dropped while the confirmation was up: nothing is given for free.
  if (!CanPay(save, item.ItemToUse)) {
    ShowDismissPrompt("Uhh Ohh !",
                      "You don't have enough " + CurrencyWord(item.ItemToUse.Currency) + ".");
    return;
  }
  if (item.ItemToUse.Currency == CurrencyTypes::Gems) {
    save.RemoveGems(item.ItemToUse.Amount);
  } else {
    // CanPay has already refused other currencies, so this branch is coins.
    save.RemoveCoins(item.ItemToUse.Amount);
  }
  const CurrencyData& given = item.ItemToGive;
  // An amount of zero or less adds nothing.
  if (given.Amount > 0 && given.Currency == CurrencyTypes::Gems) {
    save.AddGems(given.Amount);
  } else if (given.Amount > 0 && given.Currency == CurrencyTypes::Coins) {
    save.AddCoins(given.Amount);
  }
  PlayScreenSound(SoundType::VirtualItemPurchased);
  ShowDismissPrompt("Item Purchased",
                    item.Name + " has been purchased and " + std::to_string(given.Amount) + " " +
                        CurrencyWord(given.Currency) + " have been to your inventory.");
  UpdateCurrency();
}

void Brisk_StoreManager::ShowDismissPrompt(std::string_view title, std::string_view message) {
  Platform::NativeDialog::ShowAlert(title, message, "Ok");
}

}  // namespace MirelGames::Briskwork::Controllers
