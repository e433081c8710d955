/*
 * Places an orthographic eye above a followed transform and turns world positions into map
 * coordinates. LateUpdate runs Follow, which first clamps the settings and then moves the object.
 * GroundPoint feeds ViewProjection, and WorldToMapPoint goes through that same matrix, so markers
 * and the drawn scene agree.
 */
#include "platform/minimap/minimap_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

void MinimapCamera::Reflect(TypeBuilder<MinimapCamera>& type) {
  type.Field("target", &MinimapCamera::target)
      .Field("height", &MinimapCamera::height, "m above the target; 60")
      .Field("size", &MinimapCamera::size, "m from the map's centre to its top edge; 25")
      .Field("clipAbove", &MinimapCamera::clipAbove, "m above the target the view starts; 0 all");
}

void MinimapCamera::Sanitize() {
  // NaN and infinity take the fallback, since std::clamp would let NaN through; finite values go
  // to the nearest bound, so a size of 0 becomes 0.5.
  const auto clamp = [](float& value, float lo, float hi, float fallback) {
    const float clamped = std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
    const bool changed = clamped != value || !std::isfinite(value);
    value = clamped;
    return changed;
  };
  bool changed = clamp(height, 1.0f, 10000.0f, 60.0f);
  changed |= clamp(size, 0.5f, 10000.0f, 25.0f);
  changed |= clamp(clipAbove, 0.0f, 10000.0f, 0.0f);
  if (changed && !reported_) {
    LogError("MinimapCamera on '" + gameObject().name +
             "': a setting was out of range or not a number; it was clamped.");
    reported_ = true;
  }
}

glm::vec3 MinimapCamera::GroundPoint() const {
  if (const Transform* followed = target.Get()) return followed->position();
  return transform().position() - glm::vec3(0.0f, height, 0.0f);
}

glm::mat4 MinimapCamera::ViewProjection(float aspect) const {
  const glm::vec3 centre = GroundPoint();
  const float eyeHeight = centre.y + height;
  // Looking straight down with north (+z) up the map and east (+x) to its right.
  glm::mat4 view(0.0f);
  // World y becomes view z and world z becomes view y, so depth runs down from the eye; swapping
  // two axes also reverses triangle winding.
  view[0] = {1, 0, 0, 0};
  view[1] = {0, 0, 1, 0};
  view[2] = {0, 1, 0, 0};
  view[3] = {-centre.x, -centre.z, -eyeHeight, 1};
  const float across = size * std::max(aspect, 0.01f);
  // Deep enough for cellars and pits under the target.
  const float near = clipAbove > 0.0f ? std::max(height - clipAbove, 0.05f) : 0.05f;
  // Height 60 and clipAbove 3 give a near plane of 57, which is 3 m above the ground point; the
  // far plane lies 500 m below it.
  return glm::ortho(-across, across, -size, size, near, height + 500.0f) * view;
}

glm::vec2 MinimapCamera::WorldToMapPoint(const glm::vec3& world, float aspect) const {
  const glm::vec4 clip = ViewProjection(aspect) * glm::vec4(world, 1.0f);
  // With size 25 and aspect 1, a point 12.5 m east has clip x 0.5 and map x 0.75.
  return glm::vec2(clip) * 0.5f + 0.5f;
}

void MinimapCamera::Follow() {
  Sanitize();
  if (const Transform* followed = target.Get()) {
    transform().SetPosition(followed->position() + glm::vec3(0.0f, height, 0.0f));
  }
}

void MinimapCamera::LateUpdate() {
  Follow();
}

}  // namespace Platform
