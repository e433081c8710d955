#pragma once
// Every type the game's scene and prefab files can name, registered once per process as the
// game does at start.

#include "framework/framework_types.h"
#include "gameplay/gameplay_types.h"
#include "mediation/mediation_types.h"
#include "platform/platform_types.h"
#include "shared/shared_types.h"

namespace Fuzz {

inline void RegisterGameTypes() {
  static const bool registered = [] {
    Platform::RegisterPlatformTypes();
    MirelGames::Shared::RegisterSharedTypes();
    MirelGames::Briskwork::RegisterFrameworkTypes();
    RegisterGameplayTypes();
    RegisterMediationTypes();
    return true;
  }();
  (void)registered;
}

}  // namespace Fuzz
