#pragma once
// The in-app purchase controller: sells the real-money products of the billing service (the
// non-consumables that remove ads or unlock levels and players, and currency packs), restores
// earlier purchases, and owns the busy loader and the purchase result dialogs. It lives for the
// whole run; screens find it through Instance().
//
// A paid item is never lost: each purchased transaction is granted, its id kept in the save
// data and the save written before the store is told the purchase is finished; a purchase the
// game did not finish (it stopped or was killed in between) is offered again at the next start
// and granted then, and a transaction whose id the save already holds is finished without a
// second grant.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/event_list.h"
#include "platform/core/object.h"
#include "platform/reflect/type_info.h"
#include "platform/services/billing_service.h"
#include "shared/singleton.h"

namespace Platform {
class GameObject;
}

namespace MirelGames::Briskwork::Controllers {

class Brisk_InAppButton;
struct CurrencyData;
struct CurrencyItem;

class Brisk_InAppController : public Singleton<Brisk_InAppController> {
  COMPONENT(Brisk_InAppController, Singleton<Brisk_InAppController>)

 public:
  struct NonConsumeableItem {
    RECORD(NonConsumeableItem)

    NonConsumeableItem() = default;
    explicit NonConsumeableItem(std::string identifier) : productId(std::move(identifier)) {}
    // A copy carries the designer's calls; listeners added at run time stay with the original.
    NonConsumeableItem(const NonConsumeableItem& other);
    NonConsumeableItem& operator=(const NonConsumeableItem& other);

    std::string productId;
    Platform::EventList<> OnPurchaseComplete;  // grants the product, e.g. _PurchaseRemoveAds
  };

  std::vector<NonConsumeableItem> NonConsumeableItems;
  Platform::Ref<Platform::GameObject> LoaderObject;  // busy overlay while a purchase runs
  bool isBillingInitialized = false;
  std::vector<Platform::BillingProduct> BillingProducts;  // in the billing service's order
  Platform::Ref<Brisk_InAppButton> _productButton;        // the purchase in flight, or none

  // ---- Purchases ----
  void PurchaseProduct(std::string_view productId, Brisk_InAppButton* productButton);
  void RestorePurchases();

  // ---- Granting (bound to the NonConsumeableItems in scene data) ----
  void _PurchaseRemoveAds();
  void _PurchaseUnlockAllLevels();
  void _PurchaseUnlockAllPlayers();
  // Grants one player (zero-based) bought with money, named by its product's title; bound to
  // the player's own non-consumable so it is granted even with no screen waiting for it.
  void _PurchaseUnlockPlayer(std::int32_t PlayerID);
  void PurchaseUnlockSpecificPlayer(std::int32_t PlayerID, std::string_view alertMessage);
  void PurchaseCurrencyPack(std::string_view alertMessage, const CurrencyData& currencyData);
  // "<Title> has been purchased and <amount> <currency> have been added to your inventory."
  static std::string CurrencyPackMessage(const CurrencyItem& item);

  // (title, description, currency code + " " + price); three empty texts when not found.
  std::tuple<std::string, std::string, std::string> GetProductDetails(
      std::string_view productId) const;

  // ---- Dialogs and loader ----
  void PurchaseAlertSuccessMessage(std::string_view Message);
  void PurchaseAlertFailedMessage(std::string_view Message);
  void InternetAlertMessage();
  void ActivateLoader();
  void DeactivateLoader();

  // Shows (true) or hides (false) a purchase button. Does nothing without a controller. On
  // Amazon and UDP, which have no in-app purchases, the button is switched off whatever the
  // state. Elsewhere a tap on it shows the loader (one listener, however often it is called),
  // and its CanvasGroup (added when it has none) is opaque, interactable and takes taps exactly
  // when `state`.
  static void ToggleButtonCanvas(Platform::GameObject* button, bool state);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const Platform::BillingProduct* FindProduct(std::string_view productId) const;
  void OnStoreInitialized(const std::optional<Platform::StoreInitializeResult>& result,
                          const std::string& error);
  void OnTransactionsChanged(const std::vector<Platform::BillingTransaction>& transactions);
  void OnRestoreComplete(const std::vector<Platform::BillingTransaction>& transactions,
                         const std::string& error);
  // Grants a purchased transaction unless the save already holds it; the save is written
  // before the store hears that the purchase is finished.
  void GrantPurchase(const Platform::BillingTransaction& transaction);
  // Raises the item bound to the product; false when none is.
  bool RestorePurchasedItem(std::string_view productId);
  // A currency pack of the store panel with this product id, granted with no button waiting.
  bool GrantStoreCurrencyPack(std::string_view productId);
  void ShowResultDialog(std::string_view title, std::string_view message);
  void PlayPurchaseSound();
  Platform::BillingService& Billing();

  std::vector<Platform::Subscription> billingEvents_;
  std::string grantingProduct_;  // the product whose grant is running
};

}  // namespace MirelGames::Briskwork::Controllers
