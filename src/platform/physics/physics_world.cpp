#include "platform/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/query_trees.h"
#include "platform/physics/rigidbody.h"

namespace Platform {

namespace {

// Longer rays lose precision in Bullet's single-precision maths; levels are far smaller.
constexpr float kMaxRayDistance = 5000.0f;

Collider* ColliderOf(const btCollisionObject* object) {
  return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

struct QueryFilter {
  std::uint32_t layerMask;
  bool hitTriggers;
  bool Accepts(const btCollisionObject* object) const {
    const Collider* c = ColliderOf(object);
    if (!c || (c->isTrigger && !hitTriggers)) return false;
    const int layer = c->gameObject().layer;
    return layer >= 0 && layer < 32 && (layerMask & LayerBit(layer)) != 0;
  }
};

// Where a ray from `from` along `delta` (fraction 0 at from, 1 at from + delta) first enters
// boxes, for skipping boxes that cannot hold a hit nearer than one already found.
struct RaySlabs {
  RaySlabs(const btVector3& from, const btVector3& to) : from(from) {
    const btVector3 delta = to - from;
    for (int axis = 0; axis < 3; ++axis) {
      parallel[axis] = delta[axis] == 0.0f;
      inverse[axis] = parallel[axis] ? 0.0f : 1.0f / delta[axis];
    }
  }
  // The fraction where the ray enters the box (0 when it starts inside), or more than 1 when it
  // misses it.
  float Entry(btVector3 min, btVector3 max) const {
    // A little slack against rounding: a box skipped must truly lie beyond.
    const btVector3 slack(kSlack, kSlack, kSlack);
    min -= slack;
    max += slack;
    float enter = 0.0f;
    float exit = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
      if (parallel[axis]) {
        if (from[axis] < min[axis] || from[axis] > max[axis]) return 2.0f;
        continue;
      }
      float near = (min[axis] - from[axis]) * inverse[axis];
      float far = (max[axis] - from[axis]) * inverse[axis];
      if (near > far) std::swap(near, far);
      enter = std::max(enter, near);
      exit = std::min(exit, far);
    }
    return enter <= exit ? enter : 2.0f;
  }
  static constexpr float kSlack = 1e-3f;  // metres
  btVector3 from;
  btVector3 inverse;
  bool parallel[3];
};

// Bullet casts a ray at a box as a general convex cast (an iterative simplex search). For a
// box the exact answer is a slab test in the box's frame, many times cheaper. Rays that start
// inside or on a box, and every other shape, are left to Bullet.
enum class BoxRay { NotABox, Bullet, Miss, Hit };
struct BoxRayHit {
  BoxRay kind = BoxRay::NotABox;
  float fraction = 1.0f;
  btVector3 normal{0, 0, 0};  // world
};
BoxRayHit CastAtBox(const btCollisionObject& object, const btVector3& from, const btVector3& to) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (!shape || shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return {};
  // The box's margin lies inside its half extents: these are its faces.
  const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
  const btTransform& pose = object.getWorldTransform();
  const btVector3 start = pose.invXform(from);
  const btVector3 delta = pose.invXform(to) - start;
  float enter = -1.0f;
  float exit = 2.0f;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (delta[axis] == 0.0f) {
      if (start[axis] <= -half[axis] || start[axis] >= half[axis]) return {BoxRay::Miss};
      continue;
    }
    const float inverse = 1.0f / delta[axis];
    float near = (-half[axis] - start[axis]) * inverse;
    float far = (half[axis] - start[axis]) * inverse;
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    exit = std::min(exit, far);
  }
  if (enterAxis < 0 || enter <= 0.0f) return {BoxRay::Bullet};  // starts inside or on it
  if (enter > exit || enter > 1.0f) return {BoxRay::Miss};
  btVector3 local(0, 0, 0);
  local[enterAxis] = delta[enterAxis] > 0.0f ? -1.0f : 1.0f;
  return {BoxRay::Hit, enter, pose.getBasis() * local};
}

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, QueryFilter f)
      : ClosestRayResultCallback(from, to), filter(f), slabs(from, to) {
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  // The walk has already skipped colliders whose box the ray enters only at or beyond the
  // nearest hit so far.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter.Accepts(object)) return false;
    const BoxRayHit box = CastAtBox(*object, m_rayFromWorld, m_rayToWorld);
    if (box.kind == BoxRay::Hit && box.fraction < m_closestHitFraction) {
      // Reported as Bullet's narrow phase would; Bullet calls this on the callback it was given,
      // which is not const.
      btCollisionWorld::LocalRayResult result(object, nullptr, box.normal, box.fraction);
      const_cast<ClosestRay*>(this)->addSingleResult(result, true);
    }
    return box.kind == BoxRay::NotABox || box.kind == BoxRay::Bullet;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    // A ray that starts inside a solid does not hit it.
    if (ColliderOf(result.m_collisionObject)->ContainsPoint(ToGlm(m_rayFromWorld)))
      return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }
  QueryFilter filter;
  RaySlabs slabs;
};

