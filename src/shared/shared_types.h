#pragma once

namespace MirelGames::Shared {

// Registers the shared foundation's component types with the type registry, once at start-up.
void RegisterSharedTypes();

}  // namespace MirelGames::Shared
