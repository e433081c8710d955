/*
 * Keeps the framework's settings link in one file-local pointer, null until Install sets it.
 */
#include "shared/project_settings_link.h"

namespace MirelGames::Shared {

namespace {
ProjectSettingsLink* installed = nullptr;
}

void ProjectSettingsLink::Install(ProjectSettingsLink* link) {
  installed = link;
}

ProjectSettingsLink* ProjectSettingsLink::Installed() {
  return installed;
}

}  // namespace MirelGames::Shared
