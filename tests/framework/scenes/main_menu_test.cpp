// The main menu: which buttons show per platform and stage, one scene change however often a
// mode button is pressed, sharing, rating, the store, exit and the reset of the progress.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/save_system/brisk_save_system.h"
#include "framework/scenes/brisk_main_menu.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/url_opener.h"
#include "scene_flow_fixture.h"

namespace MirelGames::Briskwork::Testing::SceneFlow {
namespace {

using Controllers::Brisk_MainMenu;
using Controllers::Brisk_SaveSystem;
using Controllers::SaveData;
using Generic::GameMode;
using Generic::Scenes;
using Shared::Platforms;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the store panel, which the menu finds by its type name. Added in code and never
// registered, so the store's own type can join the registry later.
class Brisk_StoreManager : public Platform::Component {
  COMPONENT(Brisk_StoreManager, Platform::Component)

 public:
  // Holds arguments rather than a count, so a test sees both how often the store was opened and
  // with what value.
  std::vector<bool> opened;  // the StopTime argument of each OpenStore
  void OpenStore(bool StopTime) { opened.push_back(StopTime); }
};
void Brisk_StoreManager::Reflect(Platform::TypeBuilder<Brisk_StoreManager>& type) {
  // The menu finds the operation by this string, so it has to match the name the menu uses.
  type.Operation("OpenStore", &Brisk_StoreManager::OpenStore);
}

class MainMenuTest : public SceneFlowTest {
 protected:
  MainMenuTest() {
    // Targets for the mode buttons. LoadingScreen is a bare marker here and does not load anything
    // onwards.
    for (const char* scene : {"LevelSelection", "GamePlay", "LoadingScreen"}) {
      WriteScene(scene, Json::array({Object(std::string(scene) + "Marker")}));
    }
    // The addresses differ, so a test can tell which platform's page was opened.
    settings().RateUs_Google = "https://play.example/rate";
    settings().RateUs_Amazon = "https://amazon.example/rate";
    settings().MoreGames_Google = "https://play.example/developer";
  }

