#pragma once
// A navigation agent: walks its object over the scene's navigation mesh to a destination.
// SetDestination asks for one path (a single query); Update steers along its corners, speeding
// up and braking with `acceleration`, and stops within `stoppingDistance` of the end. When no
// path exists the agent keeps the destination and asks again at most every kRetryInterval
// seconds, however often SetDestination is called. With updatePosition off the object is not
// moved: the caller moves it (a character mover) toward nextCorner() or by desiredVelocity().

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/nav/nav_mesh.h"

namespace Platform {

class NavMeshAgent final : public Component {
  COMPONENT(NavMeshAgent, Platform::Component)

 public:
  float speed = 3.5f;             // metres per second at most
  float acceleration = 8.0f;      // metres per second per second
  float angularSpeed = 120.0f;    // degrees per second the object turns toward its motion
  float stoppingDistance = 0.0f;  // metres from the end where it stops
  float cornerDistance = 0.25f;   // metres (horizontal) at which a corner counts as reached
  bool updatePosition = true;     // the agent moves the object
  bool updateRotation = true;     // the agent turns the object to face its motion
  bool isStopped = false;         // keeps the path but stands still

  // Asks for a path to `target`. False when the agent has no mesh under it or the target is
  // off the mesh, or when a failed search is waiting for its retry (the destination is kept).
  bool SetDestination(const glm::vec3& target);
  const glm::vec3& destination() const { return destination_; }
  // Clears the path; the agent stands still until the next destination.
  void ResetPath();
  // Puts the object at the mesh point nearest `position`, clearing the path. False when no
  // mesh point is near.
  bool Warp(const glm::vec3& position);

  bool hasPath() const { return next_ < corners_.size(); }
  NavMeshPathStatus pathStatus() const { return status_; }
  // Along the path from the object to its end (horizontally to the next corner); 0 without a
  // path.
  float remainingDistance() const;
  // The corner it walks toward (the steering target); its own position without a path.
  glm::vec3 nextCorner() const;
  // The corners still ahead, the next one first.
  std::vector<glm::vec3> corners() const;
  // Its velocity after the last Update, and the one it wants (toward the next corner at speed).
  const glm::vec3& velocity() const { return velocity_; }
  glm::vec3 desiredVelocity() const;

  static constexpr float kRetryInterval = 0.5f;  // seconds between searches that find nothing

 protected:
  void Update() override;

 private:
  NavMesh* Mesh() const;
  // The one path query of a re-path.
  bool Repath();
  // Skips the corners already reached.
  void DropReachedCorners(const glm::vec3& position);

  glm::vec3 destination_{0.0f};
  bool wantsPath_ = false;      // a destination is set and no path was found for it yet
  double nextRetryTime_ = 0.0;  // game time of the next search after a failed one
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  std::vector<glm::vec3> corners_;  // of the whole path, its start first
  std::size_t next_ = 0;            // the corner it walks toward
  glm::vec3 velocity_{0.0f};
};

}  // namespace Platform
