/*
 * Holds one unowned pointer: Register replaces it, Current returns it, null until the first
 * Register.
 */
#include "framework/facades/mediation_core.h"

namespace MirelGames::Briskwork {

namespace {
MediationCore* registered = nullptr;
}

MediationCore* MediationCore::Current() {
  return registered;
}

void MediationCore::Register(MediationCore* core) {
  registered = core;
}

}  // namespace MirelGames::Briskwork
