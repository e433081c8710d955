// The store in the game as the program boots it: the main menu's Store button opens the panel,
// its entries are tapped as a player taps them, the billing service and the native dialogs
// answer as the services script says, and what the player ends with is read from the save
// file. A purchase interrupted by the end of the game is granted at the next start, once.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "framework/store/brisk_store_manager.h"
#include "game_fixture.h"
#include "platform/core/game_object.h"
#include "platform/services/billing_service.h"
#include "platform/services/dialog_stack.h"
#include "platform/services/native_dialog.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"
#include "platform/ui/text.h"

namespace Thief::Testing {
namespace {

using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::Brisk_StoreManager;
using MirelGames::Briskwork::Controllers::SaveData;

// Drives the booted game from the outside and compares what it leaves behind: dialogs, billing
// calls and the save file. OpenStore stages a script and balances and notes how many alerts exist,
// so that NewDialogs and NewTitles see only what the tested taps cause. Saved reloads the file
// into SaveData::Instance, so it replaces the state the running game uses and drops whatever was
// not saved; read in-memory values before calling it. Tests that cut a purchase short call Restart
// and Boot again, and judge the next start by the same helpers.
class StoreTest : public GameFixture {
 protected:
  // Boots with the script, goes to the main menu with `coins` and `gems`, and opens the store.
  void OpenStore(const nlohmann::json& script, int coins = 0, int gems = 0) {
    // Set before Boot, so that a scripted start failure such as initializeError is already in
    // place when the game initialises billing.
    engine().System<Platform::ServiceProfile>().Set(script);
    Boot();
    ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
    TakeDailyReward();  // a first start offers the day's reward
    Simulate(6.0);  // the app-open ad of the first start closes itself
    // Assigned rather than added, and after the daily reward, so the starting balance is exact
    // whatever the reward gave.
    SaveData::Instance->Coins = coins;
    SaveData::Instance->Gems = gems;
    // Puts the balances in the file too: a case that changes nothing, such as a cancelled
    // purchase, still expects to read them back through Saved.
    ASSERT_TRUE(Brisk_SaveSystem::SaveProgress());
    ASSERT_TRUE(Tap("MenuCanvas/StoreButton"));
    ASSERT_TRUE(Shown("StorePanel"));
    // Taken last, so alerts from the start and the menu do not count as the store's.
    dialogsBefore_ = Platform::NativeDialog::ShownAlerts().size();
  }
  // A missing object and one hidden by an inactive parent both count as not shown.
  bool Shown(const std::string& name) {
    Platform::GameObject* object = engine().Find(name);
    return object && object->activeInHierarchy();
  }
  std::vector<Platform::AlertDialog> NewDialogs() const {
    const auto& all = Platform::NativeDialog::ShownAlerts();
    // With 2 alerts before and 5 now, the last 3 are returned. The min keeps the start within the
    // list if it is ever shorter than the noted count, giving an empty result instead of an
    // iterator past the end.
    return {all.begin() + static_cast<long>(std::min(dialogsBefore_, all.size())), all.end()};
  }
  std::vector<std::string> NewTitles() const {
    std::vector<std::string> titles;
    for (const auto& dialog : NewDialogs()) titles.push_back(dialog.title);
    return titles;
  }
  // The save file as the next start reads it.
  SaveData Saved() {
    // Starts from a new object, so a value that never reached the file cannot pass as saved
    // because it was still in memory.
    SaveData::Instance = std::make_unique<SaveData>();
    Brisk_SaveSystem::LoadProgress();
    return *SaveData::Instance;
  }
  std::size_t Calls(const char* name) {
    return engine().System<Platform::ServiceCallLog>().CallsTo("billing", name).size();
  }
  Platform::DialogStack& dialogs() { return engine().System<Platform::DialogStack>(); }

