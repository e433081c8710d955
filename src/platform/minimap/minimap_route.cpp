/*
 * Keeps a list of world-space corners leading to a destination, for the map to draw. StartRoute
 * searches at once, and Update repeats the search when game time reaches nextRefresh_, until
 * StopRoute. Recompute empties points_ before it looks, so a failed search leaves no stale line.
 * It asks for the navigation mesh afresh each time, since the mesh may appear after the route
 * began.
 */
#include "platform/minimap/minimap_route.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/minimap/minimap_camera.h"
#include "platform/nav/navigation.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

void MinimapRoute::Reflect(TypeBuilder<MinimapRoute>& type) {
  type.Field("startPoint", &MinimapRoute::startPoint)
      .Field("destinationPoint", &MinimapRoute::destinationPoint)
      .Field("color", &MinimapRoute::color, "RGBA 0..1")
      .Field("width", &MinimapRoute::width, "pixels; 4")
      .Field("refreshInterval", &MinimapRoute::refreshInterval, "seconds of game time; 0.5")
      .Operation("StartRoute", &MinimapRoute::StartRoute)
      .Operation("StopRoute", &MinimapRoute::StopRoute);
}

glm::vec3 MinimapRoute::StartPosition() const {
  const Transform* start = startPoint.Get();
  if (!start) return transform().position();
  if (const auto* camera = start->gameObject().GetComponent<MinimapCamera>()) {
    return camera->GroundPoint();
  }
  return start->position();
}

void MinimapRoute::StartRoute() {
  routing_ = true;
  startedAt_ = gameObject().engine().time().frameCount;
  Recompute();
}

void MinimapRoute::StopRoute() {
  routing_ = false;
  points_.clear();
}

void MinimapRoute::Update() {
  if (!routing_) return;
  if (gameObject().engine().time().time >= nextRefresh_) Recompute();
}

void MinimapRoute::Recompute() {
  const double now = gameObject().engine().time().time;
  const float interval = std::isfinite(refreshInterval) ? std::max(refreshInterval, 0.0f) : 0.5f;
  // Set before the early returns, so a failed search also waits out the interval; an interval of 0
  // searches every frame.
  nextRefresh_ = now + interval;
  points_.clear();
  const Transform* destination = destinationPoint.Get();
  if (!destination) return;
  const NavMesh* mesh = gameObject().engine().System<Navigation>().mesh();
  if (mesh) {
    const NavMeshPolygonPath path = mesh->FindPath(StartPosition(), destination->position());
    // A partial path would end short of the destination, so it counts as no way.
    if (path.status == NavMeshPathStatus::PathComplete) {
      points_ = mesh->FindStraightPath(path);
      return;
    }
  }
  // A level's mesh is built in its first frame, maybe after the route was asked for.
  if (!mesh && gameObject().engine().time().frameCount == startedAt_) return;
  // Remembers just the latest reported destination: switching from A to B and back can report A
  // again if neither can be reached.
  if (reportedDestination_ == destinationPoint) return;
  reportedDestination_ = destinationPoint;
  LogWarning("MinimapRoute on '" + gameObject().name + "': no way leads to '" +
             destination->gameObject().name +
             (mesh ? "' on the navigation mesh" : "' (the level has no navigation mesh)") +
             "; no route is drawn.");
}

}  // namespace Platform
