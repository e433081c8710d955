#pragma once
// The framework's settings as the shared foundation's project initializer sees them.

namespace MirelGames::Briskwork::Settings {

// Installs the link to BriskSettings (idempotent); RegisterFrameworkTypes() calls it.
void InstallBriskSettingsLink();

}  // namespace MirelGames::Briskwork::Settings
