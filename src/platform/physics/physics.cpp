/*
 * Forwards static ray queries to the PhysicsWorld of the current engine and keeps no state of its
 * own.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace Platform {

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
  // The direction need not be unit length: the world normalises it, so (0, 0, 2) with maxDistance
  // 10 reaches 10 metres. A zero direction hits nothing.
  return Raycast(Ray{origin, direction}, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance,
                                           std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
  return Engine::Current().System<PhysicsWorld>().Raycast({ray, maxDistance, layerMask, triggers});
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance,
                                            std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  // A collider appears once, at its nearest hit, even when the ray crosses several of its
  // triangles.
  return Engine::Current().System<PhysicsWorld>().RaycastAll(
      {ray, maxDistance, layerMask, triggers});
}

}  // namespace Platform
