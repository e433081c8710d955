// Every button of every shipped scene and panel, tapped as a player taps it in the game
// booted as the program boots, and where it leads: a scene (and the level then played), a
// panel or dialog shown or closed, or a named effect. A miswired button in a scene file fails
// here, and so does a button added to a scene without a row below.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "framework/daily_rewards/daily_reward_system.h"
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
#include "platform/services/native_dialog.h"
#include "platform/services/service_call_log.h"
#include "platform/services/share_sheet.h"
#include "platform/services/url_opener.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_input.h"

namespace Thief::Testing {
namespace {

using MirelGames::Briskwork::Controllers::Brisk_GameController;
using MirelGames::Briskwork::Controllers::Brisk_PlayerSelection;
using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::DailyRewardSystem;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Controllers::SaveData;

// Where the player is when the button is tapped.
enum class At {
  // GoTo turns each place into real taps from the splash onwards. A new value needs its own branch
  // there, because a place that no branch picks out is taken for a won level: the walk runs to its
  // end, completes level 1 and looks for LevelComplete.
  MainMenu,     // today's daily reward taken and its panel closed
  DailyReward,  // a first start's main menu, the daily reward panel up
  RewardTaken,  // the daily reward just claimed, its panel still up
  NoInternet,   // both time services were down at the start: the check-internet panel
  ExitScreen,   // the main menu's exit question
  Settings,     // the settings panel opened from the main menu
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
  Store,         // the store panel opened from the main menu
};

// What the test expects after the tap; each value also decides how `target` is read. For Scenes it
// is a list of scenes, for Shows and Closes an object name, for Pays a number of coins and for
// Buys a product id. Hidden and Locked are settled before any tap, the others in the switch of
// ButtonTest.
enum class Leads {
  Scenes,       // through `target`'s scenes (comma-separated), then `level` is played (0: any)
  Shows,        // the object `target` is shown
  Closes,       // the object `target` is hidden, the game runs at normal speed
  Hidden,       // the button is not shown here (a switched-off mode, an unlocked player)
  Locked,       // the button is shown but takes no tap (a level not yet won)
  Objective,    // one objective of the level is done
  Revived,      // the countdown starts again from the level's revival time
  Video,        // a rewarded video plays
  OpensUrl,     // the platform opens `target` ("rate" or "more games": the settings' addresses)
  Shares,       // the share sheet opens
  Quits,        // the game quits
  Resets,       // the saved progress is back to a new player's
  Message,      // the log shows `target`, and nothing else changes
  Pays,         // the daily reward of day 1 is paid: `target` coins, saved, the countdown shown
  Consent,      // the consent form opens again
  TimeFetched,  // the check-internet panel goes and the daily rewards have the time
  Nothing,      // the same scene, nothing opened
  Buys,         // the billing service sells the product `target`; the game grants and keeps it
  Dialog,       // a native dialog titled `target` tells the player why nothing else happens
};

// One row of the table, made of plain literals so that rows can leave out `target` and `level`.
// `name` becomes the last part of the test's name, so it has to be unique in the table and hold
// only letters, digits and underscores, as GoogleTest requires.
struct ButtonCase {
  const char* name;
  const char* scene;   // the scene file holding the button
  // The object names from the scene's root down, joined with slashes. It serves both as the name
  // to tap and, joined to `scene`, as the key that ShippedButtonsTest compares with the scene
  // files, so it must be the full path and not just the last name.
  const char* button;  // its path there
  At at;
  Leads leads;
  const char* target = "";
  int level = 0;
};

// `scene` doesn't steer the walk; `at` does. That is why a settings button can be listed under
// SplashScreen and yet be tapped over the main menu. The same button may have several rows for
// different places: PlayerBuy expects it hidden for the first thief, PlayerBuyTooFewCoins expects
// a dialog for the second.
const ButtonCase kButtons[] = {
    // The main menu.
    {"MenuPlay", "MainMenu", "MenuCanvas/PlayButton", At::MainMenu, Leads::Scenes,
     "LevelSelection"},
    {"MenuSettings", "MainMenu", "MenuCanvas/SettingsButton", At::MainMenu, Leads::Shows,
     "SettingsPanel"},
    {"MenuExit", "MainMenu", "MenuCanvas/ExitButton", At::MainMenu, Leads::Shows, "ExitScreen"},
    {"MenuSurvival", "MainMenu", "MenuCanvas/SurvivalButton", At::MainMenu, Leads::Scenes,
     "GamePlay"},
    {"MenuSandbox", "MainMenu", "MenuCanvas/SandboxButton", At::MainMenu, Leads::Scenes,
     "GamePlay"},
    {"MenuRateUs", "MainMenu", "MenuCanvas/RateUsButton", At::MainMenu, Leads::Shows,
     "RatingPanel"},
    {"MenuDailyReward", "MainMenu", "MenuCanvas/DailyRewardButton", At::MainMenu, Leads::Shows,
     "TimerText"},
    {"MenuShare", "MainMenu", "MenuCanvas/ShareButton", At::MainMenu, Leads::Shares},
    {"MenuMoreGames", "MainMenu", "MenuCanvas/MoreGamesButton", At::MainMenu, Leads::OpensUrl,
     "more games"},
    {"MenuRemoveAds", "MainMenu", "MenuCanvas/RemoveAdsButton", At::MainMenu, Leads::Buys,
     "thief_remove_ads"},
    {"MenuStore", "MainMenu", "MenuCanvas/StoreButton", At::MainMenu, Leads::Shows, "StorePanel"},
    {"MenuReset", "MainMenu", "MenuCanvas/ResetButton", At::MainMenu, Leads::Resets},
    {"ExitYes", "MainMenu", "MenuCanvas/ExitScreen/YesButton", At::ExitScreen, Leads::Quits},
    {"ExitNo", "MainMenu", "MenuCanvas/ExitScreen/NoButton", At::ExitScreen, Leads::Closes,
     "ExitScreen"},
    // The settings panel lives in the splash scene and stays for the whole game.
    {"SettingsSave", "SplashScreen", "SettingsCanvas/SettingsPanel/SaveButton", At::Settings,
     Leads::Closes, "SettingsPanel"},
    {"SettingsDiscard", "SplashScreen", "SettingsCanvas/SettingsPanel/DiscardButton", At::Settings,
     Leads::Closes, "SettingsPanel"},
    {"SettingsPrivacy", "SplashScreen", "SettingsCanvas/SettingsPanel/PrivacyButton", At::Settings,
     Leads::Consent},
    // The daily rewards live in the splash scene too.
    {"DailyClaim", "SplashScreen", "DRS/RewardPanel/Window/ClaimRewardButton", At::DailyReward,
     Leads::Pays, "100"},
    {"DailyClose", "SplashScreen", "DRS/RewardPanel/Window/CloseRewardsButton", At::RewardTaken,
     Leads::Closes, "RewardPanel"},
    {"DailyRetry", "SplashScreen", "DRS/CheckInternetPanel/RetryButton", At::NoInternet,
     Leads::TimeFetched},
    {"DailyInternetClose", "SplashScreen", "DRS/CheckInternetPanel/CloseInternetButton",
     At::NoInternet, Leads::Closes, "CheckInternetPanel"},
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
     Leads::Buys, "thief_unlock_all_levels"},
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
     Leads::Buys, "thief_unlock_all_players"},
    // The second thief is bought with coins (a new player has too few) or with money.
    {"PlayerBuyTooFewCoins", "PlayerSelection", "PlayerCanvas/BuyButton", At::SecondPlayer,
     Leads::Dialog, "Purchase Failed"},
    {"PlayerBuyMoneyFirst", "PlayerSelection", "PlayerCanvas/BuyMoneyButton", At::PlayerSelection,
     Leads::Hidden},
    {"PlayerBuyMoney", "PlayerSelection", "PlayerCanvas/BuyMoneyButton", At::SecondPlayer,
     Leads::Buys, "thief_unlock_vex"},
    // The store panel lives in the splash scene and stays for the whole game.
    {"StoreClose", "SplashScreen", "StoreCanvas/StorePanel/Window/CloseButton", At::Store,
     Leads::Closes, "StorePanel"},
    {"StoreRestoreNothing", "SplashScreen", "StoreCanvas/StorePanel/Window/RestoreButton",
     At::Store, Leads::Dialog, "Restore Purchases"},
    // The level: its controls and each of its panels.
    {"Start", "GamePlay", "GamePlayCanvas/LevelBrief/Box/StartButton", At::Briefing, Leads::Closes,
     "LevelBrief"},
    {"Pause", "GamePlay", "GamePlayCanvas/Controls/PauseButton", At::Playing, Leads::Shows,
     "PauseScreen"},
    {"HudSettings", "GamePlay", "GamePlayCanvas/Controls/SettingsButton", At::Playing, Leads::Shows,
     "SettingsPanel"},
    {"PausedSettings", "GamePlay", "GamePlayCanvas/PauseScreen/Box/SettingsButton", At::Paused,
     Leads::Shows, "SettingsPanel"},
    // The corner shop is a mission to play: its level hides the Steal button.
    {"Action", "GamePlay", "GamePlayCanvas/Controls/ActionButton", At::Playing, Leads::Hidden},
    {"PausedResume", "GamePlay", "GamePlayCanvas/PauseScreen/Box/ResumeButton", At::Paused,
     Leads::Closes, "PauseScreen"},
    {"PausedRetry", "GamePlay", "GamePlayCanvas/PauseScreen/Box/RetryButton", At::Paused,
     Leads::Scenes, "LoadingScreen,GamePlay", 1},
    {"PausedMenu", "GamePlay", "GamePlayCanvas/PauseScreen/Box/MenuButton", At::Paused,
     Leads::Scenes, "LoadingScreen,MainMenu"},
    {"WonNext", "GamePlay", "GamePlayCanvas/LevelComplete/Box/NextButton", At::Won, Leads::Scenes,
     "LoadingScreen,GamePlay", 2},
    {"WonRetry", "GamePlay", "GamePlayCanvas/LevelComplete/Box/RetryButton", At::Won, Leads::Scenes,
     "LoadingScreen,GamePlay", 1},
    {"WonMenu", "GamePlay", "GamePlayCanvas/LevelComplete/Box/MenuButton", At::Won, Leads::Scenes,
     "LoadingScreen,MainMenu"},
    {"LostRetry", "GamePlay", "GamePlayCanvas/LevelFailed/Box/RetryButton", At::Lost, Leads::Scenes,
     "LoadingScreen,GamePlay", 1},
    {"LostMenu", "GamePlay", "GamePlayCanvas/LevelFailed/Box/MenuButton", At::Lost, Leads::Scenes,
     "LoadingScreen,MainMenu"},
    {"GameCompleteMenu", "GamePlay", "GamePlayCanvas/GameComplete/Box/MenuButton", At::LastLevelWon,
     Leads::Scenes, "LoadingScreen,MainMenu", 10},
    {"RevivalWatch", "GamePlay", "GamePlayCanvas/RevivalPanel/Box/WatchVideoButton", At::Revival,
     Leads::Revived},
    {"RevivalDecline", "GamePlay", "GamePlayCanvas/RevivalPanel/Box/DeclineButton", At::Revival,
     Leads::Shows, "LevelFailed"},
    // The weapon toggle waits for the iron rod, and the code panel for a code found; the corner
    // shop has neither.
    {"WeaponOff", "GamePlay", "GamePlayCanvas/Controls/WeaponOff", At::Playing, Leads::Hidden},
    {"WeaponOn", "GamePlay", "GamePlayCanvas/Controls/WeaponOn", At::Playing, Leads::Hidden},
    {"Hit", "GamePlay", "GamePlayCanvas/Controls/HitButton", At::Playing, Leads::Hidden},
    {"CodePanelClose", "GamePlay", "GamePlayCanvas/CodePanel/CloseButton", At::Playing,
     Leads::Hidden},
    // The car buttons wait for a car in focus and for driving; they are played through in
    // tests/playthrough/suburban_garage_playthrough_test.cpp.
    {"SitInCar", "GamePlay", "GamePlayCanvas/Controls/SitInCarButton", At::Playing,
     Leads::Hidden},
    {"GetOut", "GamePlay", "GamePlayCanvas/DrivingControls/GetOutButton", At::Playing,
     Leads::Hidden},
    {"DrivingPause", "GamePlay", "GamePlayCanvas/DrivingControls/PauseButton", At::Playing,
     Leads::Hidden},
    // The lock panels and dialogues of the missions: hidden while the corner shop is played,
    // their keys are played through in tests/playthrough/cottage_scene_test.cpp and by the bot
    // in mission_playthrough_test.cpp.
    {"ShopDial0", "GamePlay/Level01", "Level01/ShopPanels/DialLockPanel/0", At::Playing,
     Leads::Hidden},
    {"ShopDial1", "GamePlay/Level01", "Level01/ShopPanels/DialLockPanel/1", At::Playing,
     Leads::Hidden},
    {"ShopDial2", "GamePlay/Level01", "Level01/ShopPanels/DialLockPanel/2", At::Playing,
     Leads::Hidden},
    {"ShopDial3", "GamePlay/Level01", "Level01/ShopPanels/DialLockPanel/3", At::Playing,
     Leads::Hidden},
    {"ShopDial4", "GamePlay/Level01", "Level01/ShopPanels/DialLockPanel/4", At::Playing,
     Leads::Hidden},
    {"ShopDial5", "GamePlay/Level01", "Level01/ShopPanels/DialLockPanel/5", At::Playing,
     Leads::Hidden},
    {"ShopDial6", "GamePlay/Level01", "Level01/ShopPanels/DialLockPanel/6", At::Playing,
     Leads::Hidden},
    {"ShopDial7", "GamePlay/Level01", "Level01/ShopPanels/DialLockPanel/7", At::Playing,
     Leads::Hidden},
    {"ShopDial8", "GamePlay/Level01", "Level01/ShopPanels/DialLockPanel/8", At::Playing,
     Leads::Hidden},
    {"ShopDial9", "GamePlay/Level01", "Level01/ShopPanels/DialLockPanel/9", At::Playing,
     Leads::Hidden},
    {"ShopDialLeave", "GamePlay/Level01", "Level01/ShopPanels/DialLockPanel/LeaveLockButton",
     At::Playing, Leads::Hidden},
    {"CottageDialogueOk", "GamePlay/Level02",
     "Level02/CottagePanels/DialoguePanel/DialogueOkButton", At::Playing, Leads::Hidden},
    {"CottageDial0", "GamePlay/Level02", "Level02/CottagePanels/DialLockPanel/0", At::Playing,
     Leads::Hidden},
    {"CottageDial1", "GamePlay/Level02", "Level02/CottagePanels/DialLockPanel/1", At::Playing,
     Leads::Hidden},
    {"CottageDial2", "GamePlay/Level02", "Level02/CottagePanels/DialLockPanel/2", At::Playing,
     Leads::Hidden},
    {"CottageDial3", "GamePlay/Level02", "Level02/CottagePanels/DialLockPanel/3", At::Playing,
     Leads::Hidden},
    {"CottageDial4", "GamePlay/Level02", "Level02/CottagePanels/DialLockPanel/4", At::Playing,
     Leads::Hidden},
    {"CottageDial5", "GamePlay/Level02", "Level02/CottagePanels/DialLockPanel/5", At::Playing,
     Leads::Hidden},
    {"CottageDial6", "GamePlay/Level02", "Level02/CottagePanels/DialLockPanel/6", At::Playing,
     Leads::Hidden},
    {"CottageDial7", "GamePlay/Level02", "Level02/CottagePanels/DialLockPanel/7", At::Playing,
     Leads::Hidden},
    {"CottageDial8", "GamePlay/Level02", "Level02/CottagePanels/DialLockPanel/8", At::Playing,
     Leads::Hidden},
    {"CottageDial9", "GamePlay/Level02", "Level02/CottagePanels/DialLockPanel/9", At::Playing,
     Leads::Hidden},
    {"CottageDialLeave", "GamePlay/Level02", "Level02/CottagePanels/DialLockPanel/LeaveLockButton",
     At::Playing, Leads::Hidden},
    {"CottageKeypad1", "GamePlay/Level02", "Level02/CottagePanels/KeypadPanel/Body/Keypad/1",
     At::Playing, Leads::Hidden},
    {"CottageKeypad2", "GamePlay/Level02", "Level02/CottagePanels/KeypadPanel/Body/Keypad/2",
     At::Playing, Leads::Hidden},
    {"CottageKeypad3", "GamePlay/Level02", "Level02/CottagePanels/KeypadPanel/Body/Keypad/3",
     At::Playing, Leads::Hidden},
    {"CottageKeypad4", "GamePlay/Level02", "Level02/CottagePanels/KeypadPanel/Body/Keypad/4",
     At::Playing, Leads::Hidden},
    {"CottageKeypad5", "GamePlay/Level02", "Level02/CottagePanels/KeypadPanel/Body/Keypad/5",
     At::Playing, Leads::Hidden},
    {"CottageKeypad6", "GamePlay/Level02", "Level02/CottagePanels/KeypadPanel/Body/Keypad/6",
     At::Playing, Leads::Hidden},
    {"CottageKeypad7", "GamePlay/Level02", "Level02/CottagePanels/KeypadPanel/Body/Keypad/7",
     At::Playing, Leads::Hidden},
    {"CottageKeypad8", "GamePlay/Level02", "Level02/CottagePanels/KeypadPanel/Body/Keypad/8",
     At::Playing, Leads::Hidden},
    {"CottageKeypad9", "GamePlay/Level02", "Level02/CottagePanels/KeypadPanel/Body/Keypad/9",
     At::Playing, Leads::Hidden},
    {"CottageKeypad0", "GamePlay/Level02", "Level02/CottagePanels/KeypadPanel/Body/Keypad/0",
     At::Playing, Leads::Hidden},
    {"CottageKeypadEnter", "GamePlay/Level02",
     "Level02/CottagePanels/KeypadPanel/Body/Keypad/Enter", At::Playing, Leads::Hidden},
    {"CottageKeypadLeave", "GamePlay/Level02",
     "Level02/CottagePanels/KeypadPanel/LeaveKeypadButton", At::Playing, Leads::Hidden},
    {"DentistDialogueOk", "GamePlay/Level03",
     "Level03/DentistPanels/DialoguePanel/DialogueOkButton", At::Playing, Leads::Hidden},
    {"DentistDial0", "GamePlay/Level03", "Level03/DentistPanels/DialLockPanel/0", At::Playing,
     Leads::Hidden},
    {"DentistDial1", "GamePlay/Level03", "Level03/DentistPanels/DialLockPanel/1", At::Playing,
     Leads::Hidden},
    {"DentistDial2", "GamePlay/Level03", "Level03/DentistPanels/DialLockPanel/2", At::Playing,
     Leads::Hidden},
    {"DentistDial3", "GamePlay/Level03", "Level03/DentistPanels/DialLockPanel/3", At::Playing,
     Leads::Hidden},
    {"DentistDial4", "GamePlay/Level03", "Level03/DentistPanels/DialLockPanel/4", At::Playing,
     Leads::Hidden},
    {"DentistDial5", "GamePlay/Level03", "Level03/DentistPanels/DialLockPanel/5", At::Playing,
     Leads::Hidden},
    {"DentistDial6", "GamePlay/Level03", "Level03/DentistPanels/DialLockPanel/6", At::Playing,
     Leads::Hidden},
    {"DentistDial7", "GamePlay/Level03", "Level03/DentistPanels/DialLockPanel/7", At::Playing,
     Leads::Hidden},
    {"DentistDial8", "GamePlay/Level03", "Level03/DentistPanels/DialLockPanel/8", At::Playing,
     Leads::Hidden},
    {"DentistDial9", "GamePlay/Level03", "Level03/DentistPanels/DialLockPanel/9", At::Playing,
     Leads::Hidden},
    {"DentistDialLeave", "GamePlay/Level03", "Level03/DentistPanels/DialLockPanel/LeaveLockButton",
     At::Playing, Leads::Hidden},
    {"DentistKeypad1", "GamePlay/Level03", "Level03/DentistPanels/KeypadPanel/Body/Keypad/1",
     At::Playing, Leads::Hidden},
    {"DentistKeypad2", "GamePlay/Level03", "Level03/DentistPanels/KeypadPanel/Body/Keypad/2",
     At::Playing, Leads::Hidden},
    {"DentistKeypad3", "GamePlay/Level03", "Level03/DentistPanels/KeypadPanel/Body/Keypad/3",
     At::Playing, Leads::Hidden},
    {"DentistKeypad4", "GamePlay/Level03", "Level03/DentistPanels/KeypadPanel/Body/Keypad/4",
     At::Playing, Leads::Hidden},
    {"DentistKeypad5", "GamePlay/Level03", "Level03/DentistPanels/KeypadPanel/Body/Keypad/5",
     At::Playing, Leads::Hidden},
    {"DentistKeypad6", "GamePlay/Level03", "Level03/DentistPanels/KeypadPanel/Body/Keypad/6",
     At::Playing, Leads::Hidden},
    {"DentistKeypad7", "GamePlay/Level03", "Level03/DentistPanels/KeypadPanel/Body/Keypad/7",
     At::Playing, Leads::Hidden},
    {"DentistKeypad8", "GamePlay/Level03", "Level03/DentistPanels/KeypadPanel/Body/Keypad/8",
     At::Playing, Leads::Hidden},
    {"DentistKeypad9", "GamePlay/Level03", "Level03/DentistPanels/KeypadPanel/Body/Keypad/9",
     At::Playing, Leads::Hidden},
    {"DentistKeypad0", "GamePlay/Level03", "Level03/DentistPanels/KeypadPanel/Body/Keypad/0",
     At::Playing, Leads::Hidden},
    {"DentistKeypadEnter", "GamePlay/Level03",
     "Level03/DentistPanels/KeypadPanel/Body/Keypad/Enter", At::Playing, Leads::Hidden},
    {"DentistKeypadLeave", "GamePlay/Level03",
     "Level03/DentistPanels/KeypadPanel/LeaveKeypadButton", At::Playing,
     Leads::Hidden},  // The jeweller's dial lock, the bank manager's keypad and the vault's notice
                      // wait for their
    // levels.
    {"JewellerDial0", "GamePlay/Level09", "Level09/JewellerPanels/DialLockPanel/0", At::Playing,
     Leads::Hidden},
    {"JewellerDial1", "GamePlay/Level09", "Level09/JewellerPanels/DialLockPanel/1", At::Playing,
     Leads::Hidden},
    {"JewellerDial2", "GamePlay/Level09", "Level09/JewellerPanels/DialLockPanel/2", At::Playing,
     Leads::Hidden},
    {"JewellerDial3", "GamePlay/Level09", "Level09/JewellerPanels/DialLockPanel/3", At::Playing,
     Leads::Hidden},
    {"JewellerDial4", "GamePlay/Level09", "Level09/JewellerPanels/DialLockPanel/4", At::Playing,
     Leads::Hidden},
    {"JewellerDial5", "GamePlay/Level09", "Level09/JewellerPanels/DialLockPanel/5", At::Playing,
     Leads::Hidden},
    {"JewellerDial6", "GamePlay/Level09", "Level09/JewellerPanels/DialLockPanel/6", At::Playing,
     Leads::Hidden},
    {"JewellerDial7", "GamePlay/Level09", "Level09/JewellerPanels/DialLockPanel/7", At::Playing,
     Leads::Hidden},
    {"JewellerDial8", "GamePlay/Level09", "Level09/JewellerPanels/DialLockPanel/8", At::Playing,
     Leads::Hidden},
    {"JewellerDial9", "GamePlay/Level09", "Level09/JewellerPanels/DialLockPanel/9", At::Playing,
     Leads::Hidden},
    {"JewellerDialLeave", "GamePlay/Level09",
     "Level09/JewellerPanels/DialLockPanel/LeaveLockButton", At::Playing, Leads::Hidden},
    {"ManagerKeypad1", "GamePlay/Level10", "Level10/ManagerPanels/KeypadPanel/Body/Keypad/1",
     At::Playing, Leads::Hidden},
    {"ManagerKeypad2", "GamePlay/Level10", "Level10/ManagerPanels/KeypadPanel/Body/Keypad/2",
     At::Playing, Leads::Hidden},
    {"ManagerKeypad3", "GamePlay/Level10", "Level10/ManagerPanels/KeypadPanel/Body/Keypad/3",
     At::Playing, Leads::Hidden},
    {"ManagerKeypad4", "GamePlay/Level10", "Level10/ManagerPanels/KeypadPanel/Body/Keypad/4",
     At::Playing, Leads::Hidden},
    {"ManagerKeypad5", "GamePlay/Level10", "Level10/ManagerPanels/KeypadPanel/Body/Keypad/5",
     At::Playing, Leads::Hidden},
    {"ManagerKeypad6", "GamePlay/Level10", "Level10/ManagerPanels/KeypadPanel/Body/Keypad/6",
     At::Playing, Leads::Hidden},
    {"ManagerKeypad7", "GamePlay/Level10", "Level10/ManagerPanels/KeypadPanel/Body/Keypad/7",
     At::Playing, Leads::Hidden},
    {"ManagerKeypad8", "GamePlay/Level10", "Level10/ManagerPanels/KeypadPanel/Body/Keypad/8",
     At::Playing, Leads::Hidden},
    {"ManagerKeypad9", "GamePlay/Level10", "Level10/ManagerPanels/KeypadPanel/Body/Keypad/9",
     At::Playing, Leads::Hidden},
    {"ManagerKeypad0", "GamePlay/Level10", "Level10/ManagerPanels/KeypadPanel/Body/Keypad/0",
     At::Playing, Leads::Hidden},
    {"ManagerKeypadEnter", "GamePlay/Level10",
     "Level10/ManagerPanels/KeypadPanel/Body/Keypad/Enter", At::Playing, Leads::Hidden},
    {"ManagerKeypadLeave", "GamePlay/Level10",
     "Level10/ManagerPanels/KeypadPanel/LeaveKeypadButton", At::Playing, Leads::Hidden},
    {"VaultNoticeOk", "GamePlay/Level10", "Level10/VaultPanels/VaultNotice/LeaveNoticeButton",
     At::Playing, Leads::Hidden},
};

