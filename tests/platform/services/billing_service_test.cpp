/*
 * Runs purchases against a simulated store that reads the game's catalogue and answers after a
 * delay. Requests such as InitializeStore, BuyProduct and RestorePurchases return at once; their
 * results arrive through events while Simulate advances the time, and the fixture keeps them in
 * its fields. Scripts choose prices, failures and delays. Several tests restart the engine to
 * check what outlives a run: a paid purchase is offered again at each initialization until
 * FinishTransaction is called for it.
 */
#include "platform/services/billing_service.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulated_services_fixture.h"

namespace Platform::Testing {
namespace {

// A store engine on the game's real catalogue, with the answers of the three events kept.
class BillingServiceTest : public SimulatedServicesTest {
 protected:
  BillingServiceTest() { Start(); }

  // The game's own catalogue, from the shipped assets.
  void Start() {
    // The folder is chosen once here; Restart starts the next engine without naming it again.
    UseAssets(THIEF_ASSETS_DIR);
    StartEngine();
    Watch();
  }
  // Every engine has its own BillingService, so the callbacks must be attached again after each
  // start. They write into this fixture through the captured pointer.
  void Watch() {
    BillingService& store = billing();
    subscriptions_.clear();
    subscriptions_.push_back(store.OnInitializeStoreComplete.Subscribe(
        [this](const std::optional<StoreInitializeResult>& result, const std::string& error) {
          initialized = result;
          initializeError = error;
          ++initializeAnswers;
        }));
    subscriptions_.push_back(store.OnTransactionStateChange.Subscribe(
        [this](const std::vector<BillingTransaction>& each) {
          // Appended, because one test may receive several batches; the restore callback below
          // replaces its list, so it shows the latest answer alone.
          transactions.insert(transactions.end(), each.begin(), each.end());
        }));
    subscriptions_.push_back(store.OnRestorePurchasesComplete.Subscribe(
        [this](const std::vector<BillingTransaction>& each, const std::string& error) {
          restored = each;
          restoreError = error;
          ++restoreAnswers;
        }));
  }
  // Acts as the player closing and reopening the game. The old subscriptions are dropped before
  // the engine changes, and the transactions are cleared so that what follows comes from the new
  // run. The other answers and their counters are kept.
  void Restart() {
    subscriptions_.clear();
    transactions.clear();
    StartEngine();
    Watch();
  }
  BillingService& billing() { return engine().System<BillingService>(); }

  std::optional<StoreInitializeResult> initialized;
  std::string initializeError;
  int initializeAnswers = 0;
  std::vector<BillingTransaction> transactions;
  std::vector<BillingTransaction> restored;
  std::string restoreError;
  int restoreAnswers = 0;

