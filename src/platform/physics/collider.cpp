/*
 * Mirrors a game object's collider as a Bullet collision object. Enabling builds the shape and
 * pose and hands the object to the physics world. From then on the world calls SyncFromTransform
 * to push transform changes in and SyncToTransform to bring simulated poses back. Both record the
 * last pose, so an unchanged collider costs only a comparison.
 */
#include "platform/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

void Collider::Reflect(TypeBuilder<Collider>& type) {
  type.Field("isTrigger", &Collider::isTrigger);
}

Collider::Collider() = default;
Collider::~Collider() {
  RemoveFromWorld();
}

// Looks no further once a body is found: if that one is inactive the result is null, even with an
// active body higher up.
Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* body = gameObject().GetComponentInParent<Rigidbody>();
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

glm::vec3 Collider::WorldCenter() const {
  return transform().TransformPoint(LocalCenter());
}
glm::quat Collider::WorldRotation() const {
  return transform().rotation();
}

void Collider::OnEnable() {
  world_ = &gameObject().engine().System<PhysicsWorld>();
  AddToWorld();
}

void Collider::OnDisable() {
  RemoveFromWorld();
}

bool Collider::IsSimulatedBody() const {
  const Rigidbody* body = gameObject().GetComponent<Rigidbody>();
  // One body per object: its first collider.
  return CanBeSimulated() && body && body->isActiveAndEnabled() &&
         gameObject().GetComponent<Collider>() == this;
}

void Collider::AddToWorld() {
  if (!world_ || object_) return;
  // A mirrored scale counts by its size: (-2, 1, 1) builds the same shape as (2, 1, 1).
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  key_ = MakeShapeKey(scale);
  shape_ = MakeShape(scale);
  poseCenter_ = WorldCenter();
  poseRotation_ = WorldRotation();
  const btTransform pose(ToBullet(poseRotation_), ToBullet(poseCenter_));
  if (IsSimulatedBody()) {
    const Rigidbody& body = *gameObject().GetComponent<Rigidbody>();
    // Bullet takes mass 0 as immovable, so a dynamic body is held at 1e-4 or more.
    const float mass = body.isKinematic ? 0.0f : std::max(body.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) shape_->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape_.get(), inertia);
    info.m_startWorldTransform = pose;
    auto rigid = std::make_unique<btRigidBody>(info);
    if (body.isKinematic) {
      rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rigid->setActivationState(DISABLE_DEACTIVATION);
    }
    object_ = std::move(rigid);
  } else {
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setWorldTransform(pose);
    if (!CanBeSimulated()) {
      // Moved by code, not by the simulation: dynamic bodies still collide with it.
      object_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      object_->setActivationState(DISABLE_DEACTIVATION);
    }
  }
  // Added after the branches, since the mover's branch overwrites the flags, and before Add, which
  // files the object by its flags and trigger state.
  if (isTrigger) {
    object_->setCollisionFlags(object_->getCollisionFlags() |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  object_->setUserPointer(this);
  world_->Add(*this);
  // Adding a dynamic body to Bullet's world gives it the world's gravity, so the body's own
  // settings must follow Add.
  if (auto* rigid = btRigidBody::upcast(object_.get())) {
    if (const Rigidbody* body = gameObject().GetComponent<Rigidbody>(); body && IsSimulatedBody())
      body->ApplySettings(*rigid, world_->gravity());
  }
}

void Collider::RemoveFromWorld() {
  if (!world_ || !object_) return;
  // The world needs the object to take it out, and the object points at the shape: hence world,
  // object, shape.
  world_->Remove(*this);
  object_.reset();
  shape_.reset();
}

void Collider::Rebuild() {
  if (!world_ || !object_) return;
  world_->EraseObject(*this);
  object_.reset();
  shape_.reset();
  // Re-adding keeps the trigger pairs: no exit is sent.
  AddToWorld();
}

void Collider::SyncFromTransform() {
  if (!object_) return;
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  if (MakeShapeKey(scale) != key_ ||
      isTrigger != bool(object_->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
    Rebuild();
    return;
  }
  const glm::vec3 center = WorldCenter();
  const glm::quat rotation = WorldRotation();
  // Bodies are synced every step; returning here lets a resting one stay asleep.
  if (center == poseCenter_ && rotation == poseRotation_) return;
  poseCenter_ = center;
  poseRotation_ = rotation;
  const btTransform pose(ToBullet(rotation), ToBullet(center));
  object_->setWorldTransform(pose);
  if (auto* rigid = btRigidBody::upcast(object_.get())) {
    rigid->setInterpolationWorldTransform(pose);
    // A sleeping body would otherwise hang at its new place.
    rigid->activate(true);
  }
  world_->Moved(*this);
}

void Collider::SyncToTransform() {
  auto* rigid = object_ ? btRigidBody::upcast(object_.get()) : nullptr;
  if (!rigid || rigid->isStaticOrKinematicObject()) return;
  const btTransform& pose = rigid->getWorldTransform();
  const glm::quat rotation = ToGlm(pose.getRotation());
  const glm::vec3 center = ToGlm(pose.getOrigin());
  // Rotation goes first because the offset depends on it. With a local centre of (0, 1, 0), scale
  // 1 and a quarter turn about z, the offset is (-1, 0, 0), so a body centre at (5, 0, 0) puts the
  // object at (6, 0, 0).
  transform().SetRotation(rotation);
  const glm::vec3 offset = transform().TransformPoint(LocalCenter()) - transform().position();
  transform().SetPosition(center - offset);
  // Read back from the transform, not copied from Bullet: rounding on the way would make the next
  // sync see a teleport.
  poseCenter_ = WorldCenter();
  poseRotation_ = WorldRotation();
  if (world_) world_->Moved(*this);
}

}  // namespace Platform
