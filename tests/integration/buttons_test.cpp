// Every button of every shipped scene and panel, tapped as a player taps it in the game
// booted as the program boots, and where it leads: a scene (and the level then played), a
// panel or dialog shown or closed, or a named effect. A miswired button in a scene file fails
// here, and so does a button added to a scene without a row below.

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "framework/game_controller/brisk_game_controller.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "framework/scenes/brisk_player_selection.h"
#include "framework/settings/brisk_settings.h"
#include "game_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/service_call_log.h"
#include "platform/services/share_sheet.h"
#include "platform/services/url_opener.h"

namespace Thief::Testing {
namespace {

using MirelGames::Briskwork::Controllers::Brisk_GameController;
using MirelGames::Briskwork::Controllers::Brisk_PlayerSelection;
using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Controllers::SaveData;

// Where the player is when the button is tapped.
enum class At {
  MainMenu,
  ExitScreen,  // the main menu's exit question
  Settings,    // the settings panel opened from the main menu
  LevelSelection,
  PlayerSelection,
  SecondPlayer,  // the player selection showing the second thief
  Briefing,      // level 1 just started
  Playing,       // level 1 after the briefing
  Paused,
  Won,           // level 1's complete panel
  Lost,          // level 1's failed panel
  Revival,       // level 1's countdown ran out: the revival offer
  LastLevelWon,  // level 10's game-complete panel
};

enum class Leads {
  Scenes,     // through `target`'s scenes (comma-separated), then `level` is played (0: any)
  Shows,      // the object `target` is shown
  Closes,     // the object `target` is hidden, the game runs at normal speed
  Hidden,     // the button is not shown here (a switched-off mode, an unlocked player)
  Locked,     // the button is shown but takes no tap (a level not yet won)
  Objective,  // one objective of the level is done
  Revived,    // the countdown starts again from the level's revival time
  Video,      // a rewarded video plays
  OpensUrl,   // the platform opens `target` ("rate" or "more games": the settings' addresses)
  Shares,     // the share sheet opens
  Quits,      // the game quits
  Resets,     // the saved progress is back to a new player's
  Message,    // the log shows `target`, and nothing else changes
  Nothing,    // the same scene, nothing opened: a store button without a store in this build
};

struct ButtonCase {
  const char* name;
  const char* scene;   // the scene file holding the button
  const char* button;  // its path there
  At at;
  Leads leads;
  const char* target = "";
  int level = 0;
};

const ButtonCase kButtons[] = {
    // The main menu.
    {"MenuPlay", "MainMenu", "MenuCanvas/PlayButton", At::MainMenu, Leads::Scenes,
     "LevelSelection"},
    {"MenuSettings", "MainMenu", "MenuCanvas/SettingsButton", At::MainMenu, Leads::Shows,
     "SettingsPanel"},
    {"MenuExit", "MainMenu", "MenuCanvas/ExitButton", At::MainMenu, Leads::Shows, "ExitScreen"},
    {"MenuSurvival", "MainMenu", "MenuCanvas/SurvivalButton", At::MainMenu, Leads::Hidden},
    {"MenuSandbox", "MainMenu", "MenuCanvas/SandboxButton", At::MainMenu, Leads::Hidden},
    {"MenuRateUs", "MainMenu", "MenuCanvas/RateUsButton", At::MainMenu, Leads::OpensUrl, "rate"},
    {"MenuShare", "MainMenu", "MenuCanvas/ShareButton", At::MainMenu, Leads::Shares},
    {"MenuMoreGames", "MainMenu", "MenuCanvas/MoreGamesButton", At::MainMenu, Leads::OpensUrl,
     "more games"},
    {"MenuRemoveAds", "MainMenu", "MenuCanvas/RemoveAdsButton", At::MainMenu, Leads::Message,
     "Briskwork: Brisk_StoreManager is not present in the scene or it is disabled: "
     "OpenGameStore()"},
    {"MenuReset", "MainMenu", "MenuCanvas/ResetButton", At::MainMenu, Leads::Resets},
    {"ExitYes", "MainMenu", "MenuCanvas/ExitScreen/YesButton", At::ExitScreen, Leads::Quits},
    {"ExitNo", "MainMenu", "MenuCanvas/ExitScreen/NoButton", At::ExitScreen, Leads::Closes,
     "ExitScreen"},
    // The settings panel lives in the splash scene and stays for the whole game.
    {"SettingsSave", "SplashScreen", "SettingsCanvas/SettingsPanel/SaveButton", At::Settings,
     Leads::Closes, "SettingsPanel"},
    {"SettingsDiscard", "SplashScreen", "SettingsCanvas/SettingsPanel/DiscardButton", At::Settings,
     Leads::Closes, "SettingsPanel"},
    // The level selection: level 1 is open, level 2 can be unlocked with a video.
    {"Level1", "LevelSelection", "LevelCanvas/LevelsPanel/1", At::LevelSelection, Leads::Scenes,
     "PlayerSelection", 1},
    {"Level2", "LevelSelection", "LevelCanvas/LevelsPanel/2", At::LevelSelection, Leads::Video},
    {"Level3", "LevelSelection", "LevelCanvas/LevelsPanel/3", At::LevelSelection, Leads::Locked},
    {"Level4", "LevelSelection", "LevelCanvas/LevelsPanel/4", At::LevelSelection, Leads::Locked},
    {"Level5", "LevelSelection", "LevelCanvas/LevelsPanel/5", At::LevelSelection, Leads::Locked},
    {"Level6", "LevelSelection", "LevelCanvas/LevelsPanel/6", At::LevelSelection, Leads::Locked},
    {"Level7", "LevelSelection", "LevelCanvas/LevelsPanel/7", At::LevelSelection, Leads::Locked},
    {"Level8", "LevelSelection", "LevelCanvas/LevelsPanel/8", At::LevelSelection, Leads::Locked},
    {"Level9", "LevelSelection", "LevelCanvas/LevelsPanel/9", At::LevelSelection, Leads::Locked},
    {"Level10", "LevelSelection", "LevelCanvas/LevelsPanel/10", At::LevelSelection, Leads::Locked},
    {"LevelsBack", "LevelSelection", "LevelCanvas/BackButton", At::LevelSelection, Leads::Scenes,
     "MainMenu"},
    {"LevelsNext", "LevelSelection", "LevelCanvas/NextButton", At::LevelSelection, Leads::Scenes,
     "PlayerSelection", 1},
    {"LevelsUnlockAll", "LevelSelection", "LevelCanvas/UnlockAllButton", At::LevelSelection,
     Leads::Nothing},
    // The player selection.
    {"PlayerBuy", "PlayerSelection", "PlayerCanvas/BuyButton", At::PlayerSelection, Leads::Hidden},
    {"PlayerNext", "PlayerSelection", "PlayerCanvas/NextPlayerButton", At::PlayerSelection,
     Leads::Shows, "1"},
    {"PlayerPrevious", "PlayerSelection", "PlayerCanvas/PreviousButton", At::SecondPlayer,
     Leads::Shows, "0"},
    {"PlayerBack", "PlayerSelection", "PlayerCanvas/BackButton", At::PlayerSelection, Leads::Scenes,
     "LevelSelection"},
    {"PlayerPlay", "PlayerSelection", "PlayerCanvas/PlayButton", At::PlayerSelection, Leads::Scenes,
     "LoadingScreen,GamePlay", 1},
    {"PlayerUnlockAll", "PlayerSelection", "PlayerCanvas/UnlockAllButton", At::PlayerSelection,
     Leads::Nothing},
    // The level: its controls and each of its panels.
    {"Start", "GamePlay", "GamePlayCanvas/LevelBrief/StartButton", At::Briefing, Leads::Closes,
     "LevelBrief"},
    {"Pause", "GamePlay", "GamePlayCanvas/Controls/PauseButton", At::Playing, Leads::Shows,
     "PauseScreen"},
    {"Action", "GamePlay", "GamePlayCanvas/Controls/ActionButton", At::Playing, Leads::Objective},
    {"PausedResume", "GamePlay", "GamePlayCanvas/PauseScreen/ResumeButton", At::Paused,
     Leads::Closes, "PauseScreen"},
    {"PausedRetry", "GamePlay", "GamePlayCanvas/PauseScreen/RetryButton", At::Paused, Leads::Scenes,
     "LoadingScreen,GamePlay", 1},
    {"PausedMenu", "GamePlay", "GamePlayCanvas/PauseScreen/MenuButton", At::Paused, Leads::Scenes,
     "LoadingScreen,MainMenu"},
    {"WonNext", "GamePlay", "GamePlayCanvas/LevelComplete/NextButton", At::Won, Leads::Scenes,
     "LoadingScreen,GamePlay", 2},
    {"WonRetry", "GamePlay", "GamePlayCanvas/LevelComplete/RetryButton", At::Won, Leads::Scenes,
     "LoadingScreen,GamePlay", 1},
    {"LostRetry", "GamePlay", "GamePlayCanvas/LevelFailed/RetryButton", At::Lost, Leads::Scenes,
     "LoadingScreen,GamePlay", 1},
    {"LostMenu", "GamePlay", "GamePlayCanvas/LevelFailed/MenuButton", At::Lost, Leads::Scenes,
     "LoadingScreen,MainMenu"},
    {"GameCompleteMenu", "GamePlay", "GamePlayCanvas/GameComplete/MenuButton", At::LastLevelWon,
     Leads::Scenes, "LoadingScreen,MainMenu", 10},
    {"RevivalWatch", "GamePlay", "GamePlayCanvas/RevivalPanel/WatchVideoButton", At::Revival,
     Leads::Revived},
    {"RevivalDecline", "GamePlay", "GamePlayCanvas/RevivalPanel/DeclineButton", At::Revival,
     Leads::Shows, "LevelFailed"},
    // The weapon toggle waits for the iron rod, and the code panel for a code found; the corner
    // shop has neither.
    {"WeaponOff", "GamePlay", "GamePlayCanvas/Controls/WeaponOff", At::Playing, Leads::Hidden},
    {"WeaponOn", "GamePlay", "GamePlayCanvas/Controls/WeaponOn", At::Playing, Leads::Hidden},
    {"CodePanelClose", "GamePlay", "GamePlayCanvas/CodePanel/CloseButton", At::Playing,
     Leads::Hidden},
};

void PrintTo(const ButtonCase& c, std::ostream* out) {
  *out << c.scene << ": " << c.button;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1) {
    parts.push_back(text.substr(from, comma - from));
  }
  parts.push_back(text.substr(from));
  return parts;
}

class ButtonTest : public GameFixture, public ::testing::WithParamInterface<ButtonCase> {
 protected:
  bool Active(const std::string& name) {
    Platform::GameObject* object = engine().Find(name);
    return object && object->activeInHierarchy();
  }
  // The screen is the player's once an ad that opened with it has closed itself.
  void WaitForAds() {
    for (int frame = 0; frame < 1200 && Platform::MobileAds::Instance().ShowingAd(); ++frame) {
      engine().Frame();
    }
    ASSERT_FALSE(Platform::MobileAds::Instance().ShowingAd());
  }
  Brisk_GameController& Controller() {
    return *engine().FindWithTag("GameController")->GetComponent<Brisk_GameController>();
  }
  void CompleteLevel() {
    GameManager& game = GameManager::Instance();
    while (game.Objectives > 0) game.ObjectiveComplete();
    Simulate(4.0);  // the win delay and the panel
  }

