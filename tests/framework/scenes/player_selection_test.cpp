// The player selection: unlocking with coins, by level and by purchase, the arrows at the ends,
// the attribute bars, and leaving with the chosen player.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/save_system/brisk_save_system.h"
#include "framework/scenes/brisk_player_selection.h"
#include "framework/store/brisk_in_app_controller.h"
#include "scene_flow_fixture.h"

namespace MirelGames::Briskwork::Testing::SceneFlow {
namespace {

using Controllers::Brisk_PlayerSelection;
using Controllers::Brisk_SaveSystem;
using Controllers::PlayerData;
using Controllers::SaveData;
using Generic::Scenes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds one entry of the Players list. The model reference is the player's name plus "Model", the
// same id that Open gives the model object it creates, so a change to the suffix has to be made in
// both places.
Json Player(std::string_view name, std::string_view type, Json attributes, int price = 0,
            int levelRequired = 0, std::string_view currencyButton = {}) {
  Json player{{"PlayerName", std::string(name)},
              {"PlayerObject", RefTo(std::string(name) + "Model")},
              {"PlayerInfo", "How to get " + std::string(name)},
              {"Attributes", std::move(attributes)},
              {"PurchaseType", std::string(type)},
              {"VirtualItemPrice", price},
              {"LevelRequired", levelRequired}};
  // The key is left out when no button is named, because a reference to an empty id would match no
  // object of these scenes.
  if (!currencyButton.empty()) player["CurrencyButton"] = RefTo(currencyButton);
  return player;
}

// Scout is free; Rogue costs 500 coins (or a purchase); Ghost opens at level 5.
Json ThreePlayers() {
  // Scout fills all three bars that Open lays out, while Ghost carries only two values.
  return Json::array({Player("Scout", "None", {20, 75, 100}),
                      Player("Rogue", "VirtualOrCurrencyItem", {10, 10, 10}, 500, 0, "BuyRogue"),
                      Player("Ghost", "LevelBased", {50, 50}, 0, 5)});
}

// Each test first sets the save fields it cares about and then calls Open, because the screen
// derives its first view, such as the coin text and the locks, from the save while it opens.
class PlayerSelectionTest : public SceneFlowTest {
 protected:
  PlayerSelectionTest() {
    // Gives the screen's exits real files to load. Each scene holds a single marker object, since
    // the tests check at most which scene is active.
    for (const char* scene : {"LevelSelection", "GamePlay", "LoadingScreen"}) {
      WriteScene(scene, Json::array({Object(std::string(scene) + "Marker")}));
    }
    // The instance is static and would otherwise carry coins, level and unlocked players from one
    // test into the next within the same process.
    SaveData::Instance = std::make_unique<SaveData>();
  }