 private:
  // Held for as long as the callbacks are wanted. As members of the derived class they are
  // destroyed before the base fixture.
  std::vector<Subscription> subscriptions_;
};

// Keeps the order of the products, so comparing the ids checks the catalogue order as well.
std::vector<std::string> Ids(const std::vector<BillingProduct>& products) {
  std::vector<std::string> ids;
  for (const BillingProduct& product : products) ids.push_back(product.id);
  return ids;
}

TEST_F(BillingServiceTest, InitializationListsTheKnownProductsInCatalogueOrderWithTheirPrices) {
  SetScript({{"billing",
              {{"invalidProducts", {"thief_coins_large"}},
               {"prices", {{"thief_remove_ads", "1.49"}}},
               {"currencyCode", "EUR"},
               {"latency", 0.5}}}});
  billing().InitializeStore();
  EXPECT_EQ(initializeAnswers, 0) << "never inside the call";
  // The scripted latency is 0.5 seconds: nothing may arrive at 0.4, and the answer must be there
  // at 0.6.
  Simulate(0.4);
  EXPECT_EQ(initializeAnswers, 0);
  Simulate(0.2);
  ASSERT_EQ(initializeAnswers, 1);
  ASSERT_TRUE(initialized.has_value());
  EXPECT_TRUE(initializeError.empty());
  EXPECT_EQ(Ids(initialized->products),
            (std::vector<std::string>{"thief_remove_ads", "thief_unlock_all_levels",
                                      "thief_unlock_all_players", "thief_unlock_vex",
                                      "thief_coins_small", "thief_gems_small"}));
  // The product the script calls invalid is listed apart and is missing from the products above.
  EXPECT_EQ(initialized->invalidProductIds, std::vector<std::string>{"thief_coins_large"});
  const BillingProduct& ads = initialized->products[0];
  EXPECT_EQ(ads.type, BillingProductType::NonConsumable);
  EXPECT_EQ(ads.localizedTitle, "No Ads");
  EXPECT_EQ(ads.Describe(), "thief_remove_ads (No Ads, EUR 1.49)");
  EXPECT_EQ(initialized->products[4].type, BillingProductType::Consumable);
  // The script gives no price for thief_coins_small, so it keeps its usual one; only the price of
  // thief_remove_ads was replaced.
  EXPECT_EQ(initialized->products[4].localizedPrice, "0.99");
}

TEST_F(BillingServiceTest, AStoreThatCannotBeReachedAnswersWithItsErrorAndNoProducts) {
  SetScript({{"billing", {{"initializeError", "No network."}}}});
  // An error scripted for the initialization does not make the store unavailable; that is a
  // separate setting, tested below.
  EXPECT_TRUE(billing().IsAvailable());
  billing().InitializeStore();
  Simulate(1.0);
  // On failure the result is empty and the error text is filled, the reverse of a successful
  // start.
  EXPECT_FALSE(initialized.has_value());
  EXPECT_EQ(initializeError, "No network.");
  SetScript({{"billing", {{"available", false}}}});
  EXPECT_FALSE(billing().IsAvailable());
}

// One purchase and what must be true after it: the state and error of its transaction, whether the
// product then counts as owned, and how many transactions wait to be finished.
struct BuyCase {
  const char* name;
  nlohmann::json script;
  const char* product;
  BillingTransactionState state;
  const char* error;
  bool owned;  // owned afterwards
  std::size_t unfinished;
};

class BuyTest : public BillingServiceTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTest, APurchaseAnswersOneTransactionAfterItsLatency) {
  const BuyCase& c = GetParam();
  SetScript({{"billing", c.script}});
  billing().BuyProduct(c.product, 1);
  // No latency is scripted, so the default applies: nothing after 0.9 seconds, one answer by 1.1.
  Simulate(0.9);
  EXPECT_TRUE(transactions.empty()) << "not before the purchase latency";
  Simulate(0.2);
  ASSERT_EQ(transactions.size(), 1u);
  EXPECT_EQ(transactions[0].productId, c.product);
  EXPECT_EQ(transactions[0].state, c.state);
  EXPECT_EQ(transactions[0].error, c.error);
  // A failed purchase carries no transaction id, while purchased and deferred ones do.
  EXPECT_EQ(transactions[0].transactionId.empty(), c.state == BillingTransactionState::Failed);
  EXPECT_EQ(billing().IsProductPurchased(c.product), c.owned);
  // Only paid purchases wait to be finished; failed and deferred ones leave the list empty.
  EXPECT_EQ(billing().UnfinishedTransactions().size(), c.unfinished);
  const auto recorded = calls().CallsTo("billing", "BuyProduct");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].Arg("quantity"), "1");
}

