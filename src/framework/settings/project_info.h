#pragma once
// One platform's store identity of the project.

#include <cstdint>
#include <string>

#include "platform/reflect/type_info.h"
#include "shared/enums.h"

namespace MirelGames::Briskwork::Settings {

struct ProjectInfo {
  RECORD(ProjectInfo)

  ProjectInfo() = default;
  // Version empty and build code 0: a copy of another platform's identity starts unreleased.
  ProjectInfo(std::string projectName, Shared::Brands brand, Shared::ProjectCategory category,
              std::string bundleIdentifier);

  std::string ProjectName;
  Shared::Brands Brand = static_cast<Shared::Brands>(0);
  Shared::ProjectCategory Category = Shared::ProjectCategory::Action;
  std::string BundleIdentifier;
  std::string Version;         // the marketing version, e.g. "1.0.2"
  std::int32_t BuildCode = 0;  // the store build number

  bool operator==(const ProjectInfo&) const = default;
};

}  // namespace MirelGames::Briskwork::Settings
