#pragma once
// A marker on the minimap: a round icon drawn at its object's place on every minimap showing
// that place, held at the map's edge when the place lies beyond it. Disabled, it is not drawn.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace Platform {

class MinimapItem final : public Component {
  COMPONENT(MinimapItem, Platform::Component)

 public:
  // A picture under Resources, without ".png"; a plain dot of `color` when it cannot be read.
  std::string icon = "Sprites/UI/MinimapDot";
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // tints the icon, RGBA 0..1
  float size = 14.0f;                       // pixels across
  bool keepOnEdge = true;                   // a place off the map shows at the map's edge
};

}  // namespace Platform
