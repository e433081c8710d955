/*
 * Simulates a phone store that keeps its record of payments in a Preferences file of its own. A
 * request works out its answer from three sources, the catalogue asset, the "billing" script
 * section and that record, and hands it to Later; OnAfterRoutines fires the event once its time
 * has come. BuyProduct adds to a queue in the record, InitializeStore offers the queue's settled
 * entries and FinishTransaction removes them, so a purchase the game has not confirmed comes back.
 * What is owned is recorded apart from the queue and feeds Owns and RestorePurchases.
 */
#include "platform/services/billing_service.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/assets/resources.h"
#include "platform/log/log.h"
#include "platform/services/script_section.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"
#include "platform/storage/preferences.h"

namespace Platform {

namespace {

constexpr std::string_view kService = "billing";
constexpr std::string_view kOwnedKey = "Owned";  // {"<product id>": "<transaction id>"}
constexpr std::string_view kQueueKey = "Queue";  // [{"transactionId", "productId", "pending"}]
constexpr std::string_view kNextIdKey = "NextTransaction";

// The fallback also sets the expected type: text that does not parse, or parses to another type,
// gives the fallback back. Callers can therefore append to the queue or index the owned record
// without checking it first. Parsing runs with exceptions off and marks bad text as discarded.
nlohmann::json ReadJson(const Preferences& store, std::string_view key, nlohmann::json fallback) {
  nlohmann::json value = nlohmann::json::parse(store.GetString(key, ""), nullptr, false);
  if (value.is_discarded() || value.type() != fallback.type()) return fallback;
  return value;
}

// A list of texts from the script; anything else is named and ignored.
std::vector<std::string> Texts(const nlohmann::json& section, std::string_view key) {
  std::vector<std::string> texts;
  const auto found = section.find(key);
  if (found == section.end()) return texts;
  if (!found->is_array()) {
    LogWarning("Services profile: \"billing." + std::string(key) +
               "\" must be a list of product ids; it is not used.");
    return texts;
  }
  for (const nlohmann::json& each : *found) {
    // Entries that are not texts are dropped without a warning; the rest of the list still counts.
    if (each.is_string()) texts.push_back(each.get<std::string>());
  }
  return texts;
}

bool Contains(const std::vector<std::string>& list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

struct BillingService::CatalogueEntry {
  BillingProduct product;  // with the catalogue's own price
};

// With id "gems", title "Gems", currency "USD" and price "0.99" this gives "gems (Gems, USD
// 0.99)".
std::string BillingProduct::Describe() const {
  return id + " (" + localizedTitle + ", " + currencyCode + " " + localizedPrice + ")";
}

// Opens the store's file and settles the purchases left pending in it. This happens just once per
// service, so a purchase deferred during this run stays pending until the next start.
BillingService::BillingService(Engine& engine)
    : engine_(engine),
      store_(std::make_unique<Preferences>(engine.dataFolder() / std::string(kStoreFile))) {
  // Purchases left pending when the game last stopped went through while it was away.
  nlohmann::json queue = ReadJson(*store_, kQueueKey, nlohmann::json::array());
  bool approved = false;
  for (nlohmann::json& each : queue) {
    if (!each.is_object() || !each.value("pending", false)) continue;
    // Clearing the flag is the whole approval: UnfinishedTransactions skips pending entries, so
    // from here on the next InitializeStore offers this one as Purchased.
    each["pending"] = false;
    approved = true;
  }
  if (approved) {
    // Written only when an entry changed. If the save fails, the file still says pending and the
    // next start makes the same change again.
    store_->SetString(kQueueKey, queue.dump());
    (void)store_->Save();
  }
}

BillingService::~BillingService() = default;

// Reads the script at each call and counts a store the script says nothing about as available.
bool BillingService::IsAvailable() const {
  const ScriptSection script(kService, engine_.System<ServiceProfile>().Section(kService));
  return script.Bool("available", true);
}

// Loads the asset anew at each call and keeps its order. The entries carry the catalogue's own
// price and currency; StoreProduct lays the script's values over them.
std::vector<BillingService::CatalogueEntry> BillingService::Catalogue() const {
  std::vector<CatalogueEntry> entries;
  const std::optional<Json> asset = Resources::LoadAssetJson(kCataloguePath, "BillingCatalogue");
  if (!asset || !asset->contains("Products") || !(*asset)["Products"].is_array()) {
    LogWarning("The billing catalogue \"" + std::string(kCataloguePath) +
               "\" is missing or holds no \"Products\" list; the store sells nothing.");
    return entries;
  }
  for (const Json& each : (*asset)["Products"]) {
    // An entry without a text "Id" is skipped, since purchases, prices and ownership are all
    // looked up by id.
    if (!each.is_object() || !each.value("Id", Json()).is_string()) continue;
    BillingProduct product;
    product.id = each.value("Id", "");
    // Any type but "NonConsumable", a missing one included, makes the product a consumable, which
    // can be bought again and is not entered in the owned record.
    product.type = each.value("Type", "") == "NonConsumable" ? BillingProductType::NonConsumable
                                                             : BillingProductType::Consumable;
    product.localizedTitle = each.value("Title", "");
    product.localizedDescription = each.value("Description", "");
    product.localizedPrice = each.value("Price", "0.99");
    product.currencyCode = "USD";
    if (!product.id.empty()) entries.push_back({std::move(product)});
  }
  return entries;
}

// The product as the store sells it, or nullopt when the script lists it as invalid or the
// catalogue lacks it. The script is asked first, so an invalid id is refused even though the
// catalogue has it.
std::optional<BillingProduct> BillingService::StoreProduct(std::string_view productId) const {
  const nlohmann::json& section = engine_.System<ServiceProfile>().Section(kService);
  const ScriptSection script(kService, section);
  if (Contains(Texts(section, "invalidProducts"), productId)) return std::nullopt;
  for (CatalogueEntry& entry : Catalogue()) {
    if (entry.product.id != productId) continue;
    // Moving out of the entry is fine here: the catalogue is a fresh list and the function returns
    // before the loop goes on.
    BillingProduct product = std::move(entry.product);
    product.currencyCode = script.String("currencyCode", "USD");
    const auto prices = section.find("prices");
    if (prices != section.end() && prices->is_object()) {
      const auto price = prices->find(product.id);
      // A catalogue price of "0.99" with "prices": {"gems": "1.99"} in the script sells gems at
      // "1.99"; products the script does not price keep their own.
      if (price != prices->end() && price->is_string()) product.localizedPrice = *price;
    }
    return product;
  }
  return std::nullopt;
}

// The products or the error are settled now and only the delivery waits, so a script changed
// during the latency does not alter this answer.
void BillingService::InitializeStore() {
  engine_.System<ServiceCallLog>().Record(kService, "InitializeStore");
  const nlohmann::json& section = engine_.System<ServiceProfile>().Section(kService);
  const ScriptSection script(kService, section);
  std::optional<StoreInitializeResult> result;
  std::string error;
  // The mere presence of the key makes the start fail. The result then stays empty, which is how
  // listeners tell failure from a store with no products.
  if (script.Has("initializeError")) {
    error = script.String("initializeError", "The store could not be reached.");
  } else {
    result.emplace();
    for (const CatalogueEntry& entry : Catalogue()) {
      // StoreProduct returns the first catalogue entry with the id, so two entries sharing an id
      // both come out as the first one.
      if (std::optional<BillingProduct> product = StoreProduct(entry.product.id)) {
        result->products.push_back(std::move(*product));
      } else {
        result->invalidProductIds.push_back(entry.product.id);
      }
    }
  }
  Later(script.Seconds("latency", 0.5), [this, result = std::move(result), error] {
    // The products are announced before any transaction, so a listener knows the product by the
    // time its purchase is offered again. A failed start offers nothing.
    OnInitializeStoreComplete.Invoke(result, error);
    if (!result) return;
    // Read at delivery, not at the call: a purchase finished during the latency is no longer
    // offered, and one paid for meanwhile is.
    const std::vector<BillingTransaction> unfinished = UnfinishedTransactions();
    if (!unfinished.empty()) OnTransactionStateChange.Invoke(unfinished);
  });
}

bool BillingService::IsProductPurchased(std::string_view productId) const {
  engine_.System<ServiceCallLog>().Record(kService, "IsProductPurchased",
                                          {{"productId", std::string(productId)}});
  // The test lives in Owns so that BuyProduct can use it without adding a query to the call log.
  return Owns(productId);
}

// Owned means listed in the script's "owned" or present in the store's record. The record is
// searched by product id; the transaction id stored under it plays no part.
bool BillingService::Owns(std::string_view productId) const {
  const nlohmann::json& section = engine_.System<ServiceProfile>().Section(kService);
  if (Contains(Texts(section, "owned"), productId)) return true;
  return ReadJson(*store_, kOwnedKey, nlohmann::json::object()).contains(productId);
}

// Gives "TX1", then "TX2" and so on. The counter lives in the store's file, so ids go on counting
// across runs, but it is not saved here: the caller must save, as BuyProduct does together with
// the purchase itself.
std::string BillingService::NextTransactionId() {
  const int next = store_->GetInt(kNextIdKey, 1);
  store_->SetInt(kNextIdKey, next + 1);
  return "TX" + std::to_string(next);
}

// Decides and records the outcome at once; only the event waits for the latency. A game stopped in
// between has missed the event, but the queue entry brings the purchase back at a later start.
void BillingService::BuyProduct(std::string_view productId, std::int32_t quantity) {
  engine_.System<ServiceCallLog>().Record(
      kService, "BuyProduct",
      {{"productId", std::string(productId)}, {"quantity", std::to_string(quantity)}});
  const ScriptSection script(kService, engine_.System<ServiceProfile>().Section(kService));
  const double latency = script.Seconds("purchaseLatency", 1.0);
  // Starts out as Failed with no transaction id, so each refusal below has only to set its error
  // text.
  BillingTransaction transaction{{}, std::string(productId), BillingTransactionState::Failed, {}};
  const std::optional<BillingProduct> product = StoreProduct(productId);
  const std::string outcome =
      script.Choice("purchase", "success", {"success", "cancel", "fail", "pending"});
  // The order decides which reason wins: a missing product, then one already owned, then the
  // script's outcome. Buying an owned non-consumable reports "already owned" even when the script
  // says "cancel".
  if (!product) {
    transaction.error = "The product is not available in the store.";
  } else if (product->type == BillingProductType::NonConsumable && Owns(productId)) {
    transaction.error = "The product is already owned.";
  } else if (outcome == "cancel") {
    transaction.error = "The user cancelled the purchase.";
  } else if (outcome == "fail") {
    transaction.error = script.String("purchaseError", "The payment was declined.");
  } else {
    // The payment is taken now: the store keeps it even if the game never hears of it.
    transaction.transactionId = NextTransactionId();
    const bool pending = outcome == "pending";
    transaction.state =
        pending ? BillingTransactionState::Deferred : BillingTransactionState::Purchased;
    nlohmann::json queue = ReadJson(*store_, kQueueKey, nlohmann::json::array());
    // A pending purchase is queued too, but its flag keeps it from being offered until the
    // constructor clears it at a later start.
    queue.push_back({{"transactionId", transaction.transactionId},
                     {"productId", transaction.productId},
                     {"pending", pending}});
    store_->SetString(kQueueKey, queue.dump());
    if (product->type == BillingProductType::NonConsumable) {
      nlohmann::json owned = ReadJson(*store_, kOwnedKey, nlohmann::json::object());
      // The transaction id is kept under the product id because RestorePurchases must hand back
      // the same id.
      owned[transaction.productId] = transaction.transactionId;
      store_->SetString(kOwnedKey, owned.dump());
    }
    // A failed write is only logged: the transaction is still reported with the state it was given
    // above.
    if (const Status saved = store_->Save(); !saved.ok()) {
      LogWarning("The store's purchase record could not be written: " + saved.error());
    }
  }
  // Logged before the delivery, while the transaction still holds its texts; the capture below
  // moves them away. The state is written as its number: 1 for Purchased, 2 for Failed, 4 for
  // Deferred.
  engine_.System<ServiceCallLog>().Record(
      kService, "Transaction",
      {{"productId", transaction.productId},
       {"transactionId", transaction.transactionId},
       {"state", std::to_string(static_cast<int>(transaction.state))},
       {"error", transaction.error}});
  Later(latency, [this, transaction = std::move(transaction)] {
    OnTransactionStateChange.Invoke({transaction});
  });
}

// Rebuilds the queue without the given transaction. An unknown id leaves the entries as they were.
// The owned record is not touched, so a finished non-consumable stays owned and can be restored.
void BillingService::FinishTransaction(std::string_view transactionId) {
  engine_.System<ServiceCallLog>().Record(kService, "FinishTransaction",
                                          {{"transactionId", std::string(transactionId)}});
  nlohmann::json queue = ReadJson(*store_, kQueueKey, nlohmann::json::array());
  nlohmann::json kept = nlohmann::json::array();
  for (nlohmann::json& each : queue) {
    if (each.value("transactionId", "") != transactionId) kept.push_back(std::move(each));
  }
  store_->SetString(kQueueKey, kept.dump());
  if (const Status saved = store_->Save(); !saved.ok()) {
    LogWarning("The store's purchase record could not be written: " + saved.error());
  }
}

// Purchases are appended to the queue, so its order is oldest first. The queue stores no state,
// only the pending flag, and an entry that is not pending counts as Purchased.
std::vector<BillingTransaction> BillingService::UnfinishedTransactions() const {
  std::vector<BillingTransaction> transactions;
  for (const nlohmann::json& each : ReadJson(*store_, kQueueKey, nlohmann::json::array())) {
    if (!each.is_object() || each.value("pending", false)) continue;
    transactions.push_back({each.value("transactionId", ""),
                            each.value("productId", ""),
                            BillingTransactionState::Purchased,
                            {}});
  }
  return transactions;
}

// Gathers the owned record first and the script's "owned" list second. Restored transactions are
// not put in the queue, so the store does not offer them again by itself.
void BillingService::RestorePurchases() {
  engine_.System<ServiceCallLog>().Record(kService, "RestorePurchases");
  const nlohmann::json& section = engine_.System<ServiceProfile>().Section(kService);
  const ScriptSection script(kService, section);
  std::vector<BillingTransaction> restored;
  std::string error;
  if (script.Has("restoreError")) {
    error = script.String("restoreError", "The purchases could not be restored.");
  } else {
    const nlohmann::json owned = ReadJson(*store_, kOwnedKey, nlohmann::json::object());
    for (const auto& [productId, transactionId] : owned.items()) {
      if (!transactionId.is_string()) continue;
      restored.push_back(
          {transactionId.get<std::string>(), productId, BillingTransactionState::Restored, {}});
    }
    // Owned on the account before this device saw it (another phone).
    for (const std::string& productId : Texts(section, "owned")) {
      const std::optional<BillingProduct> product = StoreProduct(productId);
      // Left out here are products the record has already given, which would otherwise be restored
      // twice, products the store does not sell, and consumables.
      if (owned.contains(productId) || !product ||
          product->type != BillingProductType::NonConsumable) {
        continue;
      }
      // There is no payment on record, so the id is built from the product: "no_ads" always gives
      // "owned-no_ads", the same at each restore.
      restored.push_back({"owned-" + productId, productId, BillingTransactionState::Restored, {}});
    }
  }
  Later(script.Seconds("latency", 0.5), [this, restored = std::move(restored), error] {
    OnRestorePurchasesComplete.Invoke(restored, error);
  });
}

// Turns the wait into a due time on the unscaled clock, the same clock OnAfterRoutines compares
// with; the two must not differ.
void BillingService::Later(double seconds, std::function<void()> deliver) {
  pending_.Add(engine_.time().unscaledTime + seconds, std::move(deliver));
}

void BillingService::OnAfterRoutines() {
  pending_.DeliverDue(engine_.time().unscaledTime);
}

}  // namespace Platform
