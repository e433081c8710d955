#pragma once
// Static physics queries on the running engine's PhysicsWorld. Queries see colliders where the
// last fixed step (or PhysicsWorld::SyncTransforms) put them.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/physics_types.h"
#include "platform/render/ray.h"

namespace Platform {

struct Physics {
  // The nearest hit within maxDistance on the layers of layerMask. A ray that starts inside a
  // convex collider does not hit it.
  static std::optional<RaycastHit> Raycast(
      const glm::vec3& origin, const glm::vec3& direction, float maxDistance = 1e6f,
      std::uint32_t layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same along a camera ray (Camera::ViewportPointToRay, ScreenPointToRay).
  static std::optional<RaycastHit> Raycast(
      const Ray& ray, float maxDistance = 1e6f, std::uint32_t layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = 1e6f, std::uint32_t layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace Platform
