/*
 * Keeps the installed settings link in one file-local pointer; a later Install replaces the
 * earlier link.
 */
#include "shared/mediation_settings_link.h"

namespace MirelGames::Shared {

namespace {
MediationSettingsLink* installed = nullptr;
}

void MediationSettingsLink::Install(MediationSettingsLink* link) {
  installed = link;
}

MediationSettingsLink* MediationSettingsLink::Installed() {
  return installed;
}

}  // namespace MirelGames::Shared
