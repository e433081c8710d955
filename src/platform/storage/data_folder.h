#pragma once

#include <filesystem>
#include <string_view>

namespace Platform {

// Where an application keeps its saves and preferences by default:
// $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>, else ./<app>-data. Empty or relative
// values of XDG_DATA_HOME are ignored, as the XDG base directory rules require. Only computes
// the path; the caller creates and owns the folder.
std::filesystem::path DefaultDataFolder(std::string_view appName);

}  // namespace Platform
