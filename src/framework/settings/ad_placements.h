#pragma once
// One configured ad moment: whether it is used and which network serves it.

#include "platform/reflect/type_info.h"
#include "shared/enums.h"

namespace MirelGames::Briskwork::Settings {

struct AdPlacements {
  RECORD(AdPlacements)

  AdPlacements() = default;
  AdPlacements(bool use, Shared::PlacementNames placementName, Shared::Networks network)
      : Use(use), PlacementName(placementName), PlacementNetwork(network) {}

  bool Use = false;
  Shared::PlacementNames PlacementName = Shared::PlacementNames::MainMenu;
  Shared::Networks PlacementNetwork = Shared::Networks::ADMOB;

  bool operator==(const AdPlacements&) const = default;
};

}  // namespace MirelGames::Briskwork::Settings
