// The game program itself, run as a person runs it from a shell: headless autoplay against
// the reference project server (so with its ads), and the command line's help and refusals.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/framework_types.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "framework/settings/brisk_settings.h"
#include "platform/base/temp_folder.h"
#include "platform/core/engine.h"
#include "platform/platform_types.h"
#include "platform/services/local_notifications.h"
#include "program.h"
#include "shared/shared_types.h"

namespace AppTesting {
namespace {

using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::SaveData;

// Starts the built game as a child process and judges it from outside, by its exit status, its
// captured output and the files it leaves behind. The fixture gives each test a folder that holds
// the home, the log and the data folders, so a run's traces can be checked there. RunGame waits
// for the child to end before it hands back the output, and ReadSave then loads the save through
// an engine inside the test process, so it belongs after the run. Two parameterized suites reuse
// the fixture with tables: one for the screenshots written, one for refused command lines.
class GameProgramTest : public ::testing::Test {
 protected:
  // No display and no sound card: the game must say so and play headless. The user's data
  // folder is below a home of the test's own.
  std::map<std::string, std::string> Environment() const {
    // Program removes a variable whose value is empty, so DISPLAY and WAYLAND_DISPLAY are absent
    // in the child even when the tests run on a desktop. XDG_DATA_HOME goes too, since a value
    // inherited from the tester could move the data folder away from HOME.
    return {{"HOME", home().string()},
            {"XDG_DATA_HOME", ""},
            {"DISPLAY", ""},
            {"WAYLAND_DISPLAY", ""},
            {"SDL_AUDIODRIVER", "dummy"}};
  }
  std::filesystem::path home() const { return folder_ / "home"; }
  // The fixture never creates this folder, so its presence after a run shows that the game wrote
  // there, and its absence shows that it did not.
  std::filesystem::path defaultDataFolder() const { return home() / ".local/share/thief"; }

  struct Run {
    // Program::Wait's result: the exit status, or -1 when a signal ended the game or it never
    // started.
    int code;
    std::string output;
  };
  Run RunGame(const std::vector<std::string>& args) {
    Program game(kThief, args, folder_ / "game.log", Environment());
    // An EXPECT, because gtest's ASSERT macros return without a value and can't stand in a
    // function that returns a Run. After a failed start Wait gives -1, so the caller's check of
    // the code fails as well.
    EXPECT_TRUE(game.started());
    const int code = game.Wait();
    // Read after Wait, so the log is complete. The next run in the same test truncates game.log,
    // which is why the text is handed back as a copy.
    return {code, game.Output()};
  }

  // The save file as the next session of the game reads it.
  SaveData ReadSave(const std::filesystem::path& dataFolder) {
    Platform::RegisterPlatformTypes();
    MirelGames::Shared::RegisterSharedTypes();
    MirelGames::Briskwork::RegisterFrameworkTypes();
    Platform::EngineSettings settings;
    settings.assetsFolder = THIEF_ASSETS_DIR;
    settings.dataFolder = dataFolder;
    settings.clock = std::make_unique<Platform::SimulatedClock>(1.0 / 60.0);
    Platform::Engine engine(std::move(settings));
    BriskSettings::OverrideSharedData();
    // Instance is a static of this test process, so a new object is put there first; values from
    // an earlier ReadSave can't show through where the file sets nothing.
    SaveData::Instance = std::make_unique<SaveData>();
    Brisk_SaveSystem::LoadProgress();
    // Copied by value because the next line destroys the object. Both statics are cleared while
    // the engine still exists; it goes last, when the function returns.
    SaveData save = *SaveData::Instance;
    SaveData::Instance.reset();
    BriskSettings::ResetInstance();
    return save;
  }

