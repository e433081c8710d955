#pragma once
// Puts the colliders of its object under physics: a dynamic body is simulated (gravity,
// contacts) and moves its transform; a kinematic one follows its transform and pushes dynamic
// bodies. Colliders on child objects report it as their attachedRigidbody (their trigger
// events reach this object too) but follow their own transforms.

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/reflect/enum_traits.h"

class btRigidBody;

namespace Platform {

// Bits; combine with |.
enum class RigidbodyConstraints : std::int32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126
};

class Rigidbody final : public Component {
  COMPONENT(Rigidbody, Platform::Component)

 public:
  float mass = 1.0f;  // kg
  bool isKinematic = false;
  bool useGravity = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  // Linear velocity in m/s of the simulated body (zero when not in the world).
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& value);

  // Applies isKinematic, useGravity, mass and constraints changed at run time.
  void Refresh();

  // Used by Collider: puts these settings on its Bullet body.
  void ApplySettings(btRigidBody& body, const glm::vec3& worldGravity) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

template <>
struct EnumTraits<RigidbodyConstraints> {
  using E = RigidbodyConstraints;
  static constexpr std::array entries{EnumEntry<E>{E::None, "None"},
                                      EnumEntry<E>{E::FreezePositionX, "FreezePositionX"},
                                      EnumEntry<E>{E::FreezePositionY, "FreezePositionY"},
                                      EnumEntry<E>{E::FreezePositionZ, "FreezePositionZ"},
                                      EnumEntry<E>{E::FreezeRotationX, "FreezeRotationX"},
                                      EnumEntry<E>{E::FreezeRotationY, "FreezeRotationY"},
                                      EnumEntry<E>{E::FreezeRotationZ, "FreezeRotationZ"},
                                      EnumEntry<E>{E::FreezePosition, "FreezePosition"},
                                      EnumEntry<E>{E::FreezeRotation, "FreezeRotation"},
                                      EnumEntry<E>{E::FreezeAll, "FreezeAll"}};
};

}  // namespace Platform
