/*
 * Keeps the installed start-up interface in one file-local pointer, which Install overwrites and
 * Installed returns.
 */
#include "shared/mediation_startup.h"

namespace MirelGames::Shared {

namespace {
MediationStartup* installed = nullptr;
}

void MediationStartup::Install(MediationStartup* startup) {
  installed = startup;
}

MediationStartup* MediationStartup::Installed() {
  return installed;
}

}  // namespace MirelGames::Shared
