#pragma once

namespace MirelGames::Briskwork {

// Registers the framework's component types with the type registry, once at start-up.
void RegisterFrameworkTypes();

}  // namespace MirelGames::Briskwork
