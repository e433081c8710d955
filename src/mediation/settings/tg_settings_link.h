#pragma once
// The framework's settings hand the platform, the logs switch and the brand to TGSettings
// through this link at start-up.

namespace MirelGames::Tollgate {

// Installs the link to TGSettings (idempotent); RegisterMediationTypes() calls it.
void InstallTGSettingsLink();

}  // namespace MirelGames::Tollgate
