/*
 * Hands its destination and camera to the minimap component at start, and again when the operation
 * is called. An empty reference leaves the receiver's current value in place, and without a
 * minimap nothing happens.
 */
#include "gameplay/vehicles/minimap_distance_settter.h"

#include "platform/reflect/type_builder.h"

void MinimapDistanceSettter::Reflect(Platform::TypeBuilder<MinimapDistanceSettter>& type) {
  type.Field("minimap", &MinimapDistanceSettter::minimap)
      .Field("destination", &MinimapDistanceSettter::destination)
      .Field("minimapCamera", &MinimapDistanceSettter::minimapCamera)
      .Operation("SetValueOnMinimap", &MinimapDistanceSettter::SetValueOnMinimap);
}

void MinimapDistanceSettter::Start() {
  SetValueOnMinimap();
}

void MinimapDistanceSettter::SetValueOnMinimap() {
  if (auto* map = minimap.Get()) map->SetMinmapDistance(destination.Get(), minimapCamera.Get());
}
