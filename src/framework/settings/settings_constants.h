#pragma once
// Where the build tooling finds the settings asset and writes builds. A testing build goes below
// the build server (or the local project) under the testing folder, a production build under
// the production folder.

#include <string_view>

namespace MirelGames::Briskwork::Settings {

struct SettingsConstants {
  static constexpr std::string_view BuildServerWin = "Q:";
  static constexpr std::string_view BuildServerMac = "/Volumes/Builds";
  static constexpr std::string_view BriskSettingsAssetName = "BriskSettings";
  static constexpr std::string_view BriskSettingsPath = "Resources/MirelGames/Briskwork";
  static constexpr std::string_view BriskSettingsAssetExtension = ".asset";
  static constexpr std::string_view TestBuildBasePath = "/Testing/";
  static constexpr std::string_view ProductionBuildBasePath = "/Production/";
  static constexpr std::string_view TestBuildBaseLocalPath = "/Builds/Testing/";
  static constexpr std::string_view ProductionBuildBaseLocalPath = "/Builds/Production/";
};

}  // namespace MirelGames::Briskwork::Settings
