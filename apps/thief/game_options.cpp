/*
 * Turns the command line into a filled GameOptions, or into the exit status to end with. Each
 * option is bound to a field or a local and checked one value at a time while CLI11 parses; rules
 * that need several values run after that, in the same try block, so their errors are printed the
 * same way. Only then are the locals copied into the result.
 */
#include "game_options.h"

#include <CLI/CLI.hpp>

#include "platform/storage/data_folder.h"
#include "shared/shared_constants.h"

namespace Thief {

namespace {

// CLI11's own range check prints the whole range of a double; say what is wanted instead.
CLI::Validator Positive(const std::string& what) {
  // CLI11 takes an empty string as acceptance and other text as the error. The lambda keeps its
  // own copy of the wording, as it runs after this function has returned.
  return CLI::Validator(
      [what](std::string& value) -> std::string {
        // std::stod throws on text with no number and on overflow, and both fall through to the
        // message. It also stops at the first odd character, so "12abc" gives 12 with used 2 of 5
        // and is refused.
        try {
          std::size_t used = 0;
          const double number = std::stod(value, &used);
          if (used == value.size() && number > 0.0) return {};
        } catch (const std::exception&) {
        }
        return "expects " + what + " above 0, not '" + value + "'";
      },
      "POSITIVE");
}

// A level number: a whole number from 1 (the top is the game's, checked once it has loaded).
CLI::Validator LevelNumber() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        try {
          std::size_t used = 0;
          const long number = std::stol(value, &used);
          // The upper bound keeps the value within the int that --level is stored in.
          if (used == value.size() && number >= 1 && number <= 1000000) return {};
        } catch (const std::exception&) {
        }
        return "expects a level number from 1, not '" + value + "'";
      },
      "LEVEL");
}

constexpr const char* kExitCodes =
    "Exit status: 0 when the run ends, 1 when the bot fails a plan, 2 for a bad command line\n"
    "or a services script that can't be used.";

}  // namespace

// CLI11 writes through references to these locals, so they must stay in scope until the parse is
// done.
std::variant<GameOptions, ExitRequest> ParseGameOptions(int argc, char** argv) {
  GameOptions options;
  options.assetsDir = THIEF_ASSETS_DIR;
  long frames = 0;
  double seconds = 0.0;
  std::string dataDir;
  std::string assetsDir = options.assetsDir.string();

  CLI::App app{"Thief: a first-person heist game."};
  app.footer(kExitCodes);
  app.add_flag("--headless", options.headless,
               "Run the same frames with no window, on a simulated clock");
  auto* autoplayFlag =
      app.add_flag("--autoplay", options.autoplay,
                   "A player bot plays the levels it reaches through the touch controls");
  std::uint64_t monkeySeed = 0;
  auto* monkeyOption =
      app.add_option(
             "--monkey", monkeySeed,
             "Random taps and touch-control moves in every scene, with random service failures, "
             "all drawn from SEED")
          ->type_name("SEED")
          ->excludes(autoplayFlag);
  auto* framesOption =
      app.add_option("--frames", frames,
                     "Stop after N frames (headless, with no stop given: 600, or the end of "
                     "autoplay)")
          ->type_name("N")
          ->check(Positive("a whole number"));
  auto* secondsOption =
      app.add_option("--seconds", seconds, "Stop after S seconds of simulated real time")
          ->type_name("S")
          ->check(Positive("a number of seconds"));
  // default_str changes only the help text: without the option dataDir stays empty. --server works
  // the same way.
  app.add_option("--data-dir", dataDir, "Persistent data folder (save file, preferences)")
      ->type_name("DIR")
      ->default_str(Platform::DefaultDataFolder("thief").string());
  // capture_default_str shows the value assetsDir holds now, so it has to be set beforehand. The
  // empty description keeps the check's name out of the help.
  app.add_option("--assets", assetsDir, "Design data folder")
      ->type_name("DIR")
      ->check(CLI::Validator(CLI::ExistingDirectory).description(""))
      ->capture_default_str();
  app.add_option("--scene", options.scene, "Start in this scene instead of the splash")
      ->type_name("NAME")
      ->capture_default_str();
  int level = 0;
  auto* levelOption =
      app.add_option("--level", level,
                     "With --scene GamePlay: play this level (one-based) straight away")
          ->type_name("N")
          ->check(LevelNumber());
  app.add_option("--mode", options.mode,
                 "The game mode, as chosen on the main menu (with --scene GamePlay: played "
                 "straight away; with --autoplay: the mode the bot plays)")
      ->type_name("MODE")
      ->check(CLI::IsMember({"LevelMode", "SurvivalMode", "SandboxMode"}));
  app.add_option("--server", options.server, "The project server's base address")
      ->type_name("URL")
      ->default_str(MirelGames::Shared::SharedConstants::CORE_URL);
  std::string servicesProfile;
  app.add_option("--services", servicesProfile,
                 "A JSON script for the simulated outside services (default: their scripted "
                 "answers; in a window without --autoplay, <assets>/Services/InWindow.json)")
      ->type_name("FILE")
      ->check(CLI::Validator(CLI::ExistingFile).description(""));
  std::string screenshotDir;
  app.add_option("--screenshot", screenshotDir,
                 "Write a PNG of each screen shown (and of the last frame) into DIR")
      ->type_name("DIR");
  try {
    app.parse(argc, argv);
    const std::filesystem::path sceneFile =
        std::filesystem::path(assetsDir) / "Scenes" / (options.scene + ".json");
    if (options.scene.find("..") != std::string::npos) {
      throw CLI::ValidationError("--scene", "a scene's name, not a path: " + options.scene);
    }
    // The default scene is checked too, so an assets folder without Scenes/SplashScreen.json fails
    // here.
    if (!std::filesystem::is_regular_file(sceneFile)) {
      throw CLI::ValidationError("--scene", "no scene file " + sceneFile.string());
    }
    // The scene defaults to SplashScreen, so "--level 3" alone is refused.
    if (levelOption->count() > 0 && options.scene != "GamePlay") {
      throw CLI::ValidationError("--level",
                                 "only with --scene GamePlay, not with " + options.scene);
    }
  } catch (const CLI::ParseError& e) {
    // --help arrives here as an exception too, with code 0. CLI11's various error codes all become
    // 2, because 1 means a failed plan.
    const int code = app.exit(e);
    return ExitRequest{code == 0 ? 0 : 2};
  }
  // Going by count() and not by the value lets "--monkey 0" mean seed 0, while leaving it out
  // keeps the optional empty.
  if (monkeyOption->count() > 0) options.monkey = monkeySeed;
  if (framesOption->count() > 0) options.frames = frames;
  if (levelOption->count() > 0) options.level = level;
  if (secondsOption->count() > 0) options.seconds = seconds;
  options.dataDir = dataDir;
  options.assetsDir = assetsDir;
  options.screenshotDir = screenshotDir;
  options.servicesProfile = servicesProfile;
  return options;
}

}  // namespace Thief
