#pragma once
// On the levels whose getaway is guided by the minimap (4, 5 and 9), switches on the
// destination's marker and the distance setter that routes the map to it. Both start disabled
// in the scene; on other levels, or with either missing, they stay off.

#include <cstdint>

#include "gameplay/vehicles/minimap_distance_settter.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/minimap/minimap_item.h"

class ActivateMinimapItemDistantSetterScript : public Platform::Component {
  COMPONENT(ActivateMinimapItemDistantSetterScript, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<MinimapDistanceSettter> minimapDistanceSettter;
  Platform::Ref<Platform::MinimapItem> minimapItem;

  void ActivateScripts();
  // The levels (one-based) that show the minimap's destination.
  static bool GuidesOnLevel(std::int32_t level);

 protected:
  void Start() override;
};