// GoogleTest finds this by its name and argument type and uses it wherever it prints a parameter,
// so a failing case shows as "MainMenu: MenuCanvas/PlayButton" instead of the raw bytes of the
// struct.
void PrintTo(const ButtonCase& c, std::ostream* out) {
  *out << c.scene << ": " << c.button;
}

// Cuts a target at its commas and keeps the order. "LoadingScreen,GamePlay" has its comma at index
// 13, so the first part is the 13 characters before it and the search goes on from index 14.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  // `comma` is set in the condition before the body or the step reads it, so it needs no starting
  // value. The step moves past the comma just used; without the + 1 the same comma would be found
  // for ever.
  for (std::size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1) {
    parts.push_back(text.substr(from, comma - from));
  }
  // What follows the last comma is a part too. A target without a comma, such as "LevelSelection",
  // never enters the loop and comes back whole from here, and an empty text gives one empty part,
  // so the result is never an empty list.
  parts.push_back(text.substr(from));
  return parts;
}

// Plays to any place of the game through its own buttons.
class ScreenWalkFixture : public GameFixture {
 protected:
  // An object that can't be found counts as not shown, the same as one that is switched off itself
  // or through a parent. Callers can therefore ask about a panel whose scene isn't loaded.
  bool Active(const std::string& name) {
    Platform::GameObject* object = engine().Find(name);
    return object && object->activeInHierarchy();
  }
  // The screen is the player's once an ad that opened with it has closed itself.
  void WaitForAds() {
    // The limit of 1200 frames turns an ad that never closes into a failed check instead of a test
    // that hangs.
    for (int frame = 0; frame < 1200 && Platform::MobileAds::Instance().ShowingAd(); ++frame) {
      engine().Frame();
    }
    // A failed ASSERT leaves only this helper, not the function that called it. The walk goes on
    // from there, and the test body finds the failure through HasFatalFailure once GoTo is back.
    ASSERT_FALSE(Platform::MobileAds::Instance().ShowingAd());
  }
  // Looks the controller up on each call, since loading a level again may put another one in its
  // place. Call it only while a scene with an object tagged GameController is loaded, and don't
  // keep the reference across a scene change.
  Brisk_GameController& Controller() {
    return *engine().FindWithTag("GameController")->GetComponent<Brisk_GameController>();
  }
  // Wins the level without playing its mission, by reporting objectives done until none is left.
  // The loop relies on each ObjectiveComplete lowering Objectives. Time has to pass afterwards,
  // because the complete panel doesn't open in the same moment as the last objective.
  void CompleteLevel() {
    GameManager& game = GameManager::Instance();
    while (game.Objectives > 0) game.ObjectiveComplete();
    Simulate(4.0);  // the win delay and the panel
  }

