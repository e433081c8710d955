/*
 * Registers the fields of an ad placement record under their names, so that reflection can read
 * and write them.
 */
#include "framework/settings/ad_placements.h"

#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Settings {

void AdPlacements::Reflect(::Platform::TypeBuilder<AdPlacements>& type) {
  type.Field("Use", &AdPlacements::Use)
      .Field("PlacementName", &AdPlacements::PlacementName)
      .Field("PlacementNetwork", &AdPlacements::PlacementNetwork, "AUTO: the mediation's priority");
}

}  // namespace MirelGames::Briskwork::Settings
