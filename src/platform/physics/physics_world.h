#pragma once
// The physics engine system: Bullet's world of colliders. Each fixed step it moves the colliders
// whose transforms moved (and the bodies and character movers) to their transforms, simulates
// dynamic bodies, then finds trigger overlaps and delivers OnTriggerEnter/Stay/Exit (after
// Bullet has returned, never from inside it). A collider that does not move costs nothing per
// step, and the broadphase tree is rebuilt once when a level's colliders have loaded, not at
// the first query. Reach it with engine.System<PhysicsWorld>() or through Physics.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/ordered_set.h"
#include "platform/physics/physics_types.h"
#include "platform/render/ray.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btConvexShape;
struct btDbvtNode;

namespace Platform {

class Collider;

struct RaycastQuery {
  Ray ray;
  float maxDistance = 1e6f;  // metres
  std::uint32_t layerMask = kDefaultRaycastLayers;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
};

// The nearest blocking hit of a swept convex shape.
struct SweepHit {
  float fraction = 1.0f;  // of the sweep, 0..1
  glm::vec3 normal{0.0f};
  glm::vec3 point{0.0f};
  Collider* collider = nullptr;
};

class PhysicsWorld final : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& value);
  // Whether queries with QueryTriggerInteraction::UseGlobal hit triggers.
  bool queriesHitTriggers = true;

  // Layers that pass through each other: character movers of the one do not collide with
  // colliders of the other, and triggers of the one do not see the other.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // The layers that layer `layer` collides with.
  std::uint32_t CollidingLayers(int layer) const;

  void OnFixedStep(double fixedDeltaTime) override;
  void OnObjectsLoaded() override;
  // Moves every collider to its transform now, and takes up changed collider fields (size,
  // radius, isTrigger) of colliders that did not move; a fixed step syncs what moved.
  void SyncTransforms();

  std::optional<RaycastHit> Raycast(const RaycastQuery& query);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const RaycastQuery& query);
  // Sweeps a convex shape between two poses (rotation fixed), ignoring `self` and triggers;
  // hits whose normal faces along the motion are skipped so a touching shape can move away.
  std::optional<SweepHit> SweepConvex(const btConvexShape& shape, const glm::vec3& from,
                                      const glm::vec3& to, const Collider* self);

  // The world triangles (three corners each, facing out) of the static colliders: enabled, not
  // triggers, not moved by a Rigidbody or a character mover. Boxes and meshes as they are, other
  // shapes as their bounding boxes. What a navigation mesh is built from.
  std::vector<glm::vec3> StaticTriangles() const;

  // ---- Used by colliders ----
  void Add(Collider& collider);
  // Takes the collider out; its trigger partners get OnTriggerExit now.
  void Remove(Collider& collider);
  // Takes the collider out without trigger events (it is about to be added again).
  void EraseObject(Collider& collider);
  // After the collider's pose or shape changed.
  void Moved(Collider& collider);
  // ---- Used by Rigidbody: enabled bodies, +1 or -1 ----
  void CountRigidbody(int change) { rigidbodies_ += change; }
  btDiscreteDynamicsWorld& bullet() { return *dynamics_; }

 private:
  struct Pair {
    Ref<Collider> a;
    Ref<Collider> b;
    bool seen = false;   // overlapping in this step
    bool fresh = false;  // began overlapping in this step
  };
  bool HitsTriggers(QueryTriggerInteraction mode) const;
  // Rebuilds the broadphase tree once many colliders joined since the last rebuild: a quarter
  // of the tree, or (when a load has finished) a few dozen.
  void BalanceBroadphase(bool evenAFewNew = false);
  // Syncs the colliders under the transforms that moved since the last call, and the bodies.
  void SyncMoved();
  void SyncUnder(Transform& transform);
  void FindTriggerPairs();
  void DeliverTriggerEvents();

  struct Bullet;
  std::unique_ptr<Bullet> bulletParts_;
  Engine& engine_;
  btDiscreteDynamicsWorld* dynamics_ = nullptr;
  // Each collider removes itself when disabled or destroyed.
  OrderedSet<Collider> colliders_;
  OrderedSet<Collider> triggers_;
  OrderedSet<Collider> bodies_;  // on a Rigidbody, or character movers: synced every step
  std::vector<Pair> pairs_;      // trigger pairs overlapping, in the order they began
  std::array<std::uint32_t, 32> collidingLayers_;  // by layer: bit n set when it meets layer n
  int insertedSinceBalance_ = 0;
  int rigidbodies_ =
      0;  // enabled Rigidbody components  // colliders added since the broadphase was rebuilt
  // The nodes a ray cast has still to visit, and where the ray enters them; kept between casts.
  std::vector<std::pair<const btDbvtNode*, float>> rayStack_;
  // Kept between steps so that a step allocates nothing.
  std::vector<Collider*> bodiesCopy_;
  std::vector<Pair> delivering_;
  std::vector<Collider*> nearTrigger_;  // candidates of one trigger's overlaps; kept between steps
};

}  // namespace Platform