  // Writes a selection scene for the given players, loads it and runs one frame, so the checks see
  // the screen after that frame. Passing false for withController leaves the in-app controller
  // out, which the money purchase test needs.
  void Open(Json players = ThreePlayers(), bool withController = true) {
    Json models = Json::array();
    for (const Json& player : players) {
      models.push_back(Object(player["PlayerName"].get<std::string>() + "Model"));
    }
    Json fields{{"$type", "Brisk_PlayerSelection"},
                {"EnablePlayerInfo", true},
                {"Players", players},
                {"SelectionUI",
                 {{"PlayerName", RefTo("Name")},
                  {"PlayerInfoText", RefTo("InfoText")},
                  {"PlayerInfoObject", RefTo("Info")},
                  {"CoinsAmount", RefTo("Coins")},
                  {"PurchaseButton_Virtual", RefTo("BuyCoins")},
                  {"PurchaseAmount_Virtual", RefTo("Price")},
                  {"AtrributeFillBars", Json::array({RefTo("Bar0"), RefTo("Bar1"), RefTo("Bar2")})},
                  {"PlayLevel", RefTo("Play")},
                  {"NextPlayer", RefTo("Next")},
                  {"PreviousPlayer", RefTo("Previous")},
                  {"UnlockPlayers", RefTo("UnlockAll")}}}};
    // The buttons are 100 wide and start 110 apart, so none overlap: BuyCoins spans 10 to 110 and
    // BuyRogue starts at 120. The texts cover only 0 to 10 and the bars sit at height 600, so a
    // tap at the centre of a button hits nothing else.
    Json ui = Json::array({TextObject("Name", ""), TextObject("InfoText", ""), Object("Info"),
                           TextObject("Coins", ""), ButtonObject("BuyCoins", 10, 10),
                           TextObject("Price", ""), ButtonObject("BuyRogue", 120, 10),
                           ButtonObject("Play", 230, 10), ButtonObject("Next", 340, 10),
                           ButtonObject("Previous", 450, 10), ButtonObject("UnlockAll", 560, 10)});
    for (int bar = 0; bar < 3; ++bar) {
      // No fill amount is written, so a bar the screen never touches keeps the image's initial
      // 1.0. The mismatch test relies on that.
      ui.push_back(Object("Bar" + std::to_string(bar),
                          Json::array({RectAt(0, 600, 100, 10), {{"$type", "Image"}}})));
    }
    Json objects = Json::array({Object("Screen", Json::array({fields})), Canvas("UI", ui)});
    for (Json& model : models) objects.push_back(std::move(model));
    if (withController) {
      objects.push_back(Object("InApp", Json::array({{{"$type", "Brisk_InAppController"}}})));
    }
    WriteScene("PlayerSelection", objects);
    Load("PlayerSelection");
    Step();
  }
  Brisk_PlayerSelection& screen() { return Get<Brisk_PlayerSelection>("Screen"); }
  bool Interactable(std::string_view button) {
    return Get<Platform::Button>(button).IsInteractable();
  }
  float Bar(int index) { return Get<Platform::Image>("Bar" + std::to_string(index)).fillAmount(); }
  // Returns -1 when the object has no CanvasGroup, which keeps "never toggled" apart from
  // "hidden", where alpha is 0.
  float GroupAlpha(std::string_view name) {
    auto* group = FindObject(name)->GetComponent<Platform::CanvasGroup>();
    return group ? group->alpha : -1.0f;
  }
  // Swaps the in-memory save for a blank one before loading, so the values returned can only come
  // from storage. This replaces the object behind save(), so references taken earlier must not be
  // used afterwards; the tests call it last.
  SaveData Reloaded() {
    SaveData::Instance = std::make_unique<SaveData>();
    Brisk_SaveSystem::LoadProgress();
    return save();
  }
};

TEST_F(PlayerSelectionTest, OpensOnTheFirstPlayerWithItsBarsAndSizesTheSaveEntries) {
  save().Coins = 1234;
  Open();
  EXPECT_EQ(screen().currentPlayer, 0);
  EXPECT_EQ(TextOf("Name"), "Scout");
  EXPECT_EQ(TextOf("Coins"), "1234");
  EXPECT_TRUE(IsActive("ScoutModel"));
  EXPECT_FALSE(IsActive("RogueModel"));
  // Attributes are on a scale of 100, so Scout's 20, 75 and 100 become fills of 0.20, 0.75 and
  // 1.00.
  EXPECT_FLOAT_EQ(Bar(0), 0.20f);
  EXPECT_FLOAT_EQ(Bar(1), 0.75f);
  EXPECT_FLOAT_EQ(Bar(2), 1.00f);
  EXPECT_TRUE(Interactable("Play"));
  EXPECT_FALSE(IsActive("Info"));  // an open player needs no explanation
  EXPECT_FALSE(IsActive("BuyCoins"));
  EXPECT_EQ(settings().TotalPlayers, 3);
  EXPECT_THAT(save().PlayersData,
              ElementsAre(PlayerData(true), PlayerData(false), PlayerData(false)));
  // Nothing was bought here, so opening the screen alone must have stored the entries it added.
  EXPECT_THAT(Reloaded().PlayersData,
              ElementsAre(PlayerData(true), PlayerData(false), PlayerData(false)));
}

TEST_F(PlayerSelectionTest, ArrowsStopAtTheEnds) {
  Open();
  EXPECT_FALSE(Interactable("Previous"));
  EXPECT_TRUE(Interactable("Next"));
  // The method is called directly instead of tapping the arrow, so the third call below reaches it
  // even though the arrow is no longer interactable.
  screen().SelectNext();
  EXPECT_TRUE(Interactable("Previous"));
  EXPECT_TRUE(Interactable("Next"));
  EXPECT_TRUE(IsActive("RogueModel"));
  EXPECT_FALSE(IsActive("ScoutModel"));
  screen().SelectNext();
  EXPECT_TRUE(Interactable("Previous"));
  EXPECT_FALSE(Interactable("Next"));
  screen().SelectNext();  // a call past the end stays on the last player
  EXPECT_EQ(screen().currentPlayer, 2);
}

TEST_F(PlayerSelectionTest, SinglePlayerDisablesBothArrows) {
  // With one entry, index 0 is both the first and the last position, so both end rules apply at
  // once.
  Open(Json::array({Player("Scout", "None", {20, 75, 100})}));
  EXPECT_FALSE(Interactable("Previous"));
  EXPECT_FALSE(Interactable("Next"));
}

// One starting balance with the results expected after a tap on the coin button; the price is
// Rogue's 500 in each case.
struct CoinsCase {
  const char* name;
  int coins;
  int coinsAfter;
  bool unlocked;
  Platform::AlertDialog alert;
};

class PlayerCoinsTest : public PlayerSelectionTest,
                        public ::testing::WithParamInterface<CoinsCase> {};

TEST_P(PlayerCoinsTest, CoinPurchaseNeedsThePriceAndIsSaved) {
  const CoinsCase& c = GetParam();
  save().Coins = c.coins;
  Open();
  screen().SelectNext();  // Rogue, 500 coins
  EXPECT_TRUE(IsActive("BuyCoins"));
  EXPECT_EQ(TextOf("Price"), "500");
  EXPECT_TRUE(IsActive("Info"));
  EXPECT_EQ(TextOf("InfoText"), "How to get Rogue");
  EXPECT_FALSE(Interactable("Play"));
  Simulate(1.0);  // the first fade is over
  // This goes through the UI input, unlike the direct SelectNext call above, so it also proves
  // that the button is wired to the purchase.
  Tap("BuyCoins");

  EXPECT_THAT(Alerts(), ElementsAre(c.alert));
  EXPECT_EQ(save().Coins, c.coinsAfter);
  EXPECT_EQ(save().PlayersData.at(1).isUnlocked, c.unlocked);
  EXPECT_EQ(TextOf("Coins"), std::to_string(c.coinsAfter));
  EXPECT_EQ(Interactable("Play"), c.unlocked);
  EXPECT_EQ(IsActive("BuyCoins"), !c.unlocked);
  // Coins were set only in memory before Open, so the 499 expected in the failing case shows that
  // the balance is stored without a purchase too.
  const SaveData stored = Reloaded();
  EXPECT_EQ(stored.Coins, c.coinsAfter);
  EXPECT_EQ(stored.PlayersData.at(1).isUnlocked, c.unlocked);
}

// The two cases sit on either side of the price check: 499 is refused and left whole, while 500 is
// accepted and leaves 0. The names become part of the test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Coins, PlayerCoinsTest,
    ::testing::Values(
        CoinsCase{"OneShort",
                  499,
                  499,
                  false,
                  {"Purchase Failed", "You need 500 coins to buy this item.", "Ok"}},
        CoinsCase{"Exact", 500, 0, true, {"Player Unlocked", "You have unlocked Rogue.", "Ok"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerSelectionTest, OpenPlayerIsNeverChargedAgain) {
  // 1000 coins would pay for Rogue twice. After the first purchase 500 remain, still enough, so
  // only the unlocked state can stop the second charge, and that second call shows no alert
  // either.
  save().Coins = 1000;
  Open();
  screen().SelectNext();
  screen().PurchasePlayerVirtual();
  screen().PurchasePlayerVirtual();
  EXPECT_EQ(save().Coins, 500);
  EXPECT_EQ(Alerts().size(), 1u);
}

class PlayerLevelTest : public PlayerSelectionTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayerLevelTest, LevelBasedPlayerOpensAtItsRequiredLevel) {
  const int level = GetParam();
  // The level has to be in place before Open, like the coins in the other tests.
  save().Level = level;
  Open();
  screen().SelectNext();
  screen().SelectNext();  // Ghost, level 5
  const bool open = level >= 5;
  EXPECT_EQ(screen().IsPlayerUnlocked(), open);
  EXPECT_EQ(Interactable("Play"), open);
  EXPECT_EQ(IsActive("Info"), !open);
  EXPECT_FALSE(IsActive("BuyCoins"));  // no purchase for a level-based player
}

// One below, exactly at and one above Ghost's level 5, so a comparison that excluded the required
// level itself would fail at 5.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerLevelTest, ::testing::Values(4, 5, 6));

TEST_F(PlayerSelectionTest, MismatchedBarsAreReportedAndLeftAlone) {
  Open(Json::array({Player("Scout", "None", {20, 75})}));
  // Two attributes meet three bars. The message counts players from 1, so index 0 is reported as
  // "# 1", and the first bar stays at 1.0 instead of taking Scout's 0.20.
  EXPECT_EQ(Count("[Error] Quanitity of UI attribute fillbars and Player # 1 atrributes do not "
                  "match !"),
            1);
  EXPECT_FLOAT_EQ(Bar(0), 1.0f);
}

TEST_F(PlayerSelectionTest, PurchaseButtonsShowOnlyForTheShownPlayer) {
  Open();
  // A hidden purchase button has alpha 0 but keeps its object. The check needs both the controller
  // in the scene and a platform with in-app purchases, because otherwise no group is added and
  // GroupAlpha gives -1.
  EXPECT_FLOAT_EQ(GroupAlpha("BuyRogue"), 0.0f);
  EXPECT_FLOAT_EQ(GroupAlpha("UnlockAll"), 1.0f);
  screen().SelectNext();
  EXPECT_FLOAT_EQ(GroupAlpha("BuyRogue"), 1.0f);
  screen().SelectNext();
  EXPECT_FLOAT_EQ(GroupAlpha("BuyRogue"), 0.0f);
}

TEST_F(PlayerSelectionTest, MoneyPurchaseNeedsTheControllerAndUnlocksThePlayerThroughIt) {
  Open(ThreePlayers(), false);
  screen().SelectNext();
  // Without a controller the call only logs the error: no alert appears and Rogue stays locked.
  screen().PurchasePlayerCurrency();
  EXPECT_EQ(Count("[Error] Briskwork: Brisk_InAppController is not present in the scene or it is "
                  "disabled."),
            1);
  EXPECT_THAT(Alerts(), IsEmpty());
  EXPECT_FALSE(save().PlayersData.at(1).isUnlocked);

  // The purchase completed: the controller unlocks the shown player, saves and says so.
  engine().CreateObject("InApp").AddComponent<Controllers::Brisk_InAppController>();
  // The same call now succeeds although the controller was added after the screen opened, so it
  // must not be looked up only once at opening. The alert and the unlock are checked without
  // running a frame in between.
  screen().PurchasePlayerCurrency();
  EXPECT_THAT(Alerts(), ElementsAre(Platform::AlertDialog{"Purchase Successful",
                                                          "You have unlocked Rogue.", "Ok"}));
  EXPECT_TRUE(save().PlayersData.at(1).isUnlocked);
  EXPECT_FALSE(save().PlayersData.at(2).isUnlocked);
  EXPECT_TRUE(Reloaded().PlayersData.at(1).isUnlocked);
}

TEST_F(PlayerSelectionTest, NextLeavesOnceWithTheChosenPlayer) {
  Open();
  screen().SelectNext();
  screen().NextButton();
  // Leaving has already begun, so this second exit must not replace the GamePlay target set by the
  // first.
  screen().BackButton();
  // The game counts players from 1: Rogue is at index 1 of the list and is passed on as 2.
  EXPECT_EQ(game().CurrentPlayer, 2);
  EXPECT_EQ(game().SessionStartScene, Scenes::PlayerSelection);
  EXPECT_EQ(game().NextSceneToLoad, Scenes::GamePlay);
  // RunUntil also returns quietly when its time limit is reached, so the check after it is what
  // fails if the scene never changes.
  RunUntil([&] { return ActiveScene() == "LoadingScreen"; });
  EXPECT_EQ(ActiveScene(), "LoadingScreen");
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing::SceneFlow
