#pragma once
// The player's look: yaw turns the player object, pitch tilts the head pivot `CameraTarget`
// (a child of the player object), both eased by `Smoothing`. The main camera follows the
// head pivot. A scripted turn (LookAtTarget, RotateCamera) locks free looking until it ends.
//
// Look input arrives already scaled (GetInputs): look vector x Sensitivity x dots per inch x
// frame time, in degrees. Positive pitch looks down; pitch stays within -90..90.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

class FirstPersonCamera : public Platform::Component {
  COMPONENT(FirstPersonCamera, Platform::Component)

 public:
  static constexpr float kPitchLimit = 90.0f;

  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::Transform> CameraTarget;  // head pivot, tilted for pitch
  float Sensitivity = 0.05f;                        // look scale
  float Smoothing = 20.0f;                          // easing rate per second
  Platform::Ref<Platform::Transform> m_transform;   // the player object's, turned for yaw
  glm::vec2 _lookInput{0.0f};                       // degrees of this frame
  Platform::Ref<Platform::Camera> fpsCamera;        // the main camera, taken on creation
  float xRotation = 0.0f;                           // yaw target, degrees
  float xRotationSmooth = 0.0f;                     // eased yaw
  float yRotation = 0.0f;                           // pitch target, degrees, positive down
  float yRotationSmooth = 0.0f;                     // eased pitch
  bool lockRotation = false;                        // a scripted turn runs
  float dpiValue = 96.0f;                           // the screen's dots per inch

  Platform::Camera* MainCamera() const { return fpsCamera.Get(); }
  void SetMainCamera(Platform::Camera* camera) { fpsCamera = camera; }

  // Stores this frame's look: lookVector x Sensitivity x dpiValue x frame time.
  void GetInputs(glm::vec2 _lookVector);
  // Turns body (0.5 s) and head (1 s) towards a world point; for scene-wired events.
  void LookAtTarget(Platform::Ref<Platform::Transform> m_Target);
  // Turns the body to a world rotation in 0.1 s (the player spawner).
  void RotateCamera(glm::quat rot);
  // End of a scripted turn: free looking continues from where the turn ended.
  void OnLookAtComplete();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void CameraRotation();
  // Puts the main camera on the head pivot when it is not parented under it.
  void FollowTarget();
};
