#pragma once

namespace MirelGames::Briskwork {

// Registers the framework's component types with the type registry and connects its settings
// to the shared foundation, once at start-up.
void RegisterFrameworkTypes();

}  // namespace MirelGames::Briskwork
