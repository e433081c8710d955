#pragma once
// What the framework's settings hand to the mediation library's settings at start-up: the
// platform (UDP included), the logs switch and the brand. The mediation library implements this
// and installs it; until then the values go nowhere.

#include "shared/enums.h"

namespace MirelGames::Shared {

class MediationSettingsLink {
 public:
  virtual ~MediationSettingsLink() = default;

  // Called in this order.
  virtual void SetPlatform(Platforms platform) = 0;
  virtual void SetLogs(bool logs) = 0;
  virtual void SetBrand(Brands brand) = 0;

  // Not owned: install nullptr before the installed link goes.
  static void Install(MediationSettingsLink* link);
  static MediationSettingsLink* Installed();
};

}  // namespace MirelGames::Shared