  // The menu scene; `menu` adds fields to the Brisk_MainMenu entry.
  void WriteMenu(Json menu = Json::object()) {
    Json fields{{"$type", "Brisk_MainMenu"},
                {"EnableLevelsMode", true},
                {"EnableSurvivalMode", true},
                {"EnableSandboxMode", false},
                {"LevelsModeScene", "LevelSelection"},
                {"MainMenuUI",
                 {{"LevelsButton", RefTo("Levels")},
                  {"SurvivalButton", RefTo("Survival")},
                  {"SandboxButton", RefTo("Sandbox")},
                  {"ExitScreen", RefTo("Exit")},
                  {"RateUs", RefTo("RateUs")},
                  {"Share", RefTo("Share")},
                  {"MoreGames", RefTo("MoreGames")},
                  {"Reset", RefTo("Reset")},
                  {"RemoveAds", RefTo("RemoveAds")}}}};
    // Replaces whole top-level entries: a test passing its own MainMenuUI would lose all the
    // references above and not just the ones it names.
    fields.update(menu);
    // "Levels" is the one button wired to the menu, for the test that taps it. The tests press the
    // others by calling the menu's methods.
    Json objects = Json::array(
        {Object("Menu", Json::array({fields})),
         Object("InApp", Json::array({{{"$type", "Brisk_InAppController"}}})),
         Canvas("UI",
                Json::array(
                    {ButtonObject("Levels", 10, 10,
                                  Json::array({Call("Menu", "Brisk_MainMenu", "PlayLevelsMode")})),
                     ButtonObject("Survival", 120, 10), ButtonObject("Sandbox", 230, 10),
                     Object("Exit"), ButtonObject("RateUs", 340, 10),
                     ButtonObject("Share", 450, 10), ButtonObject("MoreGames", 560, 10),
                     ButtonObject("Reset", 670, 10), ButtonObject("RemoveAds", 780, 10)}))});
    WriteScene("MainMenu", objects);
  }
  Brisk_MainMenu& menu() { return Get<Brisk_MainMenu>("Menu"); }
  // The object must exist, as it is used unchecked. The result may still be null when it has no
  // group, and it is looked up anew per call because a scene reload replaces the objects.
  Platform::CanvasGroup* GroupOf(std::string_view name) {
    return FindObject(name)->GetComponent<Platform::CanvasGroup>();
  }
};

TEST_F(MainMenuTest, PressingAModeButtonTwiceStartsOneSceneChange) {
  WriteMenu();
  Load("MainMenu");
  Step();
  std::vector<std::string> loads;
  // Subscribed after the menu has loaded, so its own load is not in the list.
  Platform::Subscription counting = Platform::SceneManager::Current().sceneLoaded.Subscribe(
      [&](Platform::Scene& scene) { loads.push_back(scene.name()); });
  Simulate(1.0);  // the first fade is over: the button takes taps
  Tap("Levels");
  // The tap has already started the change. A second press, even of another mode, must be ignored
  // entirely: the mode checked below is still LevelMode, not SurvivalMode.
  menu().PlayLevelsMode();
  menu().PlaySurvivalMode();
  RunUntil([&] { return ActiveScene() == "LevelSelection"; });
  // Leaves time for a second change to arrive, which would add an entry to the list.
  Simulate(2.0);
  EXPECT_THAT(loads, ElementsAre("LevelSelection"));
  EXPECT_EQ(game().CurrentGameMode, GameMode::LevelMode);
  EXPECT_EQ(game().SessionStartScene, Scenes::MainMenu);
}

struct ModeCase {
  const char* name;
  // The menu method that stands for the pressed button.
  void (Brisk_MainMenu::*press)();
  bool loadingScreen;
  GameMode mode;
  // The scene active right after the press, which is the loading screen when the mode goes through
  // it.
  const char* loaded;
};

class MainMenuModeTest : public MainMenuTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MainMenuModeTest, EachModeGoesToItsSceneOrThroughTheLoadingScreen) {
  const ModeCase& c = GetParam();
  // Removes the fade, so the press changes the scene within the call.
  settings().FadeTransition = false;
  WriteMenu(Json{{"EnableLoadingScreen", c.loadingScreen}, {"SurvivalModeScene", "GamePlay"}});
  Load("MainMenu");
  Step();
  // A value that no case would set. If it is still there afterwards, the press did not touch the
  // field.
  game().NextSceneToLoad = Scenes::SplashScreen;
  (menu().*c.press)();  // outside a frame: the scene changes at once
  EXPECT_EQ(ActiveScene(), c.loaded);
  EXPECT_EQ(game().CurrentGameMode, c.mode);
  // Going through the loading screen has to leave the real target behind for that screen to read.
  // A direct change needs no such note and leaves the field alone.
  EXPECT_EQ(game().NextSceneToLoad, c.loadingScreen ? Scenes::GamePlay : Scenes::SplashScreen);
}

// The two survival cases differ in `loadingScreen` alone, which shows that the flag sends the same
// button either to GamePlay or to LoadingScreen.
INSTANTIATE_TEST_SUITE_P(Modes, MainMenuModeTest,
                         ::testing::Values(ModeCase{"Levels", &Brisk_MainMenu::PlayLevelsMode,
                                                    false, GameMode::LevelMode, "LevelSelection"},
                                           ModeCase{"Survival", &Brisk_MainMenu::PlaySurvivalMode,
                                                    false, GameMode::SurvivalMode, "GamePlay"},
                                           ModeCase{"SurvivalThroughLoading",
                                                    &Brisk_MainMenu::PlaySurvivalMode, true,
                                                    GameMode::SurvivalMode, "LoadingScreen"},
                                           ModeCase{"Sandbox", &Brisk_MainMenu::PlaySandboxMode,
                                                    false, GameMode::SandboxMode, "GamePlay"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ButtonsCase {
  const char* name;
  Platforms platform;
  bool ads;
  Settings::Stage stage;
  // Whether each of these buttons should be active once the menu has loaded.
  bool rateUs, share, moreGames, reset;
};

class MainMenuButtonsTest : public MainMenuTest,
                            public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(MainMenuButtonsTest, ButtonsShowByPlatformAdsAndStage) {
  const ButtonsCase& c = GetParam();
  // The settings must be in place before the load, since the menu decides on its buttons while it
  // starts. No frame is stepped before the checks.
  settings().Platform = c.platform;
  settings().EnableAdvertisements = c.ads;
  settings().ProjectStage = c.stage;
  WriteMenu();
  Load("MainMenu");
  EXPECT_EQ(IsActive("RateUs"), c.rateUs);
  EXPECT_EQ(IsActive("Share"), c.share);
  EXPECT_EQ(IsActive("MoreGames"), c.moreGames);
  EXPECT_EQ(IsActive("Reset"), c.reset);
  // The mode buttons follow the menu's own Enable fields and not the platform: sandbox is disabled
  // in WriteMenu(). The exit screen is closed until asked for.
  EXPECT_TRUE(IsActive("Levels"));
  EXPECT_TRUE(IsActive("Survival"));
  EXPECT_FALSE(IsActive("Sandbox"));
  EXPECT_FALSE(IsActive("Exit"));
  EXPECT_EQ(game().OnGameInitialized.Count(), 0u);  // the menu left it once it ran
}

// The first case is the base. The second drops ads and loses more games; the last is a production
// build and loses the reset button, which must not reach players.
INSTANTIATE_TEST_SUITE_P(
    Platforms, MainMenuButtonsTest,
    ::testing::Values(ButtonsCase{"GoogleWithAds", Platforms::Google, true,
                                  Settings::Stage::TESTING, true, true, true, true},
                      ButtonsCase{"GoogleWithoutAds", Platforms::Google, false,
                                  Settings::Stage::TESTING, true, true, false, true},
                      // UDP hides more games even with ads on.
                      ButtonsCase{"UdpWithAds", Platforms::UDP, true, Settings::Stage::TESTING,
                                  false, false, false, true},
                      ButtonsCase{"AppleProduction", Platforms::Apple, true,
                                  Settings::Stage::PRODUCTION, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RateCase {
  const char* name;
  Platforms platform;
  // The full list of addresses expected, so an empty one also checks that no page was opened.
  std::vector<std::string> opened;
  int reviews;
};

class MainMenuRateTest : public MainMenuTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(MainMenuRateTest, RateGameOpensTheStorePageAsksForAReviewOrDoesNothing) {
  const RateCase& c = GetParam();
  settings().Platform = c.platform;
  WriteMenu();
  Load("MainMenu");
  menu().RateGame();
  // Both outcomes are checked in all cases: Apple asks for a review and opens no page, Google and
  // Amazon do the reverse, and UDP does neither.
  EXPECT_EQ(Platform::UrlOpener::OpenedAddresses(), c.opened);
  EXPECT_EQ(Platform::ReviewPrompt::RequestCount(), c.reviews);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, MainMenuRateTest,
    ::testing::Values(RateCase{"Google", Platforms::Google, {"https://play.example/rate"}, 0},
                      RateCase{"Amazon", Platforms::Amazon, {"https://amazon.example/rate"}, 0},
                      RateCase{"Apple", Platforms::Apple, {}, 1},
                      RateCase{"Udp", Platforms::UDP, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShareCase {
  const char* name;
  Platform::ShareResult result;
  // Whether the thank-you alert should appear.
  bool thanked;
};

class MainMenuShareTest : public MainMenuTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(MainMenuShareTest, SharingThanksOnlyWhenTheSheetSaysItWasShared) {
  const ShareCase& c = GetParam();
  // The project name becomes the first line of the shared message.
  settings().ProjectData_Google.ProjectName = "Heist Nights";
  // Scripted before sharing, because the sheet gives this answer in a later frame.
  Platform::ShareSheet::SetScriptedResult(c.result);
  WriteMenu();
  Load("MainMenu");
  menu().ShareGame();
  // The content goes to the sheet whatever the answer will be, so this holds for all three
  // results.
  EXPECT_THAT(
      Platform::ShareSheet::SharedContents(),
      ElementsAre(Platform::SharedContent{"Heist Nights\n Get this game now , It is awesome !",
                                          "https://play.example/rate"}));
  EXPECT_THAT(Alerts(), IsEmpty());  // the answer comes later
  Step();
  if (c.thanked) {
    EXPECT_THAT(Alerts(), ElementsAre(Platform::AlertDialog{
                              "Share Successfull", "Thank you for sharing our game.", "Ok"}));
  } else {
    EXPECT_THAT(Alerts(), IsEmpty());
  }
}

// Unknown is treated like Cancelled: without a clear confirmation the player is not thanked.
INSTANTIATE_TEST_SUITE_P(
    Results, MainMenuShareTest,
    ::testing::Values(ShareCase{"Shared", Platform::ShareResult::Shared, true},
                      ShareCase{"Cancelled", Platform::ShareResult::Cancelled, false},
                      ShareCase{"Unknown", Platform::ShareResult::Unknown, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, StoreOpensWithoutStoppingTimeOrIsReportedMissing) {
  WriteMenu();
  Load("MainMenu");
  menu().OpenGameStore();
  EXPECT_EQ(Count("[Info] Briskwork: Brisk_StoreManager is not present in the scene or it is "
                  "disabled: OpenGameStore()"),
            1);

  // Added after the menu has started, so the menu must look for the store at the time of the call
  // and not keep an earlier result.
  auto& store = engine().CreateObject("Store").AddComponent<Brisk_StoreManager>();
  menu().OpenGameStore();
  // The recorded value is the StopTime argument: opening the store from the menu must not stop the
  // game's time.
  EXPECT_THAT(store.opened, ElementsAre(false));

  // A disabled store counts as missing. The message is logged a second time and the list of
  // openings does not grow.
  store.SetEnabled(false);
  menu().OpenGameStore();
  EXPECT_EQ(Count("[Info] Briskwork: Brisk_StoreManager is not present in the scene or it is "
                  "disabled: OpenGameStore()"),
            2);
  EXPECT_THAT(store.opened, ElementsAre(false));
}

TEST_F(MainMenuTest, ExitScreenMoreGamesAndQuit) {
  WriteMenu();
  Load("MainMenu");
  menu().OpenExitScreen();
  EXPECT_TRUE(IsActive("Exit"));
  menu().CloseExitScreen();
  EXPECT_FALSE(IsActive("Exit"));
  menu().OpenMoreGames();
  EXPECT_THAT(Platform::UrlOpener::OpenedAddresses(),
              ElementsAre("https://play.example/developer"));
  // Checked first, so that the request seen below is known to come from ExitGame().
  EXPECT_FALSE(engine().quitRequested());
  menu().ExitGame();
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(MainMenuTest, RemoveAdsButtonShowsUntilAdsAreRemoved) {
  WriteMenu();
  Load("MainMenu");
  ASSERT_NE(GroupOf("RemoveAds"), nullptr);
  EXPECT_FLOAT_EQ(GroupOf("RemoveAds")->alpha, 1.0f);
  EXPECT_TRUE(GroupOf("RemoveAds")->blocksRaycasts);
  // Hides the button on the menu that is already open, without a reload.
  menu().RemoveAdsPurchased();
  EXPECT_FLOAT_EQ(GroupOf("RemoveAds")->alpha, 0.0f);
  EXPECT_FALSE(GroupOf("RemoveAds")->interactable);
  EXPECT_FALSE(GroupOf("RemoveAds")->blocksRaycasts);

  // Bought earlier: hidden from the start.
  save().RemoveAds = true;
  // The menu has to be left and entered again, as a new menu reads the purchase when it starts.
  // Without fades both loads can follow each other directly.
  settings().FadeTransition = false;
  Load("LevelSelection");
  Load("MainMenu");
  EXPECT_FLOAT_EQ(GroupOf("RemoveAds")->alpha, 0.0f);
}

TEST_F(MainMenuTest, AdsShowOnEntryAndTheSpotlightHidesWhenTheMenuGoes) {
  // Must exist before the menu loads, because the entry ads are requested during the load.
  FakeMediationCore core;
  settings().EnableAdvertisements = true;
  settings().EnableCrossPromo = true;
  // The interstitial is governed by this list: the menu's placement and its network show up in the
  // first recorded call.
  settings().AdPlacement = {
      Settings::AdPlacements(true, Shared::PlacementNames::MainMenu, Shared::Networks::ADMOB)};
  settings().FadeTransition = false;
  WriteMenu();
  Load("MainMenu");
  // ElementsAre also fixes the order and allows no further calls.
  EXPECT_THAT(core.calls, ElementsAre("ShowInterstitial MainMenu ADMOB 0", "ShowSpotlightAd",
                                      "ShowBanner 0", "HideMRECBanner"));
  // Drops the entry calls, so the next check sees just what leaving the menu does.
  core.calls.clear();
  Load("LevelSelection");
  EXPECT_THAT(core.calls, ElementsAre("HideSpotlightAd"));
}

TEST_F(MainMenuTest, PrivacyButtonReopensTheConsentFormEvenBeforeTheNetworksStart) {
  WriteMenu();
  Load("MainMenu");
  menu().PrivacyDialogue();  // no mediation core: reported, nothing else
  EXPECT_TRUE(log_.Contains("Instance Not Available !"));
  FakeMediationCore core;
  // The consent form has to open although the core is not initialized, since consent may be what
  // the networks are waiting for.
  core.initialized = false;
  menu().PrivacyDialogue();
  EXPECT_THAT(core.calls, ElementsAre("ShowConsentDialogue"));
}

TEST_F(MainMenuTest, ResetGameStartsAFreshSaveFile) {
  WriteMenu();
  Load("MainMenu");
  // Values unlike those of a fresh save, written to the file so that the reset has something to
  // remove there as well.
  save().Coins = 50;
  save().Level = 4;
  Brisk_SaveSystem::SaveProgress();
  menu().ResetGame();
  // The progress in memory is replaced at once, without a reload.
  EXPECT_EQ(save(), SaveData());
  SaveData::Instance = std::make_unique<SaveData>();
  // Reads the file into another fresh instance. Had the reset changed memory alone, the 50 coins
  // and level 4 saved above would come back here.
  Brisk_SaveSystem::LoadProgress();
  EXPECT_EQ(save().Coins, 0);
  EXPECT_EQ(save().Level, 1);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing::SceneFlow
