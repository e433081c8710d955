#pragma once
// The destination zone of a drive: when one of the player's cars (tagged "PlayerCar" or
// "GoldenPlayerCar") enters, the thief gets out, the minimap is sent on to the next place (when
// one is given), the cars can no longer be entered, and the zone hides itself (it fires once).

#include "gameplay/vehicles/minimap_distance_settter.h"
#include "gameplay/vehicles/minimap_requirnment.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/minimap/minimap_camera.h"

class zoneDetector : public Platform::Component {
  COMPONENT(zoneDetector, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::GameObject> DistantObject;  // the next minimap destination
  Platform::Ref<Platform::MinimapCamera> MinimapCamera;
  Platform::Ref<::MinimapDistanceSettter> MinimapDistanceSettter;
  Platform::Ref<::MinimapRequirnment> MinimapRequirnment;

 protected:
  void OnTriggerEnter(Platform::Collider& other) override;
};
