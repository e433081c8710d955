#pragma once
// The bounding-box trees the physics world's queries (rays, sweeps, trigger overlaps) walk.
// Colliders that stay put share one tree, built once when a level loads; colliders that move
// every step (character movers, bodies) go into one tree per layer. A query walks the moving
// trees of the layers it can hit only, so a crowd of movers that ignore each other adds nothing
// to a mover's sweep, and movers refreshing their boxes never reshuffle the tree of statics.

#include <array>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "platform/physics/collider.h"

namespace Platform {

class QueryTrees {
 public:
  QueryTrees() = default;
  QueryTrees(const QueryTrees&) = delete;
  QueryTrees& operator=(const QueryTrees&) = delete;

  // The collider must have its Bullet object.
  void Insert(Collider& collider, bool moving);
  // After its pose, shape or layer changed.
  void Update(Collider& collider);
  void Remove(Collider& collider);
  // Rebuilds the tree of colliders that stay put into a shallow one (after a load).
  void RebalanceStatic();

  // Calls visit(tree) for each tree holding colliders on `layers`: the static one (all layers)
  // unless left out, then the moving ones of those layers that are not empty.
  template <class Visit>
  void ForEachTree(std::uint32_t layers, Visit&& visit, bool withStatic = true) const {
    if (withStatic && trees_[kStaticTree].m_root) visit(trees_[kStaticTree]);
    std::uint32_t moving = layers & movingLayers_;
    for (int layer = 0; moving != 0; ++layer, moving >>= 1) {
      if (moving & 1u) visit(trees_[layer]);
    }
  }
  // Calls visit(collider) for each collider on a tree of `layers` whose box overlaps
  // [min, max]. The visit must not change the trees.
  template <class Visit>
  void ForEachOverlap(const btVector3& min, const btVector3& max, std::uint32_t layers,
                      Visit&& visit, bool withStatic = true) {
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    ForEachTree(
        layers,
        [&](const btDbvt& tree) {
          stack_.clear();
          stack_.push_back(tree.m_root);
          while (!stack_.empty()) {
            const btDbvtNode* node = stack_.back();
            stack_.pop_back();
            if (!Intersect(node->volume, box)) continue;
            if (node->isleaf()) {
              visit(*static_cast<Collider*>(node->data));
            } else {
              stack_.push_back(node->childs[1]);
              stack_.push_back(node->childs[0]);
            }
          }
        },
        withStatic);
  }

 private:
  static constexpr int kStaticTree = 32;
  int TreeFor(const Collider& collider, bool moving) const;
  void Place(Collider& collider, int tree);

  std::array<btDbvt, 33> trees_;          // one per layer for movers, then the static one
  std::array<int, 32> movingCount_{};     // colliders in each layer's tree
  std::uint32_t movingLayers_ = 0;        // layers whose moving tree is not empty
  std::vector<const btDbvtNode*> stack_;  // kept between walks
};

}  // namespace Platform
