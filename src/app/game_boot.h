#pragma once
// The game's start-up on an engine made by the caller: every component type, the UI input,
// the outside services' script, the project server's address, the settings identity and the
// save file, then the first scene. The game program and the whole-game tests start this way.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/result.h"
#include "platform/core/engine.h"

namespace Thief {

struct BootSettings {
  std::string scene = "SplashScreen";
  std::optional<int> level;               // one-based: the gameplay scene starts this level
  std::string mode;                       // a GameMode's name, as the main menu chooses it
  std::string server;                     // the project server's base address; empty: the setting
  std::filesystem::path servicesProfile;  // scripts the outside services; empty: left as it is
};

// Fails, before any scene loads or the save file is touched, when the services script can't be
// used or the level is not one of the game's.
Platform::Status BootGame(Platform::Engine& engine, const BootSettings& settings);

}  // namespace Thief