  // Stays 0 in tests that do not go through OpenStore; there NewDialogs would return every
  // recorded alert.
  std::size_t dialogsBefore_ = 0;
};

// One table row, filled by position. The neighbouring int fields would accept swapped values
// without a compile error, so keep the order when adding a field or a row.
struct StoreCase {
  const char* name;
  const char* entry;  // the store entry tapped
  // Becomes the "billing" part of the services script; an empty object leaves the simulated store
  // at its defaults, where purchases succeed.
  nlohmann::json billing;
  int coins = 0;
  int gems = 0;
  // Compared as a whole list, so an extra or repeated dialog fails the case as much as a missing
  // one.
  std::vector<std::string> dialogs;  // titles, in order
  int coinsAfter = 0;
  int gemsAfter = 0;
  // 0 when the billing service is never asked to buy: an item paid in coins or gems, an unknown
  // product, or a store that did not start.
  int buys = 0;              // BuyProduct calls
  // Items paid in coins or gems also leave this at 0, since they have no store transaction.
  int grantedPurchases = 0;  // transaction ids in the save
};

// The parameter belongs to this subclass, so the TEST_F tests on StoreTest each run once, without
// a table row.
class StoreTableTest : public StoreTest, public ::testing::WithParamInterface<StoreCase> {};

// Checks the dialogs, loader and calls of the running game first and the save last, because Saved
// swaps out the live SaveData.
TEST_P(StoreTableTest, TheEntryEndsAsTheStoreAnswers) {
  const StoreCase& c = GetParam();
  OpenStore({{"billing", c.billing}}, c.coins, c.gems);
  // An ASSERT inside OpenStore leaves only that helper; without this check the test would go on
  // with a store that never opened.
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Tap(c.entry)) << c.entry;
  Simulate(6.0);  // the store's answer and the scripted user's answers to every dialog
  EXPECT_EQ(NewTitles(), c.dialogs);
  // These scripts have no "dialogs" part, so the simulated user answers by default and nothing may
  // stay open.
  EXPECT_TRUE(dialogs().OpenDialogs().empty());
  EXPECT_FALSE(Shown("Loader")) << "the loader never stays after the answer";
  EXPECT_EQ(Calls("BuyProduct"), static_cast<std::size_t>(c.buys));
  const SaveData saved = Saved();
  EXPECT_EQ(saved.Coins, c.coinsAfter);
  EXPECT_EQ(saved.Gems, c.gemsAfter);
  EXPECT_EQ(saved.PurchasedTransactions.size(), static_cast<std::size_t>(c.grantedPurchases));
  // A cancelled purchase has one BuyProduct but no FinishTransaction; finishing it would close a
  // purchase the player never received.
  EXPECT_EQ(Calls("FinishTransaction"), static_cast<std::size_t>(c.grantedPurchases))
      << "only a granted purchase is finished";
}

// An explicit empty object, because a default-constructed json value is null.
const nlohmann::json kWorks = nlohmann::json::object();

// Expected balances follow from the entries: Pocket Money adds 1000 coins (10 to 1010), Bag of
// Gems 50 gems (3 to 53), Gem Pouch takes 500 coins for 5 gems (600 and 1 to 100 and 6), Coin
// Stack takes 10 gems for 1000 coins. TooFewCoins starts at 499, one below the price. "Failed to
// Purchase" belongs to a store that never started, "Purchase Failed" to a purchase that was
// refused. Row names become test names, so they must be unique and without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Entries, StoreTableTest,
    ::testing::Values(
        StoreCase{"CoinPackBought",
                  "Pocket Money",
                  kWorks,
                  10,
                  0,
                  {"Purchase Successful"},
                  1010,
                  0,
                  1,
                  1},
        StoreCase{
            "GemPackBought", "Bag of Gems", kWorks, 0, 3, {"Purchase Successful"}, 0, 53, 1, 1},
        StoreCase{"UserCancels",
                  "Pocket Money",
                  {{"purchase", "cancel"}},
                  10,
                  0,
                  {"Purchase Failed"},
                  10,
                  0,
                  1,
                  0},
        StoreCase{"PaymentFails",
                  "Heist Fund",
                  {{"purchase", "fail"}},
                  0,
                  0,
                  {"Purchase Failed"},
                  0,
                  0,
                  1,
                  0},
        StoreCase{"PaymentPending",
                  "Pocket Money",
                  {{"purchase", "pending"}},
                  0,
                  0,
                  {"Purchase Pending"},
                  0,
                  0,
                  1,
                  0},
        StoreCase{"ProductUnknownToTheStore",
                  "Heist Fund",
                  {{"invalidProducts", {"thief_coins_large"}}},
                  0,
                  0,
                  {"Purchase Failed"},
                  0,
                  0,
                  0,
                  0},
        StoreCase{"StoreUnreachable",
                  "Pocket Money",
                  {{"initializeError", "No network."}},
                  0,
                  0,
                  {"Failed to Purchase"},
                  0,
                  0,
                  0,
                  0},
        StoreCase{"NoStoreOnTheDevice",
                  "Pocket Money",
                  {{"available", false}},
                  0,
                  0,
                  {"Failed to Purchase"},
                  0,
                  0,
                  0,
                  0},
        StoreCase{"GemsForCoins",
                  "Gem Pouch",
                  kWorks,
                  600,
                  1,
                  {"Confirm your purchase", "Item Purchased"},
                  100,
                  6,
                  0,
                  0},
        StoreCase{"CoinsForGems",
                  "Coin Stack",
                  kWorks,
                  0,
                  10,
                  {"Confirm your purchase", "Item Purchased"},
                  1000,
                  0,
                  0,
                  0},
        StoreCase{"TooFewCoins", "Gem Pouch", kWorks, 499, 0, {"Uhh Ohh !"}, 499, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers the same question three times: cancelled, confirmed with too few coins, and confirmed
// with exactly the price.
TEST_F(StoreTest, AVirtualItemIsPaidOnlyAfterTheConfirmation) {
  // The "wait" user answers nothing, so each dialog stays up until the test presses a button.
  OpenStore({{"dialogs", {{"user", "wait"}}}}, 600, 0);
  ASSERT_TRUE(Tap("Gem Pouch"));
  Simulate(3.0);
  // Three seconds on, the question is still the only dialog: nothing was decided without the
  // player.
  ASSERT_EQ(NewTitles(), std::vector<std::string>{"Confirm your purchase"});
  EXPECT_EQ(NewDialogs()[0].message, "Do you want to buy Gem Pouch for 500 Coins?");
  EXPECT_EQ(SaveData::Instance->Coins, 600) << "nothing is paid while the question is up";

  ASSERT_TRUE(Tap(std::string(Platform::DialogStack::ButtonName("Cancel"))));
  EXPECT_EQ(SaveData::Instance->Coins, 600);
  EXPECT_EQ(SaveData::Instance->Gems, 0);

  ASSERT_TRUE(Tap("Gem Pouch"));
  // The balance drops while the question is up: confirming must not give the gems for free.
  SaveData::Instance->Coins = 100;
  // The balance must be checked again at this moment: 600 coins were enough when the question
  // opened, but only 100 are left against a price of 500.
  ASSERT_TRUE(Tap(std::string(Platform::DialogStack::ButtonName("Purchase"))));
  EXPECT_EQ(NewTitles().back(), "Uhh Ohh !");
  EXPECT_EQ(SaveData::Instance->Coins, 100);
  EXPECT_EQ(SaveData::Instance->Gems, 0);
  // The refusal needs an answer too, or it would still be open when the entry is tapped again.
  ASSERT_TRUE(dialogs().Press("Ok"));

  // Exactly the price, to show that an equal balance is enough: 500 - 500 = 0.
  SaveData::Instance->Coins = 500;
  ASSERT_TRUE(Tap("Gem Pouch"));
  ASSERT_TRUE(Tap(std::string(Platform::DialogStack::ButtonName("Purchase"))));
  EXPECT_EQ(NewDialogs().back().title, "Item Purchased");
  EXPECT_EQ(NewDialogs().back().message,
            "Gem Pouch has been purchased and 5 Gems have been to your inventory.");
  EXPECT_EQ(SaveData::Instance->Coins, 0) << "down to zero, never below";
  // Read from the file, which shows that the purchase saved itself; the test has not called
  // SaveProgress since OpenStore.
  EXPECT_EQ(Saved().Gems, 5);
}

// The store's queue file, to stage what a kill would leave behind.
nlohmann::json ReadStore(const std::filesystem::path& file) {
  std::ifstream in(file);
  // With exceptions off, a missing or malformed file gives a discarded value instead of a throw,
  // which the caller's is_object check catches.
  return nlohmann::json::parse(in, nullptr, false);
}

// Covers two cut-off points of one purchase: before the grant, where the next start must add the
// 1000 coins, and between the save and the finish, where the next start must add nothing.
TEST_F(StoreTest, APurchaseCutOffByTheEndOfTheGameIsGrantedOnceAtTheNextStart) {
  // The answer would come after the game has gone.
  OpenStore({{"billing", {{"purchaseLatency", 60.0}}}}, 0, 0);
  ASSERT_TRUE(Tap("Pocket Money"));
  Simulate(1.0);
  // Shows the purchase had reached billing before the restart; otherwise a lost tap would look
  // like a lost grant.
  ASSERT_EQ(Calls("BuyProduct"), 1u);
  Restart();  // paid, never granted

  // Replaces the script so that the 60-second latency does not hold back the answer in this start
  // as well.
  engine().System<Platform::ServiceProfile>().Set(nlohmann::json::object());
  Boot();
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();  // a first start offers the day's reward
  Simulate(3.0);
  EXPECT_EQ(Calls("FinishTransaction"), 1u);
  SaveData saved = Saved();
  EXPECT_EQ(saved.Coins, 1000) << "the paid pack is granted at the next start";
  ASSERT_EQ(saved.PurchasedTransactions.size(), 1u);
  // Reused in the staged queue below, so the store offers an id that the save already lists as
  // granted.
  const std::string transaction = saved.PurchasedTransactions[0];

  // Killed after the save but before the store heard the purchase was finished: the store
  // offers it once more.
  const std::filesystem::path storeFile = dataFolder_ / Platform::BillingService::kStoreFile;
  nlohmann::json store = ReadStore(storeFile);
  ASSERT_TRUE(store.is_object());
  // The queue is kept as JSON text inside the JSON file, hence the dump of the array before it is
  // assigned. "pending" is false, so the purchase counts as paid.
  store["Queue"] = nlohmann::json::array({{{"transactionId", transaction},
                                           {"productId", "thief_coins_small"},
                                           {"pending", false}}})
                       .dump();
  // Restart comes before the write, so the ending game cannot overwrite the staged queue, and Boot
  // after it, so the new start reads it.
  Restart();
  // The temporary stream closes at the end of this statement, which puts the whole text in the
  // file before Boot.
  std::ofstream(storeFile) << store.dump();
  Boot();
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();  // a first start offers the day's reward
  Simulate(3.0);
  EXPECT_EQ(Calls("FinishTransaction"), 1u) << "finished without a second grant";
  // A second grant of the same transaction would make this 2000.
  EXPECT_EQ(Saved().Coins, 1000);

  // A restore never grants a consumable.
  ASSERT_TRUE(Tap("MenuCanvas/StoreButton"));
  ASSERT_TRUE(Tap("StoreCanvas/StorePanel/Window/RestoreButton"));
  Simulate(3.0);
  EXPECT_EQ(Saved().Coins, 1000);
  // Unchanged coins alone would also fit a button that did nothing; the log line shows that the
  // restore ran and found nothing to give.
  EXPECT_TRUE(log_.Contains("Briskwork: Total restored products: 0"));
}

// Goes through three starts: the purchase stays pending in the first, is granted in the second,
// and must not be granted again in the third.
TEST_F(StoreTest, APendingPurchaseGoesThroughWhileTheGameIsAwayAndIsGrantedNextStart) {
  OpenStore({{"billing", {{"purchase", "pending"}}}}, 0, 0);
  ASSERT_TRUE(Tap("Bag of Gems"));
  Simulate(4.0);
  // A pending payment may still fall through, so no gems are given yet.
  EXPECT_EQ(Saved().Gems, 0);
  Restart();
  Boot();
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();  // a first start offers the day's reward
  Simulate(3.0);
  EXPECT_EQ(Saved().Gems, 50);
  Restart();
  Boot();
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();  // a first start offers the day's reward
  Simulate(3.0);
  // 100 here would mean that the third start granted the purchase again.
  EXPECT_EQ(Saved().Gems, 50) << "granted once";
}

// The script owns one product of each kind, so a single restore shows both the grant of the
// non-consumable and the skipping of the coin pack.
TEST_F(StoreTest, ARestoreGrantsOwnedNonConsumablesOnlyAndNeverTwice) {
  OpenStore({{"billing", {{"owned", {"thief_remove_ads", "thief_coins_small"}}}}}, 0, 0);
  // Makes sure that the flag seen later comes from the restore and was not set from the start.
  ASSERT_FALSE(SaveData::Instance->RemoveAds);
  ASSERT_TRUE(Tap("StoreCanvas/StorePanel/Window/RestoreButton"));
  Simulate(4.0);
  EXPECT_EQ(NewTitles(), std::vector<std::string>{"Purchase Successful"});
  SaveData saved = Saved();
  EXPECT_TRUE(saved.RemoveAds);
  EXPECT_EQ(saved.Coins, 0) << "a consumable is never restored";
  // The restored product is recorded under an id made from its product id, so it is listed like a
  // bought one and a repeat can be recognised.
  EXPECT_EQ(saved.PurchasedTransactions, std::vector<std::string>{"owned-thief_remove_ads"});

  // Saved has just replaced the live data with the file's, so this second restore is judged by
  // what was really stored.
  ASSERT_TRUE(Tap("StoreCanvas/StorePanel/Window/RestoreButton"));
  Simulate(4.0);
  // NewTitles counts from OpenStore, so the first restore's title is still in the list; only the
  // second entry is new.
  EXPECT_EQ(NewTitles(), (std::vector<std::string>{"Purchase Successful", "Restore Purchases"}))
      << "the second restore finds nothing new and says so";
  EXPECT_EQ(Saved().PurchasedTransactions.size(), 1u);
}

TEST_F(StoreTest, TheStartLogsTheFetchedCatalogueAndTheIdsTheStoreDoesNotKnow) {
  // One id is made unknown, so the log should split the catalogue into 6 fetched and 1 invalid,
  // each list numbered from 0.
  OpenStore({{"billing", {{"invalidProducts", {"thief_coins_large"}}}}});
  for (const char* line :
       {"Briskwork: Initializing Billing products.", "Briskwork: Billing initialized successfully.",
        "Briskwork: Total products fetched: 6", "Briskwork: Below are the available products:",
        "Briskwork: [0]: thief_remove_ads (No Ads, USD 2.99)",
        "Briskwork: Total invalid products: 1",
        "Briskwork: Here are the invalid product ids:", "Briskwork: [0]: thief_coins_large"}) {
    EXPECT_TRUE(log_.Contains(line)) << line;
  }
  // Entries show the store's prices once it has answered.
  ASSERT_TRUE(FindButton("Pocket Money"));
  bool priced = false;
  for (const Platform::Text* text : engine().FindObjectsOfType<Platform::Text>()) {
    priced = priced || text->text == "USD 0.99";
  }
  EXPECT_TRUE(priced);
}

// Does not use OpenStore, because the thief is sold on the player selection screen. The grant must
// find the right thief in a later start, where that screen was never opened.
TEST_F(StoreTest, AThiefBoughtJustBeforeTheGameEndedIsUnlockedAtTheNextStart) {
  engine().System<Platform::ServiceProfile>().Set({{"billing", {{"purchaseLatency", 60.0}}}});
  Boot();
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();  // a first start offers the day's reward
  ASSERT_TRUE(Tap("MenuCanvas/PlayButton"));
  ASSERT_TRUE(WaitForScene("LevelSelection"));
  ASSERT_TRUE(Tap("LevelCanvas/LevelsPanel/1"));
  ASSERT_TRUE(WaitForScene("PlayerSelection"));
  // Moves on from the first thief to the second, which is why index 1 is checked in the save.
  ASSERT_TRUE(Tap("PlayerCanvas/NextPlayerButton"));
  ASSERT_TRUE(Tap("PlayerCanvas/BuyMoneyButton"));
  Simulate(1.0);
  // The request is out, but with a latency of 60 seconds its answer cannot arrive in the one
  // second simulated.
  ASSERT_EQ(Calls("BuyProduct"), 1u);
  Restart();

  Boot();
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();  // a first start offers the day's reward
  Simulate(3.0);
  const SaveData saved = Saved();
  // Must hold before the entries at 1 and 2 are read.
  ASSERT_EQ(saved.PlayersData.size(), 3u);
  EXPECT_TRUE(saved.PlayersData[1].isUnlocked);
  // The next thief stays locked: the purchase unlocks the one bought, not everything.
  EXPECT_FALSE(saved.PlayersData[2].isUnlocked);
  EXPECT_EQ(Calls("FinishTransaction"), 1u);
  EXPECT_EQ(Platform::NativeDialog::ShownAlerts().back().message, "You have unlocked Vex.");
}

TEST_F(StoreTest, AMissingEntryTemplateIsLoggedAndItsEntriesSkipped) {
  engine().System<Platform::ServiceProfile>().Set(nlohmann::json::object());
  Boot();
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();  // a first start offers the day's reward
  Platform::Ref<Brisk_StoreManager> store = Brisk_StoreManager::Instance;
  ASSERT_TRUE(store);
  // Changed before the store is opened, so the entries are built with the missing template.
  store->VirtualButtonPrefab = "Prefabs/Store/NoSuchEntry";
  ASSERT_TRUE(Tap("MenuCanvas/StoreButton"));
  EXPECT_TRUE(Shown("StorePanel"));
  EXPECT_TRUE(
      log_.Contains("Briskwork: Store entry template \"Prefabs/Store/NoSuchEntry\" is "
                    "missing; the entry is skipped."));
  // Only the entries paid in coins or gems use this template; one bad path must not empty the rest
  // of the store.
  EXPECT_TRUE(store->VirtualButtons.empty());
  EXPECT_EQ(store->CurrencyButtons.size(), 3u) << "the packs are still offered";
  EXPECT_NE(FindButton("Pocket Money"), nullptr);
}

}  // namespace
}  // namespace Thief::Testing
