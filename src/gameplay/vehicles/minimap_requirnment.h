#pragma once
// Points the level's minimap at the player and its route display at the current destination:
// the map shows the player's minimap camera, the route starts at that camera and, when a
// destination is set, is computed and drawn to it. Without a destination the camera is kept
// and no route is drawn.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/minimap/minimap_camera.h"
#include "platform/minimap/minimap_renderer.h"
#include "platform/minimap/minimap_route.h"

class MinimapRequirnment : public Platform::Component {
  COMPONENT(MinimapRequirnment, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::MinimapRenderer> miniMapRenderer;
  Platform::Ref<Platform::MinimapCamera> playerMiniMapCamera;
  Platform::Ref<Platform::MinimapRoute> playerMinimapRoutes;
  Platform::Ref<Platform::GameObject> PlayerMinimapDestinationpoint;  // optional

  void InitMap();
  // Each argument that is given replaces the destination or the camera; then InitMap().
  void SetMinmapDistance(Platform::GameObject* minimapDestinationPoint,
                         Platform::MinimapCamera* playerMiniMap_Camera);

 protected:
  void Start() override;
};
