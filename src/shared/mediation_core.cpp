/*
 * Keeps the registered core in one file-local pointer, null until Register replaces it.
 */
#include "shared/mediation_core.h"

namespace MirelGames::Shared {

namespace {
MediationCore* registered = nullptr;
}

MediationCore* MediationCore::Current() {
  return registered;
}

void MediationCore::Register(MediationCore* core) {
  registered = core;
}

}  // namespace MirelGames::Shared