// Bullet walks its broadphase trees along the whole ray, in no order, and so visits every box
// the ray crosses. This walk goes nearest box first and skips each subtree whose box the ray
// enters only at or beyond the nearest hit so far; the leaves it reaches are tested as Bullet
// tests them (needsCollision, then rayTestSingle).
void RayTestNearestFirst(const QueryTrees& trees, std::uint32_t layers, const btVector3& from,
                         const btVector3& to, ClosestRay& callback,
                         std::vector<std::pair<const btDbvtNode*, float>>& stack) {
  btTransform fromPose = btTransform::getIdentity();
  fromPose.setOrigin(from);
  btTransform toPose = btTransform::getIdentity();
  toPose.setOrigin(to);
  trees.ForEachTree(layers, [&](const btDbvt& tree) {
    stack.clear();
    stack.emplace_back(tree.m_root, 0.0f);
    while (!stack.empty()) {
      const auto [node, entry] = stack.back();
      stack.pop_back();
      // A nearer hit may have come since the node was pushed; at 0 nothing can be nearer.
      if (entry >= callback.m_closestHitFraction) continue;
      if (node->isleaf()) {
        btCollisionObject* object = static_cast<Collider*>(node->data)->collisionObject();
        if (callback.needsCollision(object->getBroadphaseHandle())) {
          btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                          object->getWorldTransform(), callback);
        }
        continue;
      }
      const btDbvtNode* near = node->childs[0];
      const btDbvtNode* far = node->childs[1];
      float nearEntry = callback.slabs.Entry(near->volume.Mins(), near->volume.Maxs());
      float farEntry = callback.slabs.Entry(far->volume.Mins(), far->volume.Maxs());
      if (farEntry < nearEntry) {
        std::swap(near, far);
        std::swap(nearEntry, farEntry);
      }
      // Popped last in, first out: the nearer child goes on top.
      if (farEntry < callback.m_closestHitFraction) stack.emplace_back(far, farEntry);
      if (nearEntry < callback.m_closestHitFraction) stack.emplace_back(near, nearEntry);
    }
  });
}

struct AllRays final : btCollisionWorld::RayResultCallback {
  AllRays(const btVector3& from, const btVector3& to, QueryFilter f)
      : from(from), to(to), filter(f) {
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter.Accepts(object)) return false;
    const BoxRayHit box = CastAtBox(*object, from, to);
    if (box.kind == BoxRay::Hit) {
      // As in ClosestRay: the callback Bullet was given is not const.
      btCollisionWorld::LocalRayResult result(object, nullptr, box.normal, box.fraction);
      const_cast<AllRays*>(this)->addSingleResult(result, true);
    }
    return box.kind == BoxRay::NotABox || box.kind == BoxRay::Bullet;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    Collider* c = ColliderOf(result.m_collisionObject);
    if (c->ContainsPoint(ToGlm(from))) return m_closestHitFraction;
    m_collisionObject = result.m_collisionObject;
    const btVector3 normal =
        normalInWorld
            ? result.m_hitNormalLocal
            : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    const float fraction = result.m_hitFraction;
    // One hit per collider, the nearest (a mesh reports each triangle).
    auto same =
        std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.collider == c; });
    if (same == hits.end()) {
      hits.push_back({c, fraction, normal});
    } else if (fraction < same->fraction) {
      *same = {c, fraction, normal};
    }
    return m_closestHitFraction;  // keep looking
  }
  struct Hit {
    Collider* collider;
    float fraction;
    btVector3 normal;
  };
  btVector3 from, to;
  QueryFilter filter;
  std::vector<Hit> hits;
};

bool OnLayers(const Collider& c, std::uint32_t layers) {
  const int layer = c.gameObject().layer;
  return layer < 0 || layer >= 32 || (layers & LayerBit(layer)) != 0;
}

// An upright capsule (a character mover's) swept at a box that is upright too (turned about
// the vertical only) has an exact answer: in the box's frame the capsule's centre moves along a
// ray, and it touches the box where that ray meets the box grown by the capsule's half segment
// upward and downward and rounded by its radius. Bullet's general convex cast (an iterative
// search) gives the same contact at many times the cost.
struct UprightCapsule {
  float radius = 0.0f;
  float halfSegment = 0.0f;
};

