/*
 * Connects a map renderer and a route display to one camera and one destination. InitMap works
 * purely from the stored references, so SetMinmapDistance can update those and run it again to
 * apply the change.
 */
#include "gameplay/vehicles/minimap_requirnment.h"

#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"

void MinimapRequirnment::Reflect(Platform::TypeBuilder<MinimapRequirnment>& type) {
  type.Field("miniMapRenderer", &MinimapRequirnment::miniMapRenderer)
      .Field("playerMiniMapCamera", &MinimapRequirnment::playerMiniMapCamera)
      .Field("playerMinimapRoutes", &MinimapRequirnment::playerMinimapRoutes)
      .Field("PlayerMinimapDestinationpoint", &MinimapRequirnment::PlayerMinimapDestinationpoint,
             "optional")
      .Operation("InitMap", &MinimapRequirnment::InitMap);
}

void MinimapRequirnment::Start() {
  InitMap();
}

void MinimapRequirnment::InitMap() {
  // The renderer receives the camera reference even when it is empty, whereas the route below
  // keeps its earlier start point in that case.
  if (auto* map = miniMapRenderer.Get()) map->camera = playerMiniMapCamera;
  Platform::MinimapRoute* routes = playerMinimapRoutes.Get();
  if (!routes) return;
  if (auto* camera = playerMiniMapCamera.Get()) routes->startPoint = &camera->transform();
  if (auto* destination = PlayerMinimapDestinationpoint.Get()) {
    // Both ends are in place before the route is started. With no destination the route's own end
    // point is left unchanged.
    routes->destinationPoint = &destination->transform();
    routes->StartRoute();
  }
}

void MinimapRequirnment::SetMinmapDistance(Platform::GameObject* minimapDestinationPoint,
                                           Platform::MinimapCamera* playerMiniMap_Camera) {
  // Null means keep the present value, so this method cannot clear a destination.
  if (minimapDestinationPoint) PlayerMinimapDestinationpoint = minimapDestinationPoint;
  if (playerMiniMap_Camera) playerMiniMapCamera = playerMiniMap_Camera;
  InitMap();
}
