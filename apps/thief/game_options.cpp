#include "game_options.h"

#include <CLI/CLI.hpp>

namespace Thief {

std::variant<GameOptions, ExitRequest> ParseGameOptions(int argc, char** argv) {
  GameOptions options;
  options.assetsDir = THIEF_ASSETS_DIR;
  long frames = 0;
  double seconds = 0.0;
  std::string dataDir;
  std::string assetsDir = options.assetsDir.string();

  CLI::App app{"Thief: a first-person heist game."};
  app.add_flag("--headless", options.headless, "Run the same frames with no window");
  auto* autoplayFlag =
      app.add_flag("--autoplay", options.autoplay,
                   "A player bot plays the levels it reaches through the touch controls");
  std::uint64_t monkeySeed = 0;
  auto* monkeyOption =
      app.add_option(
             "--monkey", monkeySeed,
             "Random taps and touch-control moves in every scene, with random service failures, "
             "all drawn from SEED")
          ->excludes(autoplayFlag);
  auto* framesOption =
      app.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
  auto* secondsOption = app.add_option("--seconds", seconds, "Stop after S seconds of real time")
                            ->check(CLI::PositiveNumber);
  app.add_option("--data-dir", dataDir, "Persistent data folder (save file, preferences)");
  app.add_option("--assets", assetsDir, "Design data folder")->check(CLI::ExistingDirectory);
  app.add_option("--scene", options.scene, "Start in this scene instead of the splash");
  app.add_option("--server", options.server, "The project server's base address (scheme and host)");
  std::string servicesProfile;
  app.add_option("--services", servicesProfile,
                 "A JSON profile that scripts the simulated outside services")
      ->check(CLI::ExistingFile);
  std::string screenshotDir;
  app.add_option("--screenshot", screenshotDir,
                 "Write a PNG of each screen shown (and of the last frame) into DIR");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return ExitRequest{app.exit(e)};
  }
  if (monkeyOption->count() > 0) options.monkey = monkeySeed;
  if (framesOption->count() > 0) options.frames = frames;
  if (secondsOption->count() > 0) options.seconds = seconds;
  options.dataDir = dataDir;
  options.assetsDir = assetsDir;
  options.screenshotDir = screenshotDir;
  options.servicesProfile = servicesProfile;
  return options;
}

}  // namespace Thief
