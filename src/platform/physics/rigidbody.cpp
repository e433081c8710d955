/*
 * Applies a body's settings to Bullet through the colliders of its own object, since the component
 * holds no Bullet body itself. Enabling, disabling or calling Refresh rebuilds those colliders,
 * and ApplySettings then writes gravity and axis locks onto a Bullet body handed to it. Velocity
 * is not stored here: it is read from and written to the live body, looked up afresh on each call.
 */
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

namespace {
// True when the two share any bit: FreezePosition is 14, and 14 & 4 is 4, so FreezePositionY
// counts as set.
bool Has(RigidbodyConstraints set, RigidbodyConstraints bit) {
  return (std::int32_t(set) & std::int32_t(bit)) != 0;
}
// The simulated body of the object: its first collider's.
btRigidBody* BodyOf(const GameObject& object) {
  // Null without a collider, and upcast also gives null for a collision object that is not a rigid
  // body, so callers must check.
  const Collider* c = object.GetComponent<Collider>();
  // A switched-off collider has no Bullet object.
  return c && c->collisionObject() ? btRigidBody::upcast(c->collisionObject()) : nullptr;
}
}  // namespace

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
  type.Field("mass", &Rigidbody::mass, "kg")
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("constraints", &Rigidbody::constraints);
}

void Rigidbody::OnEnable() {
  gameObject().engine().System<PhysicsWorld>().CountRigidbody(+1);
  Refresh();
}
void Rigidbody::OnDisable() {
  // FindSystem can give null, so the count is lowered only while the physics world can still be
  // found.
  if (auto* world = gameObject().engine().FindSystem<PhysicsWorld>()) world->CountRigidbody(-1);
  Refresh();
}

void Rigidbody::Refresh() {
  for (Collider* c : gameObject().GetComponents<Collider>()) c->Rebuild();
}

glm::vec3 Rigidbody::velocity() const {
  const btRigidBody* body = BodyOf(gameObject());
  return body ? ToGlm(body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
  if (btRigidBody* body = BodyOf(gameObject())) {
    body->setLinearVelocity(ToBullet(value));
    // Bullet puts resting bodies to sleep and does not move them, so without waking it the body
    // would ignore the new velocity.
    body->activate(true);
  }
}

void Rigidbody::ApplySettings(btRigidBody& body, const glm::vec3& worldGravity) const {
  using C = RigidbodyConstraints;
  body.setGravity(useGravity ? ToBullet(worldGravity) : btVector3(0, 0, 0));
  // Without this flag Bullet overwrites the zero gravity with the world's when the body is added
  // to the world.
  if (!useGravity) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bullet multiplies motion by these factors per axis, so 0 locks an axis. FreezeRotation (112 =
  // 16 + 32 + 64) leaves this factor at (1, 1, 1) and makes the angular one (0, 0, 0).
  body.setLinearFactor(btVector3(Has(constraints, C::FreezePositionX) ? 0 : 1,
                                 Has(constraints, C::FreezePositionY) ? 0 : 1,
                                 Has(constraints, C::FreezePositionZ) ? 0 : 1));
  body.setAngularFactor(btVector3(Has(constraints, C::FreezeRotationX) ? 0 : 1,
                                  Has(constraints, C::FreezeRotationY) ? 0 : 1,
                                  Has(constraints, C::FreezeRotationZ) ? 0 : 1));
}

}  // namespace Platform
