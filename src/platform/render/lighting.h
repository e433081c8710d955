#pragma once
// The scene's one directional light and its ambient share.

#include <glm/glm.hpp>

namespace Platform {

struct Lighting {
  glm::vec3 direction{0, -1, 0};  // where the light travels, unit length
  float ambient = 0.35f;          // share of a colour shown where no light falls, 0..1
};

}  // namespace Platform
