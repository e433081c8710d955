/*
 * Picks the main camera and converts points between world, viewport and screen. Both directions
 * build on worldToCameraMatrix and projectionMatrix, which are recomputed on each call, so changes
 * to the transform, lens fields or display size take effect at once. Screen conversions only scale
 * by the display size around the viewport versions.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

void Camera::Reflect(TypeBuilder<Camera>& type) {
  // The notes are plain text repeating the initializers in the class; change both together.
  type.Field("fieldOfView", &Camera::fieldOfView, "vertical, degrees; 60")
      .Field("nearClipPlane", &Camera::nearClipPlane, "metres; 0.3")
      .Field("farClipPlane", &Camera::farClipPlane, "metres; 1000")
      .Field("backgroundColor", &Camera::backgroundColor, "RGBA 0..1; (0.19, 0.30, 0.47, 1)")
      .Field("depth", &Camera::depth, "draw order; 0");
}

Camera* Camera::main() {
  return Engine::HasCurrent() ? FindMain(Engine::Current()) : nullptr;
}

// A tagged camera ends the search at once, while the first enabled one is only remembered as a
// fallback. Disabled cameras are skipped even if tagged.
Camera* Camera::FindMain(const Engine& engine) {
  Camera* first = nullptr;
  for (Camera* camera : engine.FindObjectsOfType<Camera>()) {
    if (!camera->enabled()) continue;
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

int Camera::pixelWidth() const {
  return gameObject().engine().display().width;
}

int Camera::pixelHeight() const {
  return gameObject().engine().display().height;
}

float Camera::aspect() const {
  const int height = pixelHeight();
  // Dividing as floats keeps the fraction: 1920 x 1080 gives about 1.78. A display without height
  // yields 1.
  return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // The scene counts +z forward; OpenGL's view space looks down -z, hence the flip.
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), transform().position()) *
                                  glm::mat4_cast(transform().rotation());
  // The object's scale is left out, so scaling it does not distort the view. The flip applies
  // after the inverse: a point 5 m ahead goes from z = 5 to z = -5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
  const glm::vec2 pixels{static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
  // The lower bound of 1 avoids dividing by zero on an empty display. On 1920 x 1080, (960, 540)
  // becomes (0.5, 0.5).
  return ViewportPointToRay(screenPoint / glm::max(pixels, glm::vec2(1.0f)));
}

// Unprojects the point at clip depths -1 and 1, the near and far planes, and joins the two. This
// depth range must match the one projectionMatrix produces.
Ray Camera::ViewportPointToRay(glm::vec2 viewportPoint) const {
  const glm::mat4 clipToWorld = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  const glm::vec2 ndc = viewportPoint * 2.0f - 1.0f;
  const glm::vec4 nearPoint = clipToWorld * glm::vec4(ndc, -1.0f, 1.0f);
  const glm::vec4 farPoint = clipToWorld * glm::vec4(ndc, 1.0f, 1.0f);
  // Undoing a perspective projection leaves w different from 1, so both points are divided by it
  // before they are subtracted.
  const glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
  const glm::vec3 end = glm::vec3(farPoint) / farPoint.w;
  return Ray{origin, glm::normalize(end - origin)};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(worldPoint, 1.0f);
  const glm::vec4 clip = projectionMatrix() * view;
  // Behind the camera w is negative and the projected point mirrors, as engines report it.
  const glm::vec2 ndc = glm::vec2(clip) / (clip.w != 0.0f ? clip.w : 1e-6f);
  return {ndc * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
  const glm::vec3 viewport = WorldToViewportPoint(worldPoint);
  // Only x and y are scaled to pixels, so 0.25 across 1920 gives 480; z stays in metres.
  return {viewport.x * static_cast<float>(pixelWidth()),
          viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

}  // namespace Platform