  // Plays from the splash to where the case starts, through the game's own buttons.
  void GoTo(At at) {
    Boot();
    ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
    WaitForAds();
    if (at == At::MainMenu) return;
    if (at == At::ExitScreen) {
      ASSERT_TRUE(Tap("MenuCanvas/ExitButton"));
      return;
    }
    if (at == At::Settings) {
      ASSERT_TRUE(Tap("MenuCanvas/SettingsButton"));
      return;
    }
    ASSERT_TRUE(Tap("MenuCanvas/PlayButton"));
    ASSERT_TRUE(WaitForScene("LevelSelection"));
    WaitForAds();
    if (at == At::LevelSelection) return;
    if (at == At::LastLevelWon) {
      // A returning player who has reached the last level and has it selected.
      SaveData::Instance->Level = 10;
      GameManager::Instance().CurrentLevel = 10;
      ASSERT_TRUE(Tap("LevelCanvas/NextButton"));
    } else {
      ASSERT_TRUE(Tap("LevelCanvas/LevelsPanel/1"));
    }
    ASSERT_TRUE(WaitForScene("PlayerSelection"));
    WaitForAds();
    if (at == At::PlayerSelection) return;
    if (at == At::SecondPlayer) {
      ASSERT_TRUE(Tap("PlayerCanvas/NextPlayerButton"));
      return;
    }
    ASSERT_TRUE(Tap("PlayerCanvas/PlayButton"));
    ASSERT_TRUE(WaitForScene("GamePlay", 30.0));
    WaitForAds();
    ASSERT_TRUE(Active("LevelBrief"));
    if (at == At::Briefing) return;
    ASSERT_TRUE(Tap("GamePlayCanvas/LevelBrief/StartButton"));
    if (at == At::Playing) return;
    if (at == At::Paused) {
      ASSERT_TRUE(Tap("GamePlayCanvas/Controls/PauseButton"));
      WaitForAds();
      return;
    }
    if (at == At::Revival) {
      Brisk_GameController& controller = Controller();
      while (controller.LevelTime > 0) Simulate(1.0);
      Simulate(0.5);
      ASSERT_TRUE(Active("RevivalPanel"));
      return;
    }
    if (at == At::Lost) {
      GameManager::Instance().GameLoose(0);
      Simulate(3.0);
      WaitForAds();
      ASSERT_TRUE(Active("LevelFailed"));
      return;
    }
    CompleteLevel();
    WaitForAds();
    ASSERT_TRUE(Active(at == At::LastLevelWon ? "GameComplete" : "LevelComplete"));
  }

