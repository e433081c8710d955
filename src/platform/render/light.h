#pragma once
// A light in the scene. The renderer lights every shape with the first enabled directional
// light (the moon; without one, a default light from above) and with the point and spot lights
// nearest the camera (lamps, a street light, the thief's torch). A directional light may cast
// shadows when the graphics quality allows it.

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/reflect/enum_traits.h"

namespace Platform {

enum class LightType : std::int32_t { Directional = 0, Point = 1, Spot = 2 };

template <>
struct EnumTraits<LightType> {
  static constexpr std::array entries{EnumEntry<LightType>{LightType::Directional, "Directional"},
                                      EnumEntry<LightType>{LightType::Point, "Point"},
                                      EnumEntry<LightType>{LightType::Spot, "Spot"}};
};

class Light final : public Component {
  COMPONENT(Light, Platform::Component)

 public:
  LightType type = LightType::Point;
  glm::vec3 color{1.0f, 1.0f, 1.0f};
  float intensity = 1.0f;   // scales the colour; 0..8
  float range = 10.0f;      // metres: point and spot light fades to nothing here
  float spotAngle = 45.0f;  // degrees, the full cone of a spot light (1..179)
  bool shadows = false;     // directional only
};

}  // namespace Platform
