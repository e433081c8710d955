#pragma once
// What the project initializer reads from and writes to the framework's settings. The framework
// implements this and installs it at start-up, so the shared foundation never includes it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/enums.h"

namespace MirelGames::Shared {

class ProjectSettingsLink {
 public:
  struct Placement {
    bool use = false;
    PlacementNames name = PlacementNames::MainMenu;
    Networks network = Networks::ADMOB;
  };

  virtual ~ProjectSettingsLink() = default;

  virtual std::int32_t ProjectID() const = 0;
  virtual Platforms Platform() const = 0;
  virtual std::string Signature() const = 0;  // a credential: never log it
  virtual std::string AppVersion() const = 0;
  virtual void OverrideSharedData() = 0;
  virtual void OverrideProjectSettings(bool enableTestAds, bool enableAdvertisements,
                                       bool enableCrossPromo, bool enableLogs) = 0;
  virtual void OverridePlacements(std::vector<Placement> placements) = 0;

  // What the mediation library's settings ask of the framework: the placement of that name
  // (none when the settings do not declare it), the advertisements switch and the player's
  // remove-ads purchase.
  virtual std::optional<Placement> PlacementByName(PlacementNames name) const = 0;
  virtual bool IsAdvertisementsEnabled() const = 0;
  virtual bool IsRemoveAdsPurchased() const = 0;

  // Not owned: install nullptr before the installed link goes.
  static void Install(ProjectSettingsLink* link);
  static ProjectSettingsLink* Installed();
};

}  // namespace MirelGames::Shared