  // Plays from the splash to where the case starts, through the game's own buttons.
  void GoTo(At at) {
    // The server has to be down before Boot, as the game asks for the time while it starts.
    // Stopping it later would let the daily reward panel come up in place of the check-internet
    // panel.
    if (at == At::NoInternet) server_.Stop();
    Boot();
    // The main menu is reached through the splash scene, hence the long wait of 30 seconds. Checks
    // in this method are ASSERTs because each step stands on the one before; a tap on the wrong
    // screen would only add misleading failures.
    ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
    WaitForAds();
    if (at == At::NoInternet) {
      ASSERT_TRUE(Active("CheckInternetPanel"));
      // Started again only after the panel has been seen, so that the outage is certain to have
      // been noticed, and before the return, so that the tap on RetryButton finds an answer. For
      // CloseInternetButton the server's state makes no difference to what is checked.
      server_.Start();  // the connection is back for a retry
      return;
    }
    // This place and the next one need the reward panel still up, so both must return before
    // TakeDailyReward below claims the reward and clears the panel away.
    if (at == At::DailyReward) {
      ASSERT_TRUE(Active("RewardPanel"));
      return;
    }
    if (at == At::RewardTaken) {
      ASSERT_TRUE(Tap("ClaimRewardButton"));
      return;
    }
    // From here on each place lies behind the daily reward panel, which would otherwise cover the
    // menu and catch the taps. The check also fails if a new player is not offered a reward at
    // all.
    ASSERT_TRUE(TakeDailyReward()) << "a first start offers the daily reward";
    if (at == At::MainMenu) return;
    if (at == At::ExitScreen) {
      ASSERT_TRUE(Tap("MenuCanvas/ExitButton"));
      return;
    }
    if (at == At::Settings) {
      ASSERT_TRUE(Tap("MenuCanvas/SettingsButton"));
      return;
    }
    if (at == At::Store) {
      ASSERT_TRUE(Tap("MenuCanvas/StoreButton"));
      ASSERT_TRUE(Active("StorePanel"));
      return;
    }
    // The remaining places lie on one road: level selection, player selection, level. Each is a
    // prefix of the next, so the walk simply stops at the first place that matches. An ad may open
    // with a scene, so each scene change is followed by WaitForAds before the next tap.
    ASSERT_TRUE(Tap("MenuCanvas/PlayButton"));
    ASSERT_TRUE(WaitForScene("LevelSelection"));
    WaitForAds();
    if (at == At::LevelSelection) return;
    // Reaching the last level by winning the nine before it would make this one case very long, so
    // the progress is set directly and the rest of the way is played as usual.
    if (at == At::LastLevelWon) {
      // A returning player who has reached the last level and has it selected.
      SaveData::Instance->Level = 10;
      // NextButton goes on with the level already selected, while a numbered button selects its
      // own level. Setting CurrentLevel to 10 and tapping NextButton therefore starts level 10,
      // just as the LevelsNext row expects a new player to get level 1.
      GameManager::Instance().CurrentLevel = 10;
      ASSERT_TRUE(Tap("LevelCanvas/NextButton"));
    } else {
      ASSERT_TRUE(Tap("LevelCanvas/LevelsPanel/1"));
    }
    ASSERT_TRUE(WaitForScene("PlayerSelection"));
    WaitForAds();
    if (at == At::PlayerSelection) return;
    // One tap is enough: the selection starts at player 0 and shows player 1 after it, which is
    // also what the PlayerNext row checks.
    if (at == At::SecondPlayer) {
      ASSERT_TRUE(Tap("PlayerCanvas/NextPlayerButton"));
      return;
    }
    ASSERT_TRUE(Tap("PlayerCanvas/PlayButton"));
    ASSERT_TRUE(WaitForScene("GamePlay", 30.0));
    WaitForAds();
    // A level starts under its briefing, and the HUD can't be used until StartButton has closed
    // it, so each place after Briefing goes through that tap.
    ASSERT_TRUE(Active("LevelBrief"));
    if (at == At::Briefing) return;
    ASSERT_TRUE(Tap("GamePlayCanvas/LevelBrief/Box/StartButton"));
    if (at == At::Playing) return;
    if (at == At::Paused) {
      ASSERT_TRUE(Tap("GamePlayCanvas/Controls/PauseButton"));
      WaitForAds();
      return;
    }
    // Lets the level's own countdown run out instead of calling for the offer. Time moves in steps
    // of one second until LevelTime is no longer above zero, then another half second gives the
    // panel time to appear.
    if (at == At::Revival) {
      Brisk_GameController& controller = Controller();
      while (controller.LevelTime > 0) Simulate(1.0);
      Simulate(0.5);
      ASSERT_TRUE(Active("RevivalPanel"));
      return;
    }
    // Reports the loss straight to the game manager, so the countdown and the revival offer are
    // not needed on this way. The RevivalDecline row reaches the same LevelFailed panel from the
    // offer.
    if (at == At::Lost) {
      GameManager::Instance().GameLoose(0);
      Simulate(3.0);
      WaitForAds();
      ASSERT_TRUE(Active("LevelFailed"));
      return;
    }
    // Only Won and LastLevelWon come this far. Both finish the level in the same way and differ in
    // the panel that must follow: GameComplete after level 10, LevelComplete after level 1.
    CompleteLevel();
    WaitForAds();
    ASSERT_TRUE(Active(at == At::LastLevelWon ? "GameComplete" : "LevelComplete"));
  }

