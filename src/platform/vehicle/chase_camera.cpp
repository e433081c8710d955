/*
 * Moves the camera towards a point behind its target and turns it to face the target. Start jumps
 * there, while LateUpdate covers a share of the remaining way that depends on the elapsed time.
 * Both clamp the public settings first, and without a target both leave the camera where it is.
 */
#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

namespace {
bool Clamp(float& value, float lo, float hi, float fallback) {
  // Comparisons with NaN are false, so std::clamp would hand a NaN back; it and the infinities
  // take the fallback instead.
  const float clamped = std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
  const bool changed = !std::isfinite(value) || clamped != value;
  value = clamped;
  return changed;
}
}  // namespace

void ChaseCamera::Reflect(TypeBuilder<ChaseCamera>& type) {
  type.Field("target", &ChaseCamera::target)
      .Field("distance", &ChaseCamera::distance, "m")
      .Field("height", &ChaseCamera::height, "m")
      .Field("lookHeight", &ChaseCamera::lookHeight, "m")
      .Field("damping", &ChaseCamera::damping, "per second");
}

void ChaseCamera::Sanitize() {
  bool changed = Clamp(distance, 0.0f, 1000.0f, 6.0f);
  changed |= Clamp(height, -1000.0f, 1000.0f, 2.5f);
  changed |= Clamp(lookHeight, -1000.0f, 1000.0f, 1.0f);
  changed |= Clamp(damping, 0.0f, 1000.0f, 4.0f);
  if (changed && !reported_) {
    LogError("ChaseCamera on '" + gameObject().name +
             "': a setting was out of range or not a number; it was clamped.");
    reported_ = true;
  }
}

glm::vec3 ChaseCamera::DesiredPosition() const {
  const Transform* t = target.Get();
  if (!t) return gameObject().transform().position();
  // The heading on the ground, so a car pitching over a bump does not swing the camera.
  glm::vec3 heading = t->forward();
  heading.y = 0.0f;
  const float length = glm::length(heading);
  // A target facing straight up or down has no heading on the ground; world +Z stands in and
  // avoids dividing by zero.
  heading = length > 1e-4f ? heading / length : glm::vec3(0, 0, 1);
  return t->position() - heading * distance + glm::vec3(0, height, 0);
}

void ChaseCamera::Start() {
  SnapToTarget();
}

void ChaseCamera::SnapToTarget() {
  Sanitize();
  if (!target.Get()) return;
  gameObject().transform().SetPosition(DesiredPosition());
  LookAtTarget();
}

void ChaseCamera::LateUpdate() {
  Sanitize();
  if (!target.Get()) return;
  const float dt = float(gameObject().engine().time().deltaTime);
  // Damping 4 over 0.1 s gives 1 - exp(-0.4), about 0.33. Two steps of 0.05 s leave the same
  // remainder, so the frame rate does not change the pace.
  const float share = 1.0f - std::exp(-damping * std::max(dt, 0.0f));
  Transform& self = gameObject().transform();
  const glm::vec3 position = self.position();
  self.SetPosition(position + (DesiredPosition() - position) * share);
  LookAtTarget();
}

void ChaseCamera::LookAtTarget() {
  Transform& self = gameObject().transform();
  // Callers check the target first; it is not tested here.
  const glm::vec3 focus = target.Get()->position() + glm::vec3(0, lookHeight, 0);
  if (glm::length(focus - self.position()) > 1e-4f) self.LookAt(focus);
}

}  // namespace Platform
