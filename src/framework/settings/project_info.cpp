/*
 * Builds a project identity from its four descriptive parts and registers all six fields for
 * reflection.
 */
#include "framework/settings/project_info.h"

#include <utility>

#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Settings {

// Both strings are taken by value and moved into place, so a temporary is not copied. The
// initialisers follow the declaration order in the header, which is the order C++ runs them in.
ProjectInfo::ProjectInfo(std::string projectName, Shared::Brands brand,
                         Shared::ProjectCategory category, std::string bundleIdentifier)
    : ProjectName(std::move(projectName)),
      Brand(brand),
      Category(category),
      BundleIdentifier(std::move(bundleIdentifier)) {}

void ProjectInfo::Reflect(::Platform::TypeBuilder<ProjectInfo>& type) {
  type.Field("ProjectName", &ProjectInfo::ProjectName)
      .Field("Brand", &ProjectInfo::Brand)
      .Field("Category", &ProjectInfo::Category)
      .Field("BundleIdentifier", &ProjectInfo::BundleIdentifier)
      .Field("Version", &ProjectInfo::Version, "marketing version, e.g. 1.0.2")
      .Field("BuildCode", &ProjectInfo::BuildCode, "store build number");
}

}  // namespace MirelGames::Briskwork::Settings