  // Found and not faded out (a purchase button is hidden through its canvas group).
  bool Visible(const std::string& name) const {
    const Platform::Button* button = FindButton(name);
    if (!button) return false;
    // A button without a canvas group has nothing to fade it and counts as visible. With a group,
    // an alpha of exactly 0 hides it, while a dimmed button, say at 0.5, is still visible. Whether
    // it takes a tap is a separate question, which Tap answers.
    const auto* group = button->gameObject().GetComponent<Platform::CanvasGroup>();
    return !group || group->alpha > 0.0f;
  }

  // What buying the product leaves in the save data.
  static bool Granted(const std::string& product, const SaveData& save) {
    // Each product is told by the fields it must set, so the same check works on the save data in
    // memory and on the data read back from the file.
    if (product == "thief_remove_ads") return save.RemoveAds;
    if (product == "thief_unlock_all_levels") return save.UnlockLevels;
    // The flag alone is not enough; each player's own entry has to be open as well. The test for
    // an empty list is needed because std::all_of is true for no elements, so a save without
    // player entries would pass.
    if (product == "thief_unlock_all_players") {
      return save.UnlockPlayers && !save.PlayersData.empty() &&
             std::all_of(save.PlayersData.begin(), save.PlayersData.end(),
                         [](const auto& player) { return player.isUnlocked; });
    }
    // This product opens one thief only: entry 1 must be open and entry 2 still locked, so a
    // purchase that opened everybody would fail. The size must be above 2 before entry 2 can be
    // read.
    if (product == "thief_unlock_vex") {
      return save.PlayersData.size() > 2 && save.PlayersData[1].isUnlocked &&
             !save.PlayersData[2].isUnlocked;
    }
    // An unknown product counts as not granted, so a new Buys row fails until its product has a
    // branch here.
    return false;
  }

