#pragma once
// Follows a target from behind and above: each frame it moves a share of the way to the point
// `distance` behind the target (along its heading on the ground) and `height` above it, the
// share set by `damping` and the frame's game time, then looks at the target. The approach is
// exponential, so it trails a moving target and never passes the point it is heading for.
// Put it on the camera's object.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace Platform {

class ChaseCamera final : public Component {
  COMPONENT(ChaseCamera, Platform::Component)

 public:
  Ref<Transform> target;
  float distance = 6.0f;    // metres behind the target
  float height = 2.5f;      // metres above the target
  float lookHeight = 1.0f;  // metres above the target's origin it looks at
  float damping = 4.0f;     // per second; higher follows more tightly, 0 stands still

  // Where it heads for: behind and above the target now.
  glm::vec3 DesiredPosition() const;
  // Jumps to the desired position at once (a new target, a teleport).
  void SnapToTarget();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // Clamps the settings to their ranges, with a message the first time.
  void Sanitize();
  void LookAtTarget();

  bool reported_ = false;
};

}  // namespace Platform