// The first t in [0, 1] at which a + t d comes within r of the segment p-q, or more than 1.
float RayAtRoundedSegment(const btVector3& a, const btVector3& d, const btVector3& p,
                          const btVector3& q, float r) {
  float best = 2.0f;
  const btVector3 axis = q - p;
  const btVector3 m = a - p;
  const float md = m.dot(axis), nd = d.dot(axis), dd = axis.dot(axis);
  const float nn = d.dot(d), mn = m.dot(d);
  const float k = m.dot(m) - r * r;
  const float aa = dd * nn - nd * nd;
  if (aa > 1e-12f) {  // the side of the cylinder round the segment
    const float b = dd * mn - nd * md;
    const float c = dd * k - md * md;
    const float disc = b * b - aa * c;
    if (disc >= 0.0f) {
      const float t = (-b - std::sqrt(disc)) / aa;
      const float along = md + t * nd;
      if (t >= 0.0f && t <= 1.0f && along >= 0.0f && along <= dd) best = t;
    }
  }
  for (const btVector3& end : {p, q}) {  // the balls at its ends
    const btVector3 e = a - end;
    const float b = e.dot(d);
    const float c = e.dot(e) - r * r;
    const float disc = b * b - nn * c;
    if (nn <= 0.0f || disc < 0.0f) continue;
    const float t = (-b - std::sqrt(disc)) / nn;
    if (t >= 0.0f && t <= 1.0f) best = std::min(best, t);
  }
  return best;
}

struct CapsuleBoxHit {
  BoxRay kind = BoxRay::NotABox;
  float fraction = 1.0f;
  btVector3 normal{0, 0, 0};  // world
  btVector3 point{0, 0, 0};   // world, on the box
};

CapsuleBoxHit SweepCapsuleAtBox(const UprightCapsule& capsule, const btCollisionObject& object,
                                const btVector3& from, const btVector3& to) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (!shape || shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return {};
  const btTransform& pose = object.getWorldTransform();
  const btMatrix3x3& basis = pose.getBasis();
  // Upright: the box's own up is the world's up.
  if (std::abs(basis[1][1] - 1.0f) > 1e-6f) return {};
  const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
  const btVector3 inner(half.x(), half.y() + capsule.halfSegment, half.z());
  const float r = capsule.radius;
  const btVector3 a = pose.invXform(from);
  const btVector3 d = pose.invXform(to) - a;
  // From a point on the grown box's core to the contact on the box itself.
  auto toWorld = [&](btVector3 onCore, const btVector3& normal) {
    onCore.setY(std::clamp(onCore.y(), -half.y(), half.y()));
    return CapsuleBoxHit{BoxRay::Hit, 0.0f, basis * normal, pose * onCore};
  };
  // Already touching: Bullet's answer is a contact at the start, which a mover moving away
  // ignores; leave it to Bullet.
  const btVector3 nearest(std::clamp(a.x(), -inner.x(), inner.x()),
                          std::clamp(a.y(), -inner.y(), inner.y()),
                          std::clamp(a.z(), -inner.z(), inner.z()));
  if ((a - nearest).length2() <= r * r * (1.0f + 1e-3f) + 1e-6f) return {BoxRay::Bullet};
  // Where the ray enters the box grown by r on every side.
  float enter = 0.0f;
  float exit = 1.0f;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const float lo = -inner[axis] - r;
    const float hi = inner[axis] + r;
    if (d[axis] == 0.0f) {
      if (a[axis] < lo || a[axis] > hi) return {BoxRay::Miss};
      continue;
    }
    float near = (lo - a[axis]) / d[axis];
    float far = (hi - a[axis]) / d[axis];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    exit = std::min(exit, far);
  }
  if (enter > exit || enter > 1.0f) return {BoxRay::Miss};
  const btVector3 p = a + d * enter;
  // Outside the inner box on one axis at most: it meets a face.
  int outside = 0;
  for (int axis = 0; axis < 3; ++axis) outside += std::abs(p[axis]) > inner[axis] ? 1 : 0;
  // Starting inside the grown box but clear of the rounded one: by an edge or a corner.
  if (enterAxis < 0 && outside <= 1) return {BoxRay::Bullet};
  if (outside <= 1) {
    btVector3 normal(0, 0, 0);
    normal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    CapsuleBoxHit hit = toWorld(p - normal * r, normal);
    hit.fraction = enter;
    return hit;
  }
  // Near an edge or a corner: it meets the rounded edges there.
  const btVector3 corner(p.x() > 0 ? inner.x() : -inner.x(), p.y() > 0 ? inner.y() : -inner.y(),
                         p.z() > 0 ? inner.z() : -inner.z());
  float best = 2.0f;
  btVector3 bestP = corner;
  btVector3 bestQ = corner;
  for (int axis = 0; axis < 3; ++axis) {
    // The edge along `axis` through the corner, for the axes the point is outside on.
    bool besideEdge = true;
    for (int other = 0; other < 3; ++other) {
      if (other != axis && std::abs(p[other]) <= inner[other]) besideEdge = false;
    }
    if (!besideEdge) continue;
    btVector3 q = corner;
    q[axis] = -corner[axis];
    const float t = RayAtRoundedSegment(a, d, corner, q, r);
    if (t < best) {
      best = t;
      bestP = corner;
      bestQ = q;
    }
  }
  if (best > 1.0f) return {BoxRay::Miss};
  const btVector3 centre = a + d * best;
  const btVector3 axis = bestQ - bestP;
  const float along = std::clamp((centre - bestP).dot(axis) / axis.length2(), 0.0f, 1.0f);
  const btVector3 onEdge = bestP + axis * along;
  const btVector3 normal = (centre - onEdge).normalized();
  CapsuleBoxHit hit = toWorld(onEdge, normal);
  hit.fraction = best;
  return hit;
}

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                std::uint32_t layers, std::optional<UprightCapsule> capsule)
      : ClosestConvexResultCallback(from, to),
        self(self),
        layers(layers),
        capsule(capsule),
        direction((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Collider* c = ColliderOf(object);
    if (object == self || !c || c->isTrigger || !OnLayers(*c, layers)) return false;
    if (!capsule) return true;
    const CapsuleBoxHit box =
        SweepCapsuleAtBox(*capsule, *object, m_convexFromWorld, m_convexToWorld);
    if (box.kind == BoxRay::Hit && box.fraction < m_closestHitFraction) {
      // Reported as Bullet's convex cast would; Bullet calls this on the callback it was given,
      // which is not const.
      btCollisionWorld::LocalConvexResult result(object, nullptr, box.normal, box.point,
                                                 box.fraction);
      const_cast<SweepCallback*>(this)->addSingleResult(result, true);
    }
    return box.kind == BoxRay::NotABox || box.kind == BoxRay::Bullet;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorld) override {
    const btVector3 normal =
        normalInWorld
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Moving away from (or along) what it touches is never blocked.
    if (normal.dot(direction) > -1e-4f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, true);
  }
  const btCollisionObject* self;
  std::uint32_t layers;
  std::optional<UprightCapsule> capsule;
  btVector3 direction;
};

