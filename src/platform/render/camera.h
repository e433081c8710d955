#pragma once
// The eye the scene is drawn from, and the conversions between screen, viewport and world
// that input and physics use. Looks along its transform's forward (+z), y up.
//
// Screen points are pixels of the display with the origin at the bottom left, y up; viewport
// points are the same scaled to 0..1.

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/render/ray.h"

namespace Platform {

class Engine;

class Camera final : public Component {
  COMPONENT(Camera, Platform::Component)

 public:
  float fieldOfView = 60.0f;                             // vertical, degrees
  float nearClipPlane = 0.3f;                            // metres
  float farClipPlane = 1000.0f;                          // metres
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // the frame is cleared to this, RGBA
  float depth = 0.0f;  // draw order among cameras; only the main camera is drawn today

  // The enabled camera on the object tagged "MainCamera", else the first enabled camera (in
  // creation order); none when there is no enabled camera on an active object.
  static Camera* main();
  static Camera* FindMain(const Engine& engine);

  // The display's size in pixels.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // World to view space (OpenGL's: looking down -z) and view to clip space.
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  // The ray from the near plane through a screen point (pixels) or viewport point (0..1).
  Ray ScreenPointToRay(glm::vec2 screenPoint) const;
  Ray ViewportPointToRay(glm::vec2 viewportPoint) const;
  // x, y: the screen point (pixels) or viewport point of a world point; z: its distance in
  // front of the camera along forward, in metres (negative behind the camera).
  glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;
};

}  // namespace Platform
