/*
 * Turns look input into yaw on the player object and pitch on the head pivot, then carries the
 * camera along. GetInputs stores the scaled input; LateUpdate moves the target angles by it, eases
 * the smoothed angles after them and writes the rotations. Scripted turns rotate the same
 * transforms, so they set lockRotation first, let a tween do the turning, and end in
 * OnLookAtComplete, which reads the reached angles back before free looking resumes.
 */
#include "gameplay/player/first_person_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/reflect/type_builder.h"
#include "platform/tween/tweens.h"

namespace {

constexpr float kBodyTurnSeconds = 0.5f;
constexpr float kHeadTurnSeconds = 1.0f;
constexpr float kSpawnTurnSeconds = 0.1f;

float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

// The rotation whose forward (+z) points along `direction`; identity for a zero direction.
glm::quat LookRotation(const glm::vec3& direction) {
  const float level = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  if (level <= 1e-6f && std::abs(direction.y) <= 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
  // The horizontal length serves as the adjacent side, so pitch stays within -90..90. For
  // direction (0, -1, 1) level is 1 and the pitch is +45, looking down.
  const float pitch = glm::degrees(-std::atan2(direction.y, level));  // positive looks down
  return Platform::QuatFromEuler({pitch, yaw, 0.0f});
}

}  // namespace

void FirstPersonCamera::Reflect(Platform::TypeBuilder<FirstPersonCamera>& type) {
  type.Field("CameraTarget", &FirstPersonCamera::CameraTarget, "head pivot, child of the player")
      .Field("Sensitivity", &FirstPersonCamera::Sensitivity, "look scale")
      .Field("Smoothing", &FirstPersonCamera::Smoothing, "easing rate per second")
      .Field("m_transform", &FirstPersonCamera::m_transform, "run time")
      .Field("_lookInput", &FirstPersonCamera::_lookInput, "run time")
      .Field("fpsCamera", &FirstPersonCamera::fpsCamera, "the main camera if none")
      .Field("xRotation", &FirstPersonCamera::xRotation, "yaw, degrees")
      .Field("xRotationSmooth", &FirstPersonCamera::xRotationSmooth, "run time")
      .Field("yRotation", &FirstPersonCamera::yRotation, "pitch, degrees, -90..90")
      .Field("yRotationSmooth", &FirstPersonCamera::yRotationSmooth, "run time")
      .Field("lockRotation", &FirstPersonCamera::lockRotation, "run time")
      .Field("dpiValue", &FirstPersonCamera::dpiValue, "taken from the screen")
      .Operation("LookAtTarget", &FirstPersonCamera::LookAtTarget)
      .Operation("OnLookAtComplete", &FirstPersonCamera::OnLookAtComplete);
}

void FirstPersonCamera::Awake() {
  m_transform = &transform();
  if (!fpsCamera) fpsCamera = Platform::Camera::FindMain(gameObject().engine());
  dpiValue = gameObject().engine().display().dpi;
}

void FirstPersonCamera::GetInputs(glm::vec2 _lookVector) {
  // Overwrites rather than accumulates, and CameraRotation does not clear it: the caller must also
  // report a zero vector when looking stops. A look of 10 at sensitivity 0.05, 96 dpi and 1/60 s
  // gives 0.8 degrees.
  _lookInput = _lookVector * Sensitivity * dpiValue * Platform::Time::deltaTime();
}

void FirstPersonCamera::LateUpdate() {
  if (!lockRotation) CameraRotation();
  FollowTarget();
}

void FirstPersonCamera::CameraRotation() {
  const float ease = Clamp01(Smoothing * Platform::Time::deltaTime());
  // Subtracted because positive pitch looks down. Clamping the target also bounds the eased value,
  // which moves between its old value and the target.
  yRotation = std::clamp(yRotation - _lookInput.y, -kPitchLimit, kPitchLimit);
  yRotationSmooth += (yRotation - yRotationSmooth) * ease;
  if (CameraTarget) CameraTarget->localRotation = Platform::QuatFromEuler({yRotationSmooth, 0, 0});

  // Yaw is left unwrapped, so the easing never meets a jump from 360 back to 0.
  xRotation += _lookInput.x;
  xRotationSmooth += (xRotation - xRotationSmooth) * ease;
  transform().localRotation = Platform::QuatFromEuler({0, xRotationSmooth, 0});
}

void FirstPersonCamera::FollowTarget() {
  if (!fpsCamera || !CameraTarget) return;
  Platform::Transform& view = fpsCamera->transform();
  // A camera in the pivot's hierarchy already moves with it; writing its world pose here would
  // wipe out its local offset.
  if (&view == CameraTarget.Get() || view.IsChildOf(*CameraTarget)) return;
  view.SetPosition(CameraTarget->position());
  view.SetRotation(CameraTarget->rotation());
}

void FirstPersonCamera::LookAtTarget(Platform::Ref<Platform::Transform> m_Target) {
  if (!m_Target) return;
  Platform::Transform& head = CameraTarget ? *CameraTarget : transform();
  const glm::vec3 direction = m_Target->position() - head.position();
  // The body gets the flattened direction, so it turns about the vertical axis and the player
  // object stays upright.
  const glm::quat body = LookRotation({direction.x, 0.0f, direction.z});
  const glm::quat view = LookRotation(direction);
  // Locked before the tween starts, since LateUpdate would otherwise write its own angles over the
  // turn.
  lockRotation = true;
  Platform::Tweens::Sequence()
      .Append(Platform::Tweens::Rotate(transform(), body, kBodyTurnSeconds))
      .Join(Platform::Tweens::Rotate(head, view, kHeadTurnSeconds))
      .SetLink(gameObject())
      .OnComplete([self = Platform::Ref<FirstPersonCamera>(this)] {
        if (self) self->OnLookAtComplete();
      });
}

void FirstPersonCamera::RotateCamera(glm::quat rot) {
  lockRotation = true;
  Platform::Tweens::Rotate(transform(), rot, kSpawnTurnSeconds)
      .SetLink(gameObject())
      .OnComplete([self = Platform::Ref<FirstPersonCamera>(this)] {
        if (self) self->OnLookAtComplete();
      });
}

void FirstPersonCamera::OnLookAtComplete() {
  // eulerAngles() gives 0..360 on every axis.
  xRotation = xRotationSmooth = transform().eulerAngles().y;
  if (CameraTarget) {
    float pitch = CameraTarget->eulerAngles().x;
    // Brings the angle into the signed range that the pitch clamp expects: 350 becomes -10.
    // Without this, the next CameraRotation would clamp 350 to 90 and throw the view to the floor.
    if (pitch > 180.0f) pitch -= 360.0f;
    yRotation = yRotationSmooth = pitch;
  }
  lockRotation = false;
}