  // Collects names over all loaded scenes, since panels from the splash scene stay up over the
  // others. Objects that share a name count once. Comparing two of these sets tells whether
  // anything opened or closed in between.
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

// The walk's fixture is already a GoogleTest fixture, so only the parameter interface is added
// here; deriving from TestWithParam as well would bring in the Test base twice.
class ButtonTest : public ScreenWalkFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTest, LeadsWhereItShould) {
  const ButtonCase& c = GetParam();
  GoTo(c.at);
  // The ASSERTs inside GoTo end GoTo but not this body. Without this line a walk that got stuck
  // would go on to tap a button on whatever screen it had reached.
  if (HasFatalFailure()) return;
  // Both kinds must refuse the tap and differ only in being seen. For Level3, which is Locked,
  // Visible has to be true and Tap false; for Hit, which is Hidden, both have to be false. The
  // return keeps these cases away from the tap below, which must succeed.
  if (c.leads == Leads::Hidden || c.leads == Leads::Locked) {
    EXPECT_EQ(Visible(c.button), c.leads == Leads::Locked) << c.button;
    EXPECT_FALSE(Tap(c.button, 0.5)) << c.button << " can be tapped";
    return;
  }
  // These two records are reached through their classes and not through the engine, so they are
  // emptied just before the tap. The later checks for exactly one address or one shared content
  // then count this tap alone.
  Platform::UrlOpener::ClearOpenedAddresses();
  Platform::ShareSheet::Reset();
  GameManager& game = GameManager::Instance();
  // The state just before the tap, for the branches that check what changed or what stayed. It has
  // to be taken after GoTo, because the walk itself changes scenes and opens panels.
  const std::string scene = ActiveScene();
  const int objectives = game.Objectives;
  // The way here may already have shown ads, and the log holds those calls too. The checks
  // therefore compare with this count: 2 calls before the tap must become 3 for a video, not 1.
  const std::size_t rewarded =
      engine().System<Platform::ServiceCallLog>().CallsTo("admob", "Show").size();
  const std::size_t consentForms =
      engine().System<Platform::ServiceCallLog>().CallsTo("consent", "ForceDisplayUI").size();
  const std::set<std::string> shownBefore = ShownObjects();
  // Counted before the tap for the same reason: the list of alerts is shared by the class and may
  // hold earlier ones, so only growth beyond this number belongs to the tap.
  const std::size_t dialogsBefore = Platform::NativeDialog::ShownAlerts().size();
  // A new player's progress looks the same before and after a reset, so some is made up first. The
  // tap then has to bring the level from 3 down to 1 and the coins from 500 down to 0.
  if (c.leads == Leads::Resets) {
    SaveData::Instance->Level = 3;
    SaveData::Instance->Coins = 500;
  }