  // gtest builds a new fixture for each test. Locals of the test body, such as a running server,
  // are destroyed before this member, so the server is stopped while its folder is still held.
  TempFolder folder_;
};

TEST_F(GameProgramTest, AutoplayPlaysOnWithTheServersAdsAndSavesTheProgress) {
  // Port 0 lets the system choose a free port, so parallel runs don't collide. The real address is
  // known only from the server's own "Listening on " line, and the server lives until the test
  // body ends.
  Program server(kProjectServer, {"--port", "0"}, folder_ / "server.log");
  const std::string url = server.WaitForLine("Listening on ", 10.0);
  // Empty when the server ended early or printed no such line within ten seconds. Without an
  // address the game run would prove nothing, so the test stops here.
  ASSERT_FALSE(url.empty()) << server.Output();

  const std::filesystem::path data = folder_ / "data";
  const Run run =
      RunGame({"--headless", "--autoplay", "--data-dir", data.string(), "--server", url});
  ASSERT_EQ(run.code, 0) << run.output;
  // Each text is looked for by itself anywhere in the output, so their order isn't checked. They
  // must match the game's log letter by letter; the last one stops after "Level 3: " and leaves
  // the rest of the plan's name open.
  for (const char* line :
       {"Briskwork: Project record fetched from server for Project ID: 37",
        "Tollgate: Overriding data from server !",
        "Tollgate: All (1) netowrks have been initialized successfully !", "Bot: level 1 played",
        "Bot: level 2 played", "Bot: following the plan 'Level 3: "}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << "no '" << line << "' in\n" << run.output;
  }
  EXPECT_NE(run.output.find("Bot: autoplay finished after 10 level(s): back on the main menu"),
            std::string::npos)
      << run.output;

  ASSERT_TRUE(std::filesystem::is_regular_file(data / "SaveData.sav"));
  // The save went to the --data-dir folder, and the default one must not even have been created.
  EXPECT_FALSE(std::filesystem::exists(defaultDataFolder()));
  const SaveData save = ReadSave(data);
  // A lower bound: a new save stands at level 1, and two wins bring it to 3. Later wins may take
  // it further.
  EXPECT_GE(save.Level, 3) << "the first two levels are won";
  EXPECT_GT(save.Coins, 0);
}

// With no stop given a headless run plays its ten seconds: past the splash, whose start writes
// the save file, here into the user's own data folder.
TEST_F(GameProgramTest, WithNoStopGivenAHeadlessRunPlaysOnTheUsersDataFolder) {
  // The test starts no project server for this address; the run must still end with status 0.
  const Run run = RunGame({"--headless", "--server", "http://127.0.0.1:9"});
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("STARTING SCENE"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(defaultDataFolder() / "SaveData.sav"));
}

// The phone keeps scheduled notifications after the game has gone: a headless run lists them.
// The game's start cancels what an earlier run left and schedules its own reminder.
TEST_F(GameProgramTest, AHeadlessRunListsTheScheduledNotificationsAtExit) {
  const std::filesystem::path data = folder_ / "data";
  {
    // The inner block destroys this engine before the game starts, so the two never have the data
    // folder open together.
    Platform::EngineSettings settings;
    settings.dataFolder = data;
    settings.clock = std::make_unique<Platform::SimulatedClock>(1.0 / 60.0);
    Platform::Engine engine(std::move(settings));
    // The seeded entry has the same id as the game's own reminder, so the id can't tell them
    // apart. The text and the delay do: "Come back, thief!" after 7200 s here, against 86400 s in
    // the game's listing.
    engine.System<Platform::LocalNotifications>().Schedule(
        {"notification-default", "Thief", "Come back, thief!", 7200.0, true}, {});
  }
  const Run run = RunGame({"--headless", "--seconds", "2", "--data-dir", data.string(), "--server",
                           "http://127.0.0.1:9"});
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(run.output.find("Come back, thief!"), std::string::npos)
      << "an earlier run's notification outlived the start\n"
      << run.output;
  const std::size_t listed =
      run.output.find("Scheduled notification \"notification-default\": \"ThiefSimulator\": \"");
  ASSERT_NE(listed, std::string::npos) << run.output;
  // The search begins at the entry found above, so a delay printed earlier can't satisfy it. The
  // reminder's body text lies between the two matches and is left unchecked.
  EXPECT_NE(run.output.find("\" in 86400 s, repeating", listed), std::string::npos) << run.output;
}

// One level played on its own: the bot's first plan is that level's, and the save holds its
// reward alone.
TEST_F(GameProgramTest, TheGameplaySceneStartsTheLevelGivenStraightAway) {
  const std::filesystem::path data = folder_ / "data";
  const Run run =
      RunGame({"--headless", "--autoplay", "--scene", "GamePlay", "--level", "10", "--seconds",
               "120", "--data-dir", data.string(), "--server", "http://127.0.0.1:9"});
  ASSERT_EQ(run.code, 0) << run.output;
  const auto firstPlan = run.output.find("Bot: following the plan '");
  ASSERT_NE(firstPlan, std::string::npos) << run.output;
  // 34 is the length of the expected text and must change with it. The closing colon pins the
  // whole number, and since firstPlan is the first match, an earlier plan for another level would
  // fail here.
  EXPECT_EQ(run.output.compare(firstPlan, 34, "Bot: following the plan 'Level 10:"), 0)
      << run.output;
  EXPECT_NE(run.output.find("Bot: level 10 played"), std::string::npos) << run.output;
  // The space after the 1 matters: "level 10 played" does not contain "level 1 played".
  EXPECT_EQ(run.output.find("Bot: level 1 played"), std::string::npos) << run.output;
  const SaveData save = ReadSave(data);
  EXPECT_EQ(save.Coins, 825) << "level 10's reward and nothing else";
}

// Survival chosen on the command line: the bot enters it through the main menu's button, sits
// the clock out and is paid, and no level is passed.
TEST_F(GameProgramTest, TheSurvivalModeIsPlayedFromTheMainMenusButton) {
  const std::filesystem::path data = folder_ / "data";
  const Run run = RunGame({"--headless", "--autoplay", "--mode", "SurvivalMode", "--data-dir",
                           data.string(), "--server", "http://127.0.0.1:9"});
  ASSERT_EQ(run.code, 0) << run.output;
  // The reward line shows the coins going from 0 to 150, which fits the new data folder, and "0
  // level(s)" shows that survival doesn't count as a level.
  for (const char* line :
       {"Bot: following the plan 'Menus: from the main menu into the survival level'",
        "Bot: step 6/7: tap SurvivalButton", "Reward # 0-> 150 Coins", "Bot: survival played",
        "Bot: autoplay finished after 0 level(s): back on the main menu"}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << "no '" << line << "' in\n" << run.output;
  }
  EXPECT_EQ(run.output.find("Bot: level 1 played"), std::string::npos) << run.output;
  const SaveData save = ReadSave(data);
  EXPECT_EQ(save.Level, 1);
  EXPECT_GE(save.Coins, 150);
}

// The default data folder is worked out from HOME, so the expected text uses the test's own home.
// Asking for help must not create that folder.
TEST_F(GameProgramTest, HelpShowsEveryOptionWithItsDefault) {
  const Run run = RunGame({"--help"});
  ASSERT_EQ(run.code, 0) << run.output;
  const std::vector<std::string> wanted = {
      "--headless",
      "--autoplay",
      "--frames N",
      "--seconds S",
      "--data-dir DIR=" + defaultDataFolder().string(),
      "--assets DIR=" + std::string(THIEF_ASSETS_DIR),
      "--scene NAME=SplashScreen",
      "--level N",
      "--mode MODE",
      "--server URL=http://127.0.0.1:8080",
      "--services FILE",
      "--screenshot DIR",
      "Exit status: 0 when the run ends, 1 when the bot fails a plan, 2 for a bad command line"};
  for (const std::string& line : wanted) {
    EXPECT_NE(run.output.find(line), std::string::npos) << "no '" << line << "' in\n" << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(defaultDataFolder()));
}

TEST_F(GameProgramTest, TheBotReadsItsPlansFromTheAssetsFolderGiven) {
  // The shipped design data without the bot's plans.
  const std::filesystem::path assets = folder_ / "assets";
  std::filesystem::create_directories(assets);
  for (const auto& entry : std::filesystem::directory_iterator(THIEF_ASSETS_DIR)) {
    // Leaving out this one folder makes the bot's plans the sole thing missing, so the failure
    // can't come from scenes or other data.
    if (entry.path().filename() == "Plans") continue;
    std::filesystem::copy(entry.path(), assets / entry.path().filename(),
                          std::filesystem::copy_options::recursive);
  }
  const Run run = RunGame({"--headless", "--autoplay", "--assets", assets.string(), "--data-dir",
                           (folder_ / "data").string(), "--server", "http://127.0.0.1:9"});
  EXPECT_EQ(run.code, 1) << run.output;
  // The full path in the message shows that the plans were sought in the folder given by --assets
  // and not in the built-in THIEF_ASSETS_DIR, where they exist.
  EXPECT_NE(run.output.find("Bot: autoplay stopped: " + (assets / "Plans/Menus.json").string() +
                            ": can't be read"),
            std::string::npos)
      << run.output;
}

// One row of the screenshot table. The files must be listed in sorted order, because the test
// compares them with a sorted directory listing; the number prefixes make that the order of
// showing too.
struct ScreenshotRun {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> files;  // the screens shown, in order, and the last frame
};

class ScreenshotTest : public GameProgramTest,
                       public ::testing::WithParamInterface<ScreenshotRun> {};

TEST_P(ScreenshotTest, WritesEachScreenShownAndTheLastFrame) {
  const std::filesystem::path shots = folder_ / "shots";
  std::filesystem::create_directories(shots);
  std::map<std::string, std::string> env = Environment();
  // Mesa's software rasterizer on one thread, as the drawing tests run it.
  env["LP_NUM_THREADS"] = "0";
  // Matters when the game is built with AddressSanitizer: a leak report at exit would turn the
  // status into a failure, and the test needs 0. It replaces an inherited ASAN_OPTIONS for this
  // child.
  env["ASAN_OPTIONS"] = "detect_leaks=0";
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--screenshot", shots.string(), "--data-dir",
                           (folder_ / "data").string(), "--server", "http://127.0.0.1:9"});
  // Started directly and not through RunGame, which would use the plain Environment() without the
  // two variables added above.
  Program game(kThief, args, folder_ / "game.log", env);
  ASSERT_EQ(game.Wait(), 0) << game.Output();
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(shots)) {
    EXPECT_GT(entry.file_size(), 1000u) << entry.path();
    written.push_back(entry.path().filename().string());
  }
  // directory_iterator gives entries in no fixed order, so they are sorted before the comparison.
  // Comparing whole lists makes an extra picture fail as much as a missing one.
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, GetParam().files) << game.Output();
  for (const std::string& file : GetParam().files) {
    EXPECT_NE(game.Output().find("Screenshot written: " + (shots / file).string()),
              std::string::npos);
  }
}

