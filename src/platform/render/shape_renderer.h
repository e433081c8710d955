#pragma once
// Draws a simple solid (box, sphere, capsule, cylinder, plane) in one colour at its object's
// transform. The unscaled sizes are those of the usual engine primitives: a 1 m box, a sphere
// of 1 m diameter, a capsule and a cylinder 2 m tall and 1 m wide (centred on the object), a
// plane of 10 x 10 m lying in x-z and facing +y, a cone 2 m tall with its point up and a base
// 1 m wide (a camera's view cone, turned to look along its axis). The transform's scale
// stretches them.

#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/reflect/enum_traits.h"

namespace Platform {

enum class ShapeType : std::int32_t {
  Box = 0,
  Sphere = 1,
  Capsule = 2,
  Cylinder = 3,
  Plane = 4,
  Cone = 5
};

class ShapeRenderer final : public Component {
  COMPONENT(ShapeRenderer, Platform::Component)

 public:
  ShapeType shape = ShapeType::Box;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA 0..1; alpha below 1 blends
  // A picture under Resources (no extension) laid over the surface, tinted by `color`, one
  // repeat every `textureScale` metres in world space; empty for the colour alone.
  std::string texture;
  float textureScale = 1.0f;
};

template <>
struct EnumTraits<ShapeType> {
  using E = ShapeType;
  static constexpr std::array entries{
      EnumEntry<E>{E::Box, "Box"},         EnumEntry<E>{E::Sphere, "Sphere"},
      EnumEntry<E>{E::Capsule, "Capsule"}, EnumEntry<E>{E::Cylinder, "Cylinder"},
      EnumEntry<E>{E::Plane, "Plane"},     EnumEntry<E>{E::Cone, "Cone"}};
};

}  // namespace Platform
