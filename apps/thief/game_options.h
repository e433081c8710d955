#pragma once
// The game executable's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace Thief {

struct GameOptions {
  bool headless = false;
  bool autoplay = false;                // the player bot plays the levels it reaches
  std::optional<std::uint64_t> monkey;  // the seed of random play
  std::optional<long> frames;           // stop after this many frames
  std::optional<double> seconds;        // stop after this much simulated real time
  std::filesystem::path dataDir;        // empty: the user's data folder
  std::filesystem::path assetsDir;
  std::string scene = "SplashScreen";
  std::optional<int> level;               // one-based; only with the GamePlay scene
  std::string mode;                       // "LevelMode", "SurvivalMode", "SandboxMode"; empty: none
  std::filesystem::path screenshotDir;    // empty: no screenshots
  std::string server;                     // the project server's base address; empty: the setting
  std::filesystem::path servicesProfile;  // scripts the simulated outside services; empty: none
};

struct ExitRequest {
  int code;  // --help, or a bad command line (the message is already printed)
};

std::variant<GameOptions, ExitRequest> ParseGameOptions(int argc, char** argv);

}  // namespace Thief