// Overlaps of one trigger with everything else, read after the step.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* self, std::uint32_t layers)
      : self(self), layers(layers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return c && OnLayers(*c, layers) && ContactResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > 0.0f) return 0;
    const btCollisionObject* other =
        a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
    Collider* c = ColliderOf(other);
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
  const btCollisionObject* self;
  std::uint32_t layers;
  std::vector<Collider*> found;
};

// Whether a box and a capsule overlap (touching counts), answered exactly when the capsule's
// axis is parallel to one of the box's: Bullet's general test (an iterative simplex search
// and, for a capsule inside the box, a polytope expansion) costs many times more.
enum class Overlap { Unknown, No, Yes };
Overlap BoxMeetsCapsule(const btCollisionObject& box, const btCollisionObject& capsule) {
  const btCollisionShape* boxShape = box.getCollisionShape();
  const btCollisionShape* capsuleShape = capsule.getCollisionShape();
  if (boxShape->getShapeType() != BOX_SHAPE_PROXYTYPE ||
      capsuleShape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE)
    return Overlap::Unknown;
  const btVector3 half = static_cast<const btBoxShape*>(boxShape)->getHalfExtentsWithMargin();
  const auto& round = *static_cast<const btCapsuleShape*>(capsuleShape);
  const btTransform& capsulePose = capsule.getWorldTransform();
  btVector3 axis(0, 0, 0);
  axis[round.getUpAxis()] = round.getHalfHeight();
  const btTransform& boxPose = box.getWorldTransform();
  const btVector3 a = boxPose.invXform(capsulePose(-axis));
  const btVector3 b = boxPose.invXform(capsulePose(axis));
  int along = -1;  // the box axis the capsule's runs along
  for (int k = 0; k < 3; ++k) {
    const int i = (k + 1) % 3;
    const int j = (k + 2) % 3;
    if (std::abs(a[i] - b[i]) < 1e-6f && std::abs(a[j] - b[j]) < 1e-6f) along = k;
  }
  if (along < 0) return Overlap::Unknown;
  float distance2 = 0.0f;
  for (int k = 0; k < 3; ++k) {
    const float low = std::min(a[k], b[k]);
    const float high = std::max(a[k], b[k]);
    const float gap = std::max({low - half[k], -half[k] - high, 0.0f});
    distance2 += gap * gap;
  }
  const float r = round.getRadius();
  return distance2 <= r * r ? Overlap::Yes : Overlap::No;
}

// Trigger events need a body on one side: a Rigidbody or a character mover.
bool HasBody(const Collider& c) {
  return c.attachedRigidbody() != nullptr || dynamic_cast<const CharacterController*>(&c);
}

enum class TriggerEvent { Enter, Stay, Exit };