const ScreenshotRun kScreenshotRuns[] = {
    {"StopsAfterTheFramesGiven",
     {"--headless", "--frames", "120"},
     {"01-SplashScreen.png", "02-last-frame.png"}},
    {"StopsAfterTheSecondsGiven",
     {"--headless", "--seconds", "2"},
     {"01-SplashScreen.png", "02-last-frame.png"}},
    {"FromTheSceneGiven",
     {"--headless", "--scene", "LevelSelection", "--frames", "120"},
     {"01-LevelSelection.png", "02-last-frame.png"}},
};

// The row's name becomes the test's name, so gtest needs it unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(GameProgramTest, ScreenshotTest, ::testing::ValuesIn(kScreenshotRuns),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCommandLine {
  const char* name;
  std::vector<std::string> args;
  std::string message;  // the first line of the output; "{dir}" is the test's folder
};

class BadCommandLineTest : public GameProgramTest,
                           public ::testing::WithParamInterface<BadCommandLine> {};

TEST_P(BadCommandLineTest, ExitsWithTwoSayingWhatIsWrongAndTouchesNoData) {
  const std::string dir = folder_.path().string();
  { std::ofstream(folder_ / "broken.json") << "{\"admob\": "; }
  std::vector<std::string> args = GetParam().args;
  for (std::string& arg : args) {
    // 5 is the length of "{dir}", and the first occurrence in an argument is replaced:
    // "{dir}/none" becomes the test folder's path followed by "/none". The folder is known only at
    // run time, so the static table can't hold it.
    if (const auto at = arg.find("{dir}"); at != std::string::npos) arg.replace(at, 5, dir);
  }
  std::string message = GetParam().message;
  if (const auto at = message.find("{dir}"); at != std::string::npos) message.replace(at, 5, dir);

  const Run run = RunGame(args);
  EXPECT_EQ(run.code, 2) << run.output;
  // The added newline ties the message to the end of a line, so "levels 1 to 10" would not be
  // satisfied by "levels 1 to 100".
  EXPECT_NE(run.output.find(message + "\n"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(defaultDataFolder() / "SaveData.sav"));
}

// The rows cover text that is no valid value ("ten", "3rd"), paths and scenes not found on disk,
// and options that don't fit together, such as --level 2 with the default SplashScreen. Level 0 is
// refused as a number, while 11 is refused against the game's ten levels, hence the different
// messages.
const BadCommandLine kBadCommandLines[] = {
    {"ZeroFrames", {"--frames", "0"}, "--frames: expects a whole number above 0, not '0'"},
    {"FramesNotANumber",
     {"--frames", "ten"},
     "--frames: expects a whole number above 0, not 'ten'"},
    {"NegativeSeconds",
     {"--seconds", "-1"},
     "--seconds: expects a number of seconds above 0, not '-1'"},
    {"MissingAssets", {"--assets", "{dir}/none"}, "--assets: Directory does not exist: {dir}/none"},
    {"MissingServices",
     {"--services", "{dir}/none.json"},
     "--services: File does not exist: {dir}/none.json"},
    {"BrokenServices",
     {"--headless", "--services", "{dir}/broken.json"},
     "Services profile {dir}/broken.json is not valid JSON."},
    {"UnknownScene",
     {"--scene", "Vault"},
     "--scene: no scene file " THIEF_ASSETS_DIR "/Scenes/Vault.json"},
    {"SceneAsAPath",
     {"--scene", "../../etc/passwd"},
     "--scene: a scene's name, not a path: ../../etc/passwd"},
    {"UnknownOption", {"--fast"}, "The following argument was not expected: --fast"},
    {"LevelBeyondTheGame",
     {"--headless", "--scene", "GamePlay", "--level", "11", "--data-dir", "{dir}/data"},
     "--level 11: the game has levels 1 to 10"},
    {"LevelZero",
     {"--scene", "GamePlay", "--level", "0"},
     "--level: expects a level number from 1, not '0'"},
    {"LevelNotANumber",
     {"--scene", "GamePlay", "--level", "3rd"},
     "--level: expects a level number from 1, not '3rd'"},
    {"UnknownMode",
     {"--mode", "Heist"},
     "--mode: Heist not in {LevelMode,SurvivalMode,SandboxMode}"},
    {"LevelWithoutTheGameplayScene",
     {"--level", "2"},
     "--level: only with --scene GamePlay, not with SplashScreen"},
};

INSTANTIATE_TEST_SUITE_P(GameProgramTest, BadCommandLineTest, ::testing::ValuesIn(kBadCommandLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace AppTesting
