#pragma once
// The facades' view of the mediation library lives in the shared foundation; the framework's
// code keeps naming it MediationCore.

#include "shared/mediation_core.h"

namespace MirelGames::Briskwork {
using Shared::MediationCore;
}  // namespace MirelGames::Briskwork