  std::set<std::string> ShownObjects() {
    std::set<std::string> shown;
    for (Platform::Scene* scene : engine().LoadedScenes()) {
      for (Platform::GameObject* object : scene->objects()) {
        if (object->activeInHierarchy()) shown.insert(object->name);
      }
    }
    return shown;
  }
};

TEST_P(ButtonTest, LeadsWhereItShould) {
  const ButtonCase& c = GetParam();
  GoTo(c.at);
  if (HasFatalFailure()) return;
  if (c.leads == Leads::Hidden || c.leads == Leads::Locked) {
    EXPECT_EQ(FindButton(c.button) != nullptr, c.leads == Leads::Locked) << c.button;
    EXPECT_FALSE(Tap(c.button, 0.5)) << c.button << " can be tapped";
    return;
  }
  Platform::UrlOpener::ClearOpenedAddresses();
  Platform::ShareSheet::Reset();
  GameManager& game = GameManager::Instance();
  const std::string scene = ActiveScene();
  const int objectives = game.Objectives;
  const std::size_t rewarded =
      engine().System<Platform::ServiceCallLog>().CallsTo("admob", "Show").size();
  const std::set<std::string> shownBefore = ShownObjects();
  if (c.leads == Leads::Resets) {
    SaveData::Instance->Level = 3;
    SaveData::Instance->Coins = 500;
  }

  ASSERT_TRUE(Tap(c.button)) << c.button << " can't be tapped";
  switch (c.leads) {
    case Leads::Scenes:
      for (const std::string& next : Split(c.target)) {
        ASSERT_TRUE(WaitForScene(next, 30.0)) << "never reached " << next;
      }
      if (c.level > 0) {
        EXPECT_EQ(game.CurrentLevel, c.level);
      }
      break;
    case Leads::Shows:
      Simulate(3.0);
      if (ActiveScene() == "PlayerSelection") {
        const auto* selection = engine().FindObjectsOfType<Brisk_PlayerSelection>().front();
        EXPECT_EQ(std::to_string(selection->currentPlayer), c.target);
      } else {
        EXPECT_TRUE(Active(c.target)) << c.target << " is not shown";
      }
      EXPECT_EQ(ActiveScene(), scene);
      break;
    case Leads::Closes:
      Simulate(1.0);
      EXPECT_FALSE(Active(c.target)) << c.target << " is still shown";
      EXPECT_EQ(Platform::Time::timeScale(), BriskSettings::GetDefaultTimeScale());
      EXPECT_EQ(ActiveScene(), scene);
      break;
    case Leads::Objective:
      EXPECT_EQ(game.Objectives, objectives - 1);
      break;
    case Leads::Revived: {
      Simulate(8.0);  // the video plays to its end and closes
      Brisk_GameController& controller = Controller();
      const int revival = controller.revivalminutetime * 60 + controller.revivalSecondtime;
      EXPECT_GT(controller.LevelTime, revival - 10);
      EXPECT_LE(controller.LevelTime, revival);
      EXPECT_FALSE(Active("RevivalPanel"));
      break;
    }
    case Leads::Video: {
      Simulate(1.0);
      const auto shows = engine().System<Platform::ServiceCallLog>().CallsTo("admob", "Show");
      ASSERT_EQ(shows.size(), rewarded + 1);
      EXPECT_EQ(shows.back().Arg("format"), "rewarded");
      break;
    }
    case Leads::OpensUrl: {
      const std::string address = std::string(c.target) == "rate"
                                      ? BriskSettings::GetRateUsURL()
                                      : BriskSettings::GetMoreGamesURL();
      ASSERT_FALSE(address.empty());
      EXPECT_THAT(Platform::UrlOpener::OpenedAddresses(), ::testing::ElementsAre(address));
      break;
    }
    case Leads::Shares:
      ASSERT_EQ(Platform::ShareSheet::SharedContents().size(), 1u);
      EXPECT_EQ(Platform::ShareSheet::SharedContents()[0].address, BriskSettings::GetRateUsURL());
      break;
    case Leads::Quits:
      EXPECT_TRUE(engine().quitRequested());
      break;
    case Leads::Resets: {
      EXPECT_EQ(SaveData::Instance->Level, 1);
      EXPECT_EQ(SaveData::Instance->Coins, 0);
      SaveData::Instance = std::make_unique<SaveData>();
      Brisk_SaveSystem::LoadProgress();
      EXPECT_EQ(SaveData::Instance->Level, 1) << "the file holds the fresh progress";
      break;
    }
    case Leads::Message:
      EXPECT_TRUE(log_.Contains(c.target));
      [[fallthrough]];
    case Leads::Nothing:
      Simulate(2.0);
      EXPECT_EQ(ActiveScene(), scene);
      EXPECT_EQ(ShownObjects(), shownBefore);
      EXPECT_EQ(engine().System<Platform::ServiceCallLog>().CallsTo("admob", "Show").size(),
                rewarded);
      break;
    case Leads::Hidden:
    case Leads::Locked:
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ButtonTest, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.name); });

