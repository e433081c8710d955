#pragma once
// The route display of the minimap: the way over the navigation mesh from a starting point to
// a destination point, as corners for the map to draw as a line. StartRoute computes it now
// and keeps it fresh while the start moves, at most once per `refreshInterval` of game time.
// A destination the mesh cannot reach (or a level without a mesh) leaves no route and says so
// once for that destination.
//
// The start is usually the minimap camera's object: the route then starts from the ground
// point the camera looks down on, not from the camera high above it.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace Platform {

class MinimapRoute final : public Component {
  COMPONENT(MinimapRoute, Platform::Component)

 public:
  Ref<Transform> startPoint;
  Ref<Transform> destinationPoint;
  glm::vec4 color{0.10f, 0.55f, 1.0f, 1.0f};  // the line on the map, RGBA 0..1
  float width = 4.0f;                         // pixels
  float refreshInterval = 0.5f;               // seconds of game time between updates

  // Computes the route from the start to the destination now and keeps it up to date.
  void StartRoute();
  // Forgets the route; nothing is drawn until StartRoute.
  void StopRoute();

  bool isRouting() const { return routing_; }
  // The corners of the route in world space, its start first and the destination last; empty
  // when there is no route.
  const std::vector<glm::vec3>& points() const { return points_; }
  // Where the route starts from: the ground point of a minimap camera on the start object,
  // else the start object's position.
  glm::vec3 StartPosition() const;

 protected:
  void Update() override;

 private:
  void Recompute();

  bool routing_ = false;
  double nextRefresh_ = 0.0;
  std::int64_t startedAt_ = -1;  // the frame StartRoute was called in
  std::vector<glm::vec3> points_;
  Ref<Transform> reportedDestination_;  // said once per destination that has no way
};

}  // namespace Platform