  ASSERT_TRUE(Tap(c.button)) << c.button << " can't be tapped";
  switch (c.leads) {
    case Leads::Scenes:
      // The scenes must come up in the listed order. For "LoadingScreen,GamePlay" the wait for
      // GamePlay starts only after the loading screen has been seen, so a button that skipped it
      // would fail. Each scene has its own 30 seconds.
      for (const std::string& next : Split(c.target)) {
        ASSERT_TRUE(WaitForScene(next, 30.0)) << "never reached " << next;
      }
      // Checked after the last scene is up. For WonNext this shows that the selection moved from
      // level 1 to 2, and for GameCompleteMenu that it stays at 10 although the player is back in
      // the main menu.
      if (c.level > 0) {
        EXPECT_EQ(game.CurrentLevel, c.level);
      }
      break;
    case Leads::Shows:
      Simulate(3.0);
      // The thieves are told apart by an index and not by a panel, so in this scene `target` is
      // that index as text: after PlayerNext the current player must be "1", after PlayerPrevious
      // "0" again.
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
      // A panel that held the game still has to let time run again when it closes. Were
      // ResumeButton to hide the pause panel alone, the object check would pass and this one would
      // fail.
      EXPECT_EQ(Platform::Time::timeScale(), BriskSettings::GetDefaultTimeScale());
      EXPECT_EQ(ActiveScene(), scene);
      break;
    case Leads::Objective:
      EXPECT_EQ(game.Objectives, objectives - 1);
      break;
    case Leads::Revived: {
      Simulate(8.0);  // the video plays to its end and closes
      Brisk_GameController& controller = Controller();
      // The revival time in seconds. With 1 minute and 30 seconds it is 90, and after the 8
      // seconds simulated above LevelTime must lie above 80 and not over 90. The lower limit
      // leaves room for the seconds already counted down, the upper one catches a countdown given
      // too much time.
      const int revival = controller.revivalminutetime * 60 + controller.revivalSecondtime;
      EXPECT_GT(controller.LevelTime, revival - 10);
      EXPECT_LE(controller.LevelTime, revival);
      EXPECT_FALSE(Active("RevivalPanel"));
      break;
    }
    case Leads::Video: {
      Simulate(1.0);
      const auto shows = engine().System<Platform::ServiceCallLog>().CallsTo("admob", "Show");
      // Exactly one more ad than before the tap. It is an ASSERT because the next line reads the
      // last call, which has to be the one this tap made; its format tells a rewarded video from
      // an ad that merely interrupts.
      ASSERT_EQ(shows.size(), rewarded + 1);
      EXPECT_EQ(shows.back().Arg("format"), "rewarded");
      break;
    }
    case Leads::OpensUrl: {
      // The row holds a word and not the address, because the address comes from the game's
      // settings. "rate" selects the rating address, and any other word the one for more games.
      const std::string address = std::string(c.target) == "rate"
                                      ? BriskSettings::GetRateUsURL()
                                      : BriskSettings::GetMoreGamesURL();
      // With an empty setting, opening an empty address would match the expectation below, so that
      // case is ruled out first.
      ASSERT_FALSE(address.empty());
      // ElementsAre wants the whole list to match: one address, opened once.
      EXPECT_THAT(Platform::UrlOpener::OpenedAddresses(), ::testing::ElementsAre(address));
      break;
    }
    case Leads::Shares:
      ASSERT_EQ(Platform::ShareSheet::SharedContents().size(), 1u);
      EXPECT_EQ(Platform::ShareSheet::SharedContents()[0].address, BriskSettings::GetRateUsURL());
      break;
    case Leads::Pays: {
      // The coins are compared as text because `target` is text. The player of this walk has no
      // coins yet, so the total equals the reward: 0 + 100 gives "100".
      EXPECT_EQ(std::to_string(SaveData::Instance->Coins), c.target);
      // Claiming day 1 moves the player on to the reward of day 2.
      EXPECT_EQ(SaveData::Instance->RewardDay, 2);
      Simulate(2.0);
      EXPECT_TRUE(Active("TimerText")) << "no countdown to the next reward";
      // Puts blank save data in memory and then loads. The coins seen afterwards can only have
      // come from the file, so a claim that was never written would fail here.
      SaveData::Instance = std::make_unique<SaveData>();
      Brisk_SaveSystem::LoadProgress();
      EXPECT_EQ(std::to_string(SaveData::Instance->Coins), c.target) << "the claim is not saved";
      EXPECT_FALSE(SaveData::Instance->DailyRewardClaimTime.empty());
      break;
    }
    case Leads::TimeFetched: {
      Simulate(1.0);
      EXPECT_FALSE(Active("CheckInternetPanel"));
      const auto rewards = DailyRewardSystem::Instance();
      // The system has to exist before its time can be read, so this check ends the test instead
      // of letting the next line use an empty pointer.
      ASSERT_TRUE(rewards);
      // A time later than the minimum date shows that the retry really got an answer; the panel's
      // going away alone would also be true of its close button.
      EXPECT_GT(rewards->serverTime, MirelGames::Briskwork::Controllers::kMinimumDate);
      break;
    }
    case Leads::Consent:
      Simulate(1.0);
      EXPECT_EQ(
          engine().System<Platform::ServiceCallLog>().CallsTo("consent", "ForceDisplayUI").size(),
          consentForms + 1);
      break;
    case Leads::Quits:
      // Quitting is a request the engine records, so the test process itself keeps running and can
      // read it.
      EXPECT_TRUE(engine().quitRequested());
      break;
    case Leads::Resets: {
      // The progress in memory is checked first, then the save data is replaced and loaded again
      // to look at the file as well.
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
    case Leads::Buys: {
      const auto bought =
          engine().System<Platform::ServiceCallLog>().CallsTo("billing", "BuyProduct");
      // No walk buys anything on its way, so the log must hold this one purchase and needs no
      // count from before. A tap that asked the store twice would fail here.
      ASSERT_EQ(bought.size(), 1u);
      EXPECT_EQ(bought.back().Arg("productId"), c.target);
      // This has to be checked before more time is simulated: the store answers within the next 4
      // seconds, and by then the loader must be gone again.
      EXPECT_TRUE(Active("Loader")) << "the loader covers the screen while the store works";
      Simulate(4.0);  // the store's answer, the grant and the result dialog's answer
      const auto& dialogs = Platform::NativeDialog::ShownAlerts();
      // At least one new alert is needed before the last one can be read as this purchase's
      // result. Without it, back() could show an alert from an earlier moment.
      ASSERT_GT(dialogs.size(), dialogsBefore);
      EXPECT_EQ(dialogs.back().title, "Purchase Successful");
      EXPECT_FALSE(Active("Loader"));
      // The transaction must be closed with the store once, and only once.
      EXPECT_EQ(engine()
                    .System<Platform::ServiceCallLog>()
                    .CallsTo("billing", "FinishTransaction")
                    .size(),
                1u);
      // Looked at twice: here in memory, and below after a fresh load. The first shows that the
      // purchase took effect at once, the second that it outlives the session, together with the
      // one transaction kept in PurchasedTransactions.
      EXPECT_TRUE(Granted(c.target, *SaveData::Instance)) << c.target;
      SaveData::Instance = std::make_unique<SaveData>();
      Brisk_SaveSystem::LoadProgress();
      EXPECT_TRUE(Granted(c.target, *SaveData::Instance)) << "the save file holds " << c.target;
      EXPECT_EQ(SaveData::Instance->PurchasedTransactions.size(), 1u);
      EXPECT_FALSE(Tap(c.button, 0.5)) << "a bought product is not offered again";
      // The std::string is there to compare the text; two char pointers would be compared by
      // address. Level 10 is the farthest from a new player's reach and is Locked in its own row,
      // so it shows whether the buttons on the open screen follow the purchase.
      if (c.target == std::string("thief_unlock_all_levels")) {
        const Platform::Button* last = FindButton("LevelCanvas/LevelsPanel/10");
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(last->IsInteractable()) << "the level buttons show every level open";
      }
      EXPECT_EQ(ActiveScene(), scene);
      break;
    }
    case Leads::Dialog: {
      Simulate(0.5);
      const auto& dialogs = Platform::NativeDialog::ShownAlerts();
      // Exactly one alert must come from the tap, with the title the row names.
      ASSERT_EQ(dialogs.size(), dialogsBefore + 1);
      EXPECT_EQ(dialogs.back().title, c.target);
      EXPECT_EQ(ActiveScene(), scene);
      // The refusal has to happen before the store is involved: with too few coins, or with
      // nothing to restore, no purchase may be started.
      EXPECT_TRUE(
          engine().System<Platform::ServiceCallLog>().CallsTo("billing", "BuyProduct").empty());
      break;
    }
    // Both returned before the tap and can't get here. They are listed so that the switch names
    // each value of Leads and a compiler can warn when a new one is left out.
    case Leads::Hidden:
    case Leads::Locked:
      break;
  }
}

// The row's name closes the test's name, as in Shipped/ButtonTest.LeadsWhereItShould/MenuPlay, so
// a single button can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Shipped, ButtonTest, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.name); });

// A panel over the level holds the screen: the HUD under it takes no tap, and Escape taps the
// panel's own button or nothing, so no panel ever stacks on another.
struct PanelCase {
  const char* name;
  At at;
  // The name Active looks for. The panel must be shown when the walk ends and still be shown after
  // both tries at the pause button.
  const char* panel;
  const char* escapeTaps;  // "" when Escape does nothing there
};

// The places where a panel covers a running or finished level. Escape may pick the button that
// leads back or gives up, but on the briefing and on a won level it must do nothing, so that the
// player chooses.
const PanelCase kPanels[] = {
    {"Briefing", At::Briefing, "LevelBrief", ""},
    {"Paused", At::Paused, "PauseScreen", "ResumeButton"},
    {"Won", At::Won, "LevelComplete", ""},
    {"Lost", At::Lost, "LevelFailed", "MenuButton"},
    {"Revival", At::Revival, "RevivalPanel", "DeclineButton"},
};

class PanelTest : public ScreenWalkFixture, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTest, KeepsTheHudUnderItOutOfReach) {
  const PanelCase& c = GetParam();
  GoTo(c.at);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Active(c.panel));
  auto& ui = engine().System<Platform::UiInput>();
  const Platform::Button* escape = ui.ShortcutButton(Platform::KeyCode::Escape);
  // No button for Escape comes back as a null pointer and is turned into an empty string, which
  // matches the "" in the table. One comparison thus covers both the named button and the case of
  // none.
  EXPECT_EQ(escape ? escape->gameObject().name : std::string(), c.escapeTaps);

  // In the Paused case the pause panel is the panel under test and is already up, so the check
  // below compares with the state before the taps and can't simply expect it hidden.
  const bool pausedBefore = Active("PauseScreen");
  const auto state = GameManager::Instance().CurrentGameState;
  // First a tap as a player makes it, which must find the button out of reach. The second try
  // below aims at the button's place regardless, and then the outcome is what counts: same panel,
  // same pause screen, same game state.
  EXPECT_FALSE(Tap("PauseButton", 0.5)) << "the pause button can be tapped through " << c.panel;
  ASSERT_TRUE(ui.TapButton("PauseButton"));  // straight at its centre, whatever covers it
  // A tap that got through may take effect only in a following frame, so a few frames pass before
  // the state is compared.
  engine().RunFrames(3);
  EXPECT_TRUE(Active(c.panel));
  EXPECT_EQ(Active("PauseScreen"), pausedBefore) << "the pause panel stacked on " << c.panel;
  EXPECT_EQ(GameManager::Instance().CurrentGameState, state);
}

