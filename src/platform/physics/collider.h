#pragma once
// The base of every collider: a Bullet collision object that follows its object's transform
// (scale included) and carries the object's layer and tag. Enabling adds it to the physics
// world; disabling or destroying removes it (its trigger partners get OnTriggerExit at once).

#include <array>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"

class btCollisionObject;
class btCollisionShape;
struct btDbvtNode;

namespace Platform {

class PhysicsWorld;
class Rigidbody;

// Where a collider sits in the physics world's query trees (see QueryTrees).
struct QueryLeaf {
  btDbvtNode* node = nullptr;
  int tree = -1;
  bool moving = false;
};

class Collider : public Component {
  COMPONENT(Collider, Platform::Component)

 public:
  ~Collider() override;

  // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and blocks nothing.
  bool isTrigger = false;

  // The Rigidbody on this object or the nearest parent, or none.
  Rigidbody* attachedRigidbody() const;
  // True when the world point is inside this collider's solid (convex colliders only).
  virtual bool ContainsPoint(const glm::vec3& /*worldPoint*/) const { return false; }

  // ---- Used by PhysicsWorld and Rigidbody ----
  btCollisionObject* collisionObject() const { return object_.get(); }
  // Re-reads the transform and the shape fields; rebuilds the shape when they changed.
  void SyncFromTransform();
  // Removes and re-adds this collider (after a Rigidbody was added, enabled or disabled).
  void Rebuild();
  void DetachFromWorld() { world_ = nullptr; }
  // Writes a simulated body's pose back to the transform.
  void SyncToTransform();
  QueryLeaf& queryLeaf() { return queryLeaf_; }

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;

  // The shape's numbers, compared to decide when to rebuild it.
  using ShapeKey = std::array<float, 12>;
  virtual ShapeKey MakeShapeKey(const glm::vec3& scale) const = 0;
  virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
  // The shape's centre in the object's local space (unscaled).
  virtual glm::vec3 LocalCenter() const = 0;

  // World pose of the shape: its centre and rotation.
  virtual glm::vec3 WorldCenter() const;
  virtual glm::quat WorldRotation() const;
  // Whether a Rigidbody on this object may simulate this collider.
  virtual bool CanBeSimulated() const { return true; }
  btCollisionShape* shape() const { return shape_.get(); }
  PhysicsWorld* world() const { return world_; }

 private:
  void AddToWorld();
  void RemoveFromWorld();
  bool IsSimulatedBody() const;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;
  QueryLeaf queryLeaf_;
  ShapeKey key_{};
  glm::vec3 poseCenter_{0.0f};  // the pose last given to (or read back from) Bullet
  glm::quat poseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Platform
