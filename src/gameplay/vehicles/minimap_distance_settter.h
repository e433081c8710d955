#pragma once
// Sends the minimap to one destination with one camera when it starts (usually switched on by
// ActivateMinimapItemDistantSetterScript on the levels that guide the player).

#include "gameplay/vehicles/minimap_requirnment.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/minimap/minimap_camera.h"

class MinimapDistanceSettter : public Platform::Component {
  COMPONENT(MinimapDistanceSettter, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<MinimapRequirnment> minimap;
  Platform::Ref<Platform::GameObject> destination;
  Platform::Ref<Platform::MinimapCamera> minimapCamera;

  void SetValueOnMinimap();

 protected:
  void Start() override;
};
