#pragma once
// The plain types of physics queries: layer masks, ray-cast hits, mover collision flags.

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/reflect/enum_traits.h"

namespace Platform {

class Collider;
class GameObject;

// Bit n of a layer mask selects layer n (0 "Default", 9 "Interaction", 14 the weapon's hit
// volume).
constexpr int kIgnoreRaycastLayer = 2;
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// What a query hits when no mask is given: every layer but "Ignore Raycast".
constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
constexpr std::uint32_t LayerBit(int layer) {
  return 1u << layer;
}

// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction : std::int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
  Collider* collider = nullptr;  // valid until the collider is disabled or destroyed
  glm::vec3 point{0.0f};         // world space
  glm::vec3 normal{0.0f};        // world space, unit length, facing the ray
  float distance = 0.0f;         // metres from the ray's origin
  GameObject* gameObject = nullptr;
};

// What the character mover touched during its last Move (bits; combine with |).
enum class CollisionFlags : std::int32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(std::int32_t(a) | std::int32_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(std::int32_t(a) & std::int32_t(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (set & flag) != CollisionFlags::None;
}

template <>
struct EnumTraits<QueryTriggerInteraction> {
  using E = QueryTriggerInteraction;
  static constexpr std::array entries{EnumEntry<E>{E::UseGlobal, "UseGlobal"},
                                      EnumEntry<E>{E::Ignore, "Ignore"},
                                      EnumEntry<E>{E::Collide, "Collide"}};
};

template <>
struct EnumTraits<CollisionFlags> {
  using E = CollisionFlags;
  static constexpr std::array entries{
      EnumEntry<E>{E::None, "None"}, EnumEntry<E>{E::Sides, "Sides"},
      EnumEntry<E>{E::Above, "Above"}, EnumEntry<E>{E::Below, "Below"}};
};

}  // namespace Platform
