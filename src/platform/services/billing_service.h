#pragma once
// The simulated store of the phone (the billing service): its product catalogue, purchases of
// one unit, the question whether a product is owned, and the restore of earlier purchases. It
// behaves like a real store from the game's side: every answer arrives later, on the main
// thread, through one of three events.
//
// The products the game sells are its catalogue, the asset "Billing/BillingCatalogue"; the
// "billing" section of the services script says what the store makes of them (which it knows,
// their prices, how a purchase ends). What the player has paid for lives with the store, not
// with the game: the file "billing_store.json" in the data folder, written at every payment, so
// a game stopped (or killed) between a payment and its grant finds the purchase again at its
// next start. A purchase stays in the store's queue until the game finishes it, and is offered
// again at every store initialization until then.
//
// Script: docs/services-profile.md, "billing".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/services/timed_deliveries.h"

namespace Platform {

class Preferences;

enum class BillingProductType : std::int32_t { Consumable = 0, NonConsumable = 1 };

enum class BillingTransactionState : std::int32_t {
  Purchasing = 0,
  Purchased = 1,
  Failed = 2,
  Restored = 3,
  Deferred = 4,
  Refunded = 5
};

struct BillingProduct {
  std::string id;
  BillingProductType type = BillingProductType::Consumable;
  std::string localizedTitle;
  std::string localizedDescription;
  std::string currencyCode;
  std::string localizedPrice;

  // "<id> (<title>, <currency> <price>)", as the store lists it.
  std::string Describe() const;
};

struct BillingTransaction {
  std::string transactionId;  // stays the same when the store offers it again or restores it
  std::string productId;
  BillingTransactionState state = BillingTransactionState::Purchasing;
  std::string error;  // why a Failed transaction failed
};

struct StoreInitializeResult {
  std::vector<BillingProduct> products;        // in catalogue order
  std::vector<std::string> invalidProductIds;  // catalogue ids the store does not know
};

class BillingService final : public EngineSystem {
 public:
  static constexpr std::string_view kCataloguePath = "Billing/BillingCatalogue";
  static constexpr std::string_view kStoreFile = "billing_store.json";

  explicit BillingService(Engine& engine);
  ~BillingService() override;

  // The store is on this device (the script's "available").
  bool IsAvailable() const;

  // Fetches the catalogue's products; answers through OnInitializeStoreComplete, then offers
  // again every purchase the game has not finished (OnTransactionStateChange), including those
  // that were still pending when the game last stopped (they go through while it is away).
  void InitializeStore();
  // Whether the player owns this non-consumable.
  bool IsProductPurchased(std::string_view productId) const;
  // Buys `quantity` (1) of the product; answers through OnTransactionStateChange.
  void BuyProduct(std::string_view productId, std::int32_t quantity = 1);
  // The game has granted the purchase and saved: the store drops it from its queue.
  void FinishTransaction(std::string_view transactionId);
  // Answers with one Restored transaction per non-consumable owned, through
  // OnRestorePurchasesComplete.
  void RestorePurchases();

  // The store's products (empty when it failed), and an error text (empty on success).
  Event<const std::optional<StoreInitializeResult>&, const std::string&> OnInitializeStoreComplete;
  Event<const std::vector<BillingTransaction>&> OnTransactionStateChange;
  // The restored purchases, and an error text (empty on success).
  Event<const std::vector<BillingTransaction>&, const std::string&> OnRestorePurchasesComplete;

  // The purchases paid for and not yet finished by the game, oldest first.
  std::vector<BillingTransaction> UnfinishedTransactions() const;

  void OnAfterRoutines() override;

 private:
  struct CatalogueEntry;
  std::vector<CatalogueEntry> Catalogue() const;
  std::optional<BillingProduct> StoreProduct(std::string_view productId) const;
  bool Owns(std::string_view productId) const;
  std::string NextTransactionId();
  void Later(double seconds, std::function<void()> deliver);

  Engine& engine_;
  std::unique_ptr<Preferences> store_;  // the store's own record of what was paid
  TimedDeliveries pending_;
};

}  // namespace Platform
