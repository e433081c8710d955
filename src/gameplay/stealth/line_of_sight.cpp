/*
 * Finds the thief's head point and casts one ray at it from the eye, treating a hit on his own
 * objects as a clear view.
 */
#include "gameplay/stealth/line_of_sight.h"

#include <glm/geometric.hpp>

#include "platform/core/transform.h"
#include "platform/physics/physics.h"

glm::vec3 ThiefHeadPosition(const Platform::GameObject& thief) {
  if (const Platform::Transform* head = thief.transform().Find("CameraTarget")) {
    return head->position();
  }
  return thief.transform().position();
}

bool HasLineOfSight(const glm::vec3& eye, const Platform::GameObject& thief,
                    std::uint32_t blockers) {
  const glm::vec3 head = ThiefHeadPosition(thief);
  const glm::vec3 towards = head - eye;
  const float distance = glm::length(towards);
  // An eye practically at the head sees it; going on would divide by a length near zero.
  if (distance <= 1e-4f) return true;
  // The ray is only as long as the gap, so colliders beyond the head do not count.
  const auto hit = Platform::Physics::Raycast(eye, towards / distance, distance, blockers,
                                              Platform::QueryTriggerInteraction::Ignore);
  if (!hit || !hit->gameObject) return true;
  // The thief's own body (its capsule, the rod in its hand) does not hide it.
  return hit->gameObject->transform().IsChildOf(thief.transform()) || hit->gameObject == &thief;
}