// Calls the hook on every component of the collider's object, and of its Rigidbody's object.
void SendToSide(TriggerEvent event, Collider& self, Collider& other) {
  std::vector<Ref<Component>> targets;
  auto collect = [&](GameObject& object) {
    if (object.IsDestroyed()) return;
    for (const auto& c : object.components()) {
      if (!c->IsDestroyed()) targets.emplace_back(c.get());
    }
  };
  collect(self.gameObject());
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
    collect(body->gameObject());
  const Ref<Collider> otherRef(&other);
  const bool otherGone = other.IsDestroyed();
  for (const Ref<Component>& target : targets) {
    // A handler may destroy either side; a destroyed collider is still passed to an exit.
    if (!target || (!otherGone && !otherRef)) return;
    switch (event) {
      case TriggerEvent::Enter:
        ComponentHooks::TriggerEnter(*target, other);
        break;
      case TriggerEvent::Stay:
        ComponentHooks::TriggerStay(*target, other);
        break;
      case TriggerEvent::Exit:
        ComponentHooks::TriggerExit(*target, other);
        break;
    }
  }
}

// Appends the twelve triangles of a box (its corners in world space), each facing out.
void AppendBox(const btVector3 (&corner)[8], std::vector<glm::vec3>& out) {
  // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  btVector3 middle(0, 0, 0);
  for (const btVector3& c : corner) middle += c / 8.0f;
  for (const auto& face : kFaces) {
    for (const auto [a, b, c] :
         {std::array{face[0], face[1], face[2]}, std::array{face[0], face[2], face[3]}}) {
      btVector3 p0 = corner[a], p1 = corner[b], p2 = corner[c];
      if ((p1 - p0).cross(p2 - p0).dot((p0 + p1 + p2) / 3.0f - middle) < 0.0f) std::swap(p1, p2);
      out.insert(out.end(), {ToGlm(p0), ToGlm(p1), ToGlm(p2)});
    }
  }
}

struct TriangleCollector final : btTriangleCallback {
  TriangleCollector(const btTransform& pose, std::vector<glm::vec3>& out) : pose(pose), out(out) {}
  void processTriangle(btVector3* triangle, int, int) override {
    out.insert(out.end(),
               {ToGlm(pose * triangle[0]), ToGlm(pose * triangle[1]), ToGlm(pose * triangle[2])});
  }
  const btTransform& pose;
  std::vector<glm::vec3>& out;
};

}  // namespace

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  // What rays, sweeps and trigger overlaps walk; Bullet's broadphase serves its simulation.
  QueryTrees trees;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : bulletParts_(std::make_unique<Bullet>()), engine_(engine) {
  collidingLayers_.fill(kAllLayers);
  // From now on the engine lists the transforms that move.
  engine_.TakeMovedTransforms();
  // Colliders that do not move keep their boxes: Bullet need not recompute them every step.
  bulletParts_->world.setForceUpdateAllAabbs(false);
  // A moved box is paired with its neighbours at the next simulation step, not at every move:
  // only dynamic bodies use the pairs.
  bulletParts_->broadphase.m_deferedcollide = true;
  dynamics_ = &bulletParts_->world;
  dynamics_->setGravity(btVector3(0, -9.81f, 0));
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) {
    dynamics_->removeCollisionObject(c->collisionObject());
    c->DetachFromWorld();
  }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
  if (ignore) {
    collidingLayers_[layerA] &= ~LayerBit(layerB);
    collidingLayers_[layerB] &= ~LayerBit(layerA);
  } else {
    collidingLayers_[layerA] |= LayerBit(layerB);
    collidingLayers_[layerB] |= LayerBit(layerA);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return (CollidingLayers(layerA) & LayerBit(layerB)) == 0 && layerB >= 0 && layerB < 32;
}

std::uint32_t PhysicsWorld::CollidingLayers(int layer) const {
  return layer >= 0 && layer < 32 ? collidingLayers_[layer] : kAllLayers;
}

glm::vec3 PhysicsWorld::gravity() const {
  return ToGlm(dynamics_->getGravity());
}
void PhysicsWorld::SetGravity(const glm::vec3& value) {
  dynamics_->setGravity(ToBullet(value));
}