INSTANTIATE_TEST_SUITE_P(Shipped, PanelTest, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });

// Every button in the shipped scene files has its row above.
TEST(ShippedButtonsTest, EveryButtonHasItsCase) {
  std::set<std::string> listed;
  // The key is scene and path, for instance "MainMenu:MenuCanvas/PlayButton", since the same path
  // may exist in two scenes. Rows that share a button fall together in the set.
  for (const ButtonCase& c : kButtons) listed.insert(std::string(c.scene) + ":" + c.button);
  std::set<std::string> shipped;
  // A lambda can't call itself by name, so it is kept in a std::function that it captures by
  // reference. It goes down the JSON tree and carries the path of names from the root with it.
  std::function<void(const nlohmann::json&, const std::string&, const std::string&)> walk =
      [&](const nlohmann::json& node, const std::string& scene, const std::string& path) {
        if (node.is_array()) {
          // An array adds nothing to the path; its items belong to the object that holds the
          // array.
          for (const auto& item : node) walk(item, scene, path);
          return;
        }
        if (!node.is_object()) return;
        std::string here = path;
        // Only a node with a name of its own makes the path longer: "PlayButton" found under
        // "MenuCanvas" gives "MenuCanvas/PlayButton". A nameless node passes its parent's path on
        // unchanged, and a root has no slash in front.
        if (node.contains("name") && node["name"].is_string()) {
          here = path.empty() ? node["name"].get<std::string>()
                              : path + "/" + node["name"].get<std::string>();
        }
        // An object without components gives an empty array and a component without a type an
        // empty text, so neither needs a check of its own.
        for (const auto& component : node.value("components", nlohmann::json::array())) {
          if (component.value("$type", "") == "Button") shipped.insert(scene + ":" + here);
        }
        for (const auto& [key, value] : node.items()) {
          // Goes into each other value, so child objects are found under whatever key they are
          // stored. Components are left out because they are not scene objects, and a "name"
          // inside one would otherwise lengthen the path.
          if (key != "components") walk(value, scene, here);
        }
      };
  const std::filesystem::path scenes = std::filesystem::path(THIEF_ASSETS_DIR) / "Scenes";
  // The search goes into subfolders as well, because levels such as GamePlay/Level01 have files of
  // their own below the main scenes.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scenes)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    // With exceptions switched off, a broken file gives a discarded value, and the next line can
    // fail with the file's path in the message.
    const auto json = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << entry.path();
    // Makes the name the table uses: GamePlay/Level01.json below the scenes folder becomes
    // "GamePlay/Level01". generic_string writes forward slashes on Windows too, so the keys match
    // there as well.
    const std::string name =
        std::filesystem::relative(entry.path(), scenes).replace_extension().generic_string();
    walk(json, name, "");
  }
  // Were no button found, the first loop below would have nothing to check and pass without a
  // word.
  EXPECT_FALSE(shipped.empty());
  // The two sets are compared in both directions: a button without a row means an untested button,
  // and a row without a button means one that was renamed, moved or removed. EXPECT lets one run
  // list them all.
  for (const std::string& button : shipped) {
    EXPECT_TRUE(listed.contains(button)) << button << " has no case";
  }
  for (const std::string& button : listed) {
    EXPECT_TRUE(shipped.contains(button)) << button << " is not in the scene files";
  }
}

}  // namespace
}  // namespace Thief::Testing