// A paid consumable is never owned, though it still has to be finished. A deferred non-consumable
// already counts as owned while its payment is pending. In AlreadyOwned the purchase fails but
// ownership stays. A product the store rejects and one missing from the catalogue get the same
// error.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, BuyTest,
    ::testing::Values(BuyCase{"ConsumablePaid", nlohmann::json::object(), "thief_coins_small",
                              BillingTransactionState::Purchased, "", false, 1},
                      BuyCase{"NonConsumablePaid", nlohmann::json::object(), "thief_remove_ads",
                              BillingTransactionState::Purchased, "", true, 1},
                      BuyCase{"UserCancels",
                              {{"purchase", "cancel"}},
                              "thief_remove_ads",
                              BillingTransactionState::Failed,
                              "The user cancelled the purchase.",
                              false,
                              0},
                      BuyCase{"PaymentFails",
                              {{"purchase", "fail"}, {"purchaseError", "Card expired."}},
                              "thief_coins_small",
                              BillingTransactionState::Failed,
                              "Card expired.",
                              false,
                              0},
                      BuyCase{"Pending",
                              {{"purchase", "pending"}},
                              "thief_remove_ads",
                              BillingTransactionState::Deferred,
                              "",
                              true,
                              0},
                      BuyCase{"UnknownToTheStore",
                              {{"invalidProducts", {"thief_gems_small"}}},
                              "thief_gems_small",
                              BillingTransactionState::Failed,
                              "The product is not available in the store.",
                              false,
                              0},
                      BuyCase{"NotInTheCatalogue", nlohmann::json::object(), "thief_golden_car",
                              BillingTransactionState::Failed,
                              "The product is not available in the store.", false, 0},
                      BuyCase{"AlreadyOwned",
                              {{"owned", {"thief_unlock_vex"}}},
                              "thief_unlock_vex",
                              BillingTransactionState::Failed,
                              "The product is already owned.",
                              true,
                              0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BillingServiceTest, APaymentTheGameNeverHeardOfIsOfferedAgainUntilFinished) {
  billing().BuyProduct("thief_coins_small");
  // The answer takes about a second, so the restart comes first and this run never sees the
  // transaction. The store must have saved it by then.
  Simulate(0.2);  // the game goes before the answer
  Restart();
  billing().InitializeStore();
  Simulate(1.0);
  ASSERT_EQ(transactions.size(), 1u) << "offered again at the next initialization";
  // A copy, because Restart clears the vector it comes from.
  const BillingTransaction offered = transactions[0];
  EXPECT_EQ(offered.productId, "thief_coins_small");
  EXPECT_EQ(offered.state, BillingTransactionState::Purchased);

  Restart();
  billing().InitializeStore();
  Simulate(1.0);
  ASSERT_EQ(transactions.size(), 1u) << "and again while unfinished";
  EXPECT_EQ(transactions[0].transactionId, offered.transactionId) << "the same transaction";
  // Finishing is what stops the offers, and it has to be saved, since the next check runs in a new
  // engine.
  billing().FinishTransaction(offered.transactionId);

  Restart();
  billing().InitializeStore();
  Simulate(1.0);
  EXPECT_TRUE(transactions.empty()) << "a finished purchase is not offered again";
}

TEST_F(BillingServiceTest, APendingPaymentGoesThroughBeforeTheNextInitialization) {
  SetScript({{"billing", {{"purchase", "pending"}}}});
  billing().BuyProduct("thief_gems_small");
  // Initializing again offers paid but unfinished purchases, and a pending one must not be among
  // them. Exactly one transaction, the deferred one, may arrive.
  billing().InitializeStore();  // a retry in the same run: still waiting for approval
  Simulate(2.0);
  ASSERT_EQ(transactions.size(), 1u);
  EXPECT_EQ(transactions[0].state, BillingTransactionState::Deferred);
  // The new run stands for the time in which the payment is approved; the next initialization
  // reports it as purchased.
  Restart();
  billing().InitializeStore();
  Simulate(1.0);
  ASSERT_EQ(transactions.size(), 1u);
  EXPECT_EQ(transactions[0].state, BillingTransactionState::Purchased);
  EXPECT_EQ(transactions[0].productId, "thief_gems_small");
}

TEST_F(BillingServiceTest, ARestoreReturnsOwnedNonConsumablesWithTheirTransactionsOnly) {
  // One owned product of each kind: the levels can be restored, while the coins are consumable and
  // must be left out although the script lists them as owned.
  SetScript({{"billing", {{"owned", {"thief_unlock_all_levels", "thief_coins_large"}}}}});
  billing().BuyProduct("thief_remove_ads");
  billing().BuyProduct("thief_coins_small");
  Simulate(2.0);
  ASSERT_EQ(transactions.size(), 2u);
  billing().RestorePurchases();
  EXPECT_EQ(restoreAnswers, 0);
  Simulate(1.0);
  ASSERT_EQ(restoreAnswers, 1);
  EXPECT_TRUE(restoreError.empty());
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_EQ(restored[0].productId, "thief_remove_ads");
  // A product bought here comes back under its original transaction id; only the state changes to
  // Restored.
  EXPECT_EQ(restored[0].transactionId, transactions[0].transactionId);
  EXPECT_EQ(restored[0].state, BillingTransactionState::Restored);
  EXPECT_EQ(restored[1].productId, "thief_unlock_all_levels");

  SetScript({{"billing", {{"restoreError", "Sign in first."}}}});
  billing().RestorePurchases();
  Simulate(1.0);
  EXPECT_EQ(restoreError, "Sign in first.");
  // The callback overwrites the earlier list, so an empty one shows that the failed restore
  // returned nothing.
  EXPECT_TRUE(restored.empty());
}

TEST_F(BillingServiceTest, ADamagedStoreFileCountsAsNothingPaid) {
  billing().BuyProduct("thief_remove_ads");
  Simulate(2.0);
  // The path is read while the engine still runs, because engine() cannot be asked after
  // StopEngine.
  const std::filesystem::path file = engine().dataFolder() / BillingService::kStoreFile;
  // Stopping first keeps the running store from writing its own data over the damaged text.
  StopEngine();
  // JSON that breaks off after a comma. The temporary stream replaces the old content and is
  // closed at the end of the statement, before the next engine reads the file.
  std::ofstream(file) << "{\"Queue\": 7,";  // damaged on disk while the game was away
  Restart();
  // Checked before the initialization, so the damaged file must already count as empty when the
  // service is first asked.
  EXPECT_FALSE(billing().IsProductPurchased("thief_remove_ads"));
  billing().InitializeStore();
  Simulate(1.0);
  EXPECT_TRUE(transactions.empty());
  // Buying the same product again must succeed; a remembered purchase would be refused as already
  // owned.
  billing().BuyProduct("thief_remove_ads");
  Simulate(2.0);
  ASSERT_EQ(transactions.size(), 1u);
  EXPECT_EQ(transactions[0].state, BillingTransactionState::Purchased);
}

}  // namespace
}  // namespace Platform::Testing
