#pragma once
// Records of the settings editor, with no use while the game runs: the projects the project
// server lists, and the link lists the editor shows.

#include <cstdint>
#include <string>

#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Settings {

// One project as listed by the project server.
struct ProjectData {
  RECORD(ProjectData)
  std::int32_t Id = 0;
  std::string Platform;
  std::string Name;
  std::string Brand;
  std::string Category;
  std::string BundleId;
  std::string AppleId;
  std::string Version;
  std::string AccountURL;
};

struct MoreFunURL {
  RECORD(MoreFunURL)
  std::string Platform;
  std::string Link;
};

struct SocialMediaURL {
  RECORD(SocialMediaURL)
  std::string SMName;
  std::string Link;
};

}  // namespace MirelGames::Briskwork::Settings