// Every button in the shipped scene files has its row above.
TEST(ShippedButtonsTest, EveryButtonHasItsCase) {
  std::set<std::string> listed;
  for (const ButtonCase& c : kButtons) listed.insert(std::string(c.scene) + ":" + c.button);
  std::set<std::string> shipped;
  std::function<void(const nlohmann::json&, const std::string&, const std::string&)> walk =
      [&](const nlohmann::json& node, const std::string& scene, const std::string& path) {
        if (node.is_array()) {
          for (const auto& item : node) walk(item, scene, path);
          return;
        }
        if (!node.is_object()) return;
        std::string here = path;
        if (node.contains("name") && node["name"].is_string()) {
          here = path.empty() ? node["name"].get<std::string>()
                              : path + "/" + node["name"].get<std::string>();
        }
        for (const auto& component : node.value("components", nlohmann::json::array())) {
          if (component.value("$type", "") == "Button") shipped.insert(scene + ":" + here);
        }
        for (const auto& [key, value] : node.items()) {
          if (key != "components") walk(value, scene, here);
        }
      };
  const std::filesystem::path scenes = std::filesystem::path(THIEF_ASSETS_DIR) / "Scenes";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scenes)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    const auto json = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << entry.path();
    const std::string name =
        std::filesystem::relative(entry.path(), scenes).replace_extension().generic_string();
    walk(json, name, "");
  }
  EXPECT_FALSE(shipped.empty());
  for (const std::string& button : shipped) {
    EXPECT_TRUE(listed.contains(button)) << button << " has no case";
  }
  for (const std::string& button : listed) {
    EXPECT_TRUE(shipped.contains(button)) << button << " is not in the scene files";
  }
}

}  // namespace
}  // namespace Thief::Testing