void PhysicsWorld::Add(Collider& collider) {
  btCollisionObject* object = collider.collisionObject();
  const bool moves = btRigidBody::upcast(object) != nullptr ||
                     (object->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
  if (auto* rigid = btRigidBody::upcast(object)) {
    dynamics_->addRigidBody(rigid);
  } else if (!moves) {
    // Static colliders never pair with each other in the broadphase.
    object->setActivationState(ISLAND_SLEEPING);
    dynamics_->addCollisionObject(object, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  } else {
    dynamics_->addCollisionObject(object);
  }
  bulletParts_->trees.Insert(collider, moves);
  colliders_.Insert(&collider);
  if (collider.isTrigger) triggers_.Insert(&collider);
  if (moves) bodies_.Insert(&collider);
  ++insertedSinceBalance_;
  // Boxes inserted one by one in the order a level lists them make a deep tree, and each
  // insertion walks it: rebuilding whenever a quarter of it is new keeps loads n log n.
  BalanceBroadphase();
}

void PhysicsWorld::EraseObject(Collider& collider) {
  bulletParts_->trees.Remove(collider);
  dynamics_->removeCollisionObject(collider.collisionObject());
  colliders_.Erase(&collider);
  triggers_.Erase(&collider);
  bodies_.Erase(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
  EraseObject(collider);
  // Its partners learn at once that it left: later the collider may be gone.
  std::vector<Ref<Collider>> partners;
  std::erase_if(pairs_, [&](const Pair& pair) {
    if (pair.a.Get() == &collider) {
      partners.push_back(pair.b);
    } else if (pair.b.Get() == &collider) {
      partners.push_back(pair.a);
    } else {
      return pair.a.IsNone() || pair.b.IsNone();
    }
    return true;
  });
  for (const Ref<Collider>& partner : partners) {
    if (partner) SendToSide(TriggerEvent::Exit, *partner, collider);
  }
}

void PhysicsWorld::Moved(Collider& collider) {
  bulletParts_->trees.Update(collider);
  // Bullet refreshes the boxes of its awake objects itself when it steps; a static collider
  // that was moved would be missed.
  btCollisionObject* object = collider.collisionObject();
  if (!object->isActive()) dynamics_->updateSingleAabb(object);
}

void PhysicsWorld::SyncTransforms() {
  engine_.TakeMovedTransforms();
  // A rebuilt collider leaves and joins the set: work on a copy.
  const std::vector<Collider*> colliders(colliders_.begin(), colliders_.end());
  for (Collider* c : colliders) c->SyncFromTransform();
}

void PhysicsWorld::SyncUnder(Transform& transform) {
  for (const auto& component : transform.gameObject().components()) {
    auto* c = dynamic_cast<Collider*>(component.get());
    // Bodies and movers are synced after this anyway.
    if (c && !c->queryLeaf().moving && colliders_.Contains(c)) c->SyncFromTransform();
  }
  for (Transform* child : transform.children()) SyncUnder(*child);
}

void PhysicsWorld::SyncMoved() {
  for (const Ref<Transform>& moved : engine_.TakeMovedTransforms()) {
    if (moved) SyncUnder(*moved);
  }
  // Bodies and movers also take up changed fields (a crouching mover's height) every step.
  // A rebuilt collider leaves and joins the set: work on a copy.
  bodiesCopy_.assign(bodies_.begin(), bodies_.end());
  for (Collider* c : bodiesCopy_) c->SyncFromTransform();
}

void PhysicsWorld::OnObjectsLoaded() {
  BalanceBroadphase(/*evenAFewNew=*/true);
}

void PhysicsWorld::OnFixedStep(double fixedDeltaTime) {
  SyncMoved();
  BalanceBroadphase();
  // Only dynamic bodies need Bullet's simulation; without any it would only walk every object.
  bool anyDynamic = false;
  for (const Collider* c : bodies_) {
    const auto* rigid = btRigidBody::upcast(c->collisionObject());
    anyDynamic = anyDynamic || (rigid && !rigid->isStaticOrKinematicObject());
  }
  if (anyDynamic) {
    dynamics_->stepSimulation(btScalar(fixedDeltaTime), 0);
    bodiesCopy_.assign(bodies_.begin(), bodies_.end());
    // The transforms this writes are on the moved list: colliders under a body follow it at
    // the next step.
    for (Collider* c : bodiesCopy_) c->SyncToTransform();
  }
  FindTriggerPairs();
  DeliverTriggerEvents();
}

void PhysicsWorld::FindTriggerPairs() {
  for (Pair& pair : pairs_) pair.seen = false;
  for (Collider* trigger : triggers_) {
    btCollisionObject* self = trigger->collisionObject();
    const std::uint32_t layers = CollidingLayers(trigger->gameObject().layer);
    // The colliders whose boxes meet the trigger's, then the exact test of each pair that can
    // raise events (a body on one side).
    btVector3 min, max;
    self->getCollisionShape()->getAabb(self->getWorldTransform(), min, max);
    // Whatever sits in a moving tree is a body or a mover; the colliders that stay put have a
    // body only under a Rigidbody.
    const bool triggerHasBody =
        trigger->queryLeaf().moving || (rigidbodies_ > 0 && HasBody(*trigger));
    nearTrigger_.clear();
    const bool withStatic = triggerHasBody || rigidbodies_ > 0;
    bulletParts_->trees.ForEachOverlap(
        min, max, layers,
        [&](Collider& other) {
          if (&other != trigger && OnLayers(other, layers) &&
              (triggerHasBody || other.queryLeaf().moving || HasBody(other)))
            nearTrigger_.push_back(&other);
        },
        withStatic);
    OverlapCallback overlaps(self, layers);
    for (Collider* other : nearTrigger_) {
      btCollisionObject* object = other->collisionObject();
      Overlap exact = BoxMeetsCapsule(*self, *object);
      if (exact == Overlap::Unknown) exact = BoxMeetsCapsule(*object, *self);
      if (exact == Overlap::Unknown) {
        dynamics_->contactPairTest(self, object, overlaps);
      } else if (exact == Overlap::Yes && std::find(overlaps.found.begin(), overlaps.found.end(),
                                                    other) == overlaps.found.end()) {
        overlaps.found.push_back(other);
      }
    }
    // The order the trees are walked in depends on layers and on how the trees were built:
    // new partners go out in creation order instead, so a handler that switches the trigger
    // off on its first enter sees the same partner however the trees are laid out.
    std::sort(overlaps.found.begin(), overlaps.found.end(),
              [](const Collider* a, const Collider* b) { return a->sequence() < b->sequence(); });
    for (Collider* other : overlaps.found) {
      auto known = std::find_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) {
        return (p.a.Get() == trigger && p.b.Get() == other) ||
               (p.a.Get() == other && p.b.Get() == trigger);
      });
      if (known != pairs_.end()) {
        known->seen = true;
      } else {
        pairs_.push_back({Ref<Collider>(trigger), Ref<Collider>(other), true, true});
      }
    }
  }
}

void PhysicsWorld::DeliverTriggerEvents() {
  // Handlers may change colliders and so the pair list: work on a copy.
  std::vector<Pair>& pairs = delivering_;
  pairs.assign(pairs_.begin(), pairs_.end());
  std::erase_if(pairs_, [](const Pair& p) { return !p.seen; });
  for (Pair& p : pairs_) p.fresh = false;
  for (const Pair& pair : pairs) {
    const TriggerEvent event = !pair.seen   ? TriggerEvent::Exit
                               : pair.fresh ? TriggerEvent::Enter
                                            : TriggerEvent::Stay;
    // An earlier handler may have switched a collider off: its exit has been sent already.
    auto live = [&] {
      return pair.a && pair.b &&
             (event == TriggerEvent::Exit ||
              (pair.a->collisionObject() && pair.b->collisionObject()));
    };
    if (live()) SendToSide(event, *pair.a, *pair.b);
    if (live()) SendToSide(event, *pair.b, *pair.a);
  }
  pairs.clear();
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction mode) const {
  switch (mode) {
    case QueryTriggerInteraction::Ignore:
      return false;
    case QueryTriggerInteraction::Collide:
      return true;
    case QueryTriggerInteraction::UseGlobal:
      break;
  }
  return queriesHitTriggers;
}

void PhysicsWorld::BalanceBroadphase(bool evenAFewNew) {
  // Bullet's tree of boxes grows by insertion and is only tidied a little at each simulation
  // step; after many colliders arrive (a level loading) one rebuild makes every query walk a
  // shallow tree. Rebuilding after a quarter of the tree is new keeps the cost per insertion
  // small.
  constexpr int kFewInsertions = 64;
  if (insertedSinceBalance_ < kFewInsertions ||
      (!evenAFewNew && insertedSinceBalance_ * 4 < static_cast<int>(colliders_.size()))) {
    return;
  }
  // Bullet's own rebuild finishes groups of up to 128 boxes bottom-up, which is cubic in the
  // group's size (a second at 100,000 colliders); groups of 8 give as shallow a tree.
  constexpr int kBottomUpGroup = 8;
  for (btDbvt& tree : bulletParts_->broadphase.m_sets) tree.optimizeTopDown(kBottomUpGroup);
  bulletParts_->trees.RebalanceStatic();
  insertedSinceBalance_ = 0;
}

std::vector<glm::vec3> PhysicsWorld::StaticTriangles() const {
  std::vector<glm::vec3> triangles;
  for (const Collider* c : colliders_) {
    const btCollisionObject* object = c->collisionObject();
    if (!object || c->isTrigger || c->attachedRigidbody() ||
        dynamic_cast<const CharacterController*>(c))
      continue;
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    if (shape->isConcave()) {
      TriangleCollector collect(pose, triangles);
      const btVector3 everywhere(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
      static_cast<const btConcaveShape*>(shape)->processAllTriangles(&collect, -everywhere,
                                                                     everywhere);
      continue;
    }
    btVector3 corner[8];
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      for (int i = 0; i < 8; ++i) {
        corner[i] = pose * btVector3(i & 1 ? half.x() : -half.x(), i & 2 ? half.y() : -half.y(),
                                     i & 4 ? half.z() : -half.z());
      }
    } else {
      btVector3 min, max;
      shape->getAabb(pose, min, max);
      for (int i = 0; i < 8; ++i) {
        corner[i] = btVector3(i & 1 ? max.x() : min.x(), i & 2 ? max.y() : min.y(),
                              i & 4 ? max.z() : min.z());
      }
    }
    AppendBox(corner, triangles);
  }
  return triangles;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const RaycastQuery& query) {
  const float length = std::min(query.maxDistance, kMaxRayDistance);
  const glm::vec3 direction = glm::normalize(query.ray.direction);
  if (!(length > 0.0f) || !std::isfinite(direction.x)) return std::nullopt;
  const btVector3 from = ToBullet(query.ray.origin);
  const btVector3 to = ToBullet(query.ray.origin + direction * length);
  ClosestRay callback(from, to, {query.layerMask, HitsTriggers(query.triggers)});
  RayTestNearestFirst(bulletParts_->trees, query.layerMask, from, to, callback, rayStack_);
  if (!callback.hasHit()) return std::nullopt;
  Collider* c = ColliderOf(callback.m_collisionObject);
  return RaycastHit{c, ToGlm(callback.m_hitPointWorld),
                    glm::normalize(ToGlm(callback.m_hitNormalWorld)),
                    callback.m_closestHitFraction * length, &c->gameObject()};
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const RaycastQuery& query) {
  std::vector<RaycastHit> result;
  const float length = std::min(query.maxDistance, kMaxRayDistance);
  const glm::vec3 direction = glm::normalize(query.ray.direction);
  if (!(length > 0.0f) || !std::isfinite(direction.x)) return result;
  const btVector3 from = ToBullet(query.ray.origin);
  const btVector3 to = ToBullet(query.ray.origin + direction * length);
  AllRays callback(from, to, {query.layerMask, HitsTriggers(query.triggers)});
  btTransform fromPose = btTransform::getIdentity();
  fromPose.setOrigin(from);
  btTransform toPose = btTransform::getIdentity();
  toPose.setOrigin(to);
  btVector3 min = from;
  btVector3 max = from;
  min.setMin(to);
  max.setMax(to);
  const RaySlabs slabs(from, to);
  bulletParts_->trees.ForEachOverlap(min, max, query.layerMask, [&](Collider& c) {
    const btDbvtVolume& box = c.queryLeaf().node->volume;
    if (slabs.Entry(box.Mins(), box.Maxs()) > 1.0f) return;
    btCollisionObject* object = c.collisionObject();
    if (callback.needsCollision(object->getBroadphaseHandle())) {
      btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                      object->getWorldTransform(), callback);
    }
  });
  std::sort(callback.hits.begin(), callback.hits.end(),
            [](const AllRays::Hit& a, const AllRays::Hit& b) { return a.fraction < b.fraction; });
  for (const AllRays::Hit& hit : callback.hits) {
    const float distance = hit.fraction * length;
    result.push_back({hit.collider, query.ray.origin + direction * distance,
                      glm::normalize(ToGlm(hit.normal)), distance, &hit.collider->gameObject()});
  }
  return result;
}

