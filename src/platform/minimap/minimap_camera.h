#pragma once
// The minimap's eye: it hangs `height` metres over its target and looks straight down with an
// orthographic view `size` metres from the centre to the top edge, north (+z) up. With no
// target it stays where its object is and looks down from there.

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace Platform {

class MinimapCamera final : public Component {
  COMPONENT(MinimapCamera, Platform::Component)

 public:
  Ref<Transform> target;
  float height = 60.0f;  // metres above the target
  float size = 25.0f;    // metres from the centre of the map to its top edge
  // Metres above the ground point where the view starts, so ceilings and roofs over the target
  // are left out and the rooms under them show; 0 shows everything under the camera.
  float clipAbove = 0.0f;

  // The point of the world under the centre of the map: the target's position, or the
  // camera's own ground point (its position less `height`) without a target.
  glm::vec3 GroundPoint() const;
  // World to the map's clip space (-1..1 across), for a map `aspect` wide per unit high.
  glm::mat4 ViewProjection(float aspect) const;
  // Where a world point falls on the map: 0..1 from the bottom left, beyond for points off it.
  glm::vec2 WorldToMapPoint(const glm::vec3& world, float aspect) const;
  // Moves over the target now (otherwise it follows once per frame, after the game's moves).
  void Follow();

 protected:
  void LateUpdate() override;

 private:
  // Clamps the settings to their ranges, with a message the first time.
  void Sanitize();
  bool reported_ = false;
};

}  // namespace Platform
