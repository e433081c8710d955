/*
 * Bridges the shared settings link to TGSettings: its three setters pass their argument straight
 * on to the static setter of the same name.
 */
#include "mediation/settings/tg_settings_link.h"

#include "mediation/settings/tg_settings.h"
#include "shared/mediation_settings_link.h"

namespace MirelGames::Tollgate {

namespace {

class TGSettingsLink final : public Shared::MediationSettingsLink {
 public:
  void SetPlatform(Shared::Platforms platform) override { TGSettings::SetPlatform(platform); }
  void SetLogs(bool logs) override { TGSettings::SetLogs(logs); }
  void SetBrand(Shared::Brands brand) override { TGSettings::SetBrand(brand); }
};

}  // namespace

void InstallTGSettingsLink() {
  // Static, so the pointer given to Install outlives this call.
  static TGSettingsLink link;
  Shared::MediationSettingsLink::Install(&link);
}

}  // namespace MirelGames::Tollgate