std::optional<SweepHit> PhysicsWorld::SweepConvex(const btConvexShape& shape, const glm::vec3& from,
                                                  const glm::vec3& to, const Collider* self) {
  if (from == to) return std::nullopt;
  const btTransform start(btQuaternion::getIdentity(), ToBullet(from));
  const btTransform end(btQuaternion::getIdentity(), ToBullet(to));
  std::optional<UprightCapsule> capsule;
  if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto& c = static_cast<const btCapsuleShape&>(shape);
    if (c.getUpAxis() == 1) capsule = UprightCapsule{c.getRadius(), c.getHalfHeight()};
  }
  const std::uint32_t layers = self ? CollidingLayers(self->gameObject().layer) : kAllLayers;
  SweepCallback callback(start.getOrigin(), end.getOrigin(),
                         self ? self->collisionObject() : nullptr, layers, capsule);
  // Every collider whose box meets the box the shape sweeps through, tested as Bullet's own
  // sweep tests them.
  btVector3 min, max, endMin, endMax;
  shape.getAabb(start, min, max);
  shape.getAabb(end, endMin, endMax);
  min.setMin(endMin);
  max.setMax(endMax);
  bulletParts_->trees.ForEachOverlap(min, max, layers, [&](Collider& c) {
    if (callback.m_closestHitFraction == 0.0f) return;
    btCollisionObject* object = c.collisionObject();
    if (!callback.needsCollision(object->getBroadphaseHandle())) return;
    btCollisionWorld::objectQuerySingle(&shape, start, end, object, object->getCollisionShape(),
                                        object->getWorldTransform(), callback, 0.0f);
  });
  if (!callback.hasHit()) return std::nullopt;
  return SweepHit{callback.m_closestHitFraction, glm::normalize(ToGlm(callback.m_hitNormalWorld)),
                  ToGlm(callback.m_hitPointWorld), ColliderOf(callback.m_hitCollisionObject)};
}

}  // namespace Platform
