#include "platform/physics/query_trees.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace Platform {

namespace {

// A little slack round every box against rounding: a box the queries skip must truly miss.
constexpr float kSlack = 0.01f;  // metres
// A mover's box is kept this much larger than the mover, so that most steps it stays inside
// and its tree is left alone.
constexpr float kMoverMargin = 0.1f;  // metres

btDbvtVolume BoundsOf(const Collider& collider, float grow) {
  const btCollisionObject& object = *collider.collisionObject();
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  const btVector3 slack(grow, grow, grow);
  return btDbvtVolume::FromMM(min - slack, max + slack);
}

}  // namespace

int QueryTrees::TreeFor(const Collider& collider, bool moving) const {
  const int layer = collider.gameObject().layer;
  // A layer out of range meets every query: it stays where every query looks.
  return moving && layer >= 0 && layer < 32 ? layer : kStaticTree;
}

void QueryTrees::Place(Collider& collider, int tree) {
  QueryLeaf& leaf = collider.queryLeaf();
  leaf.tree = tree;
  leaf.node =
      trees_[tree].insert(BoundsOf(collider, leaf.moving ? kMoverMargin : kSlack), &collider);
  if (tree != kStaticTree && movingCount_[tree]++ == 0) movingLayers_ |= 1u << tree;
}

void QueryTrees::Insert(Collider& collider, bool moving) {
  if (collider.queryLeaf().node) Remove(collider);
  collider.queryLeaf().moving = moving;
  Place(collider, TreeFor(collider, moving));
}

void QueryTrees::Update(Collider& collider) {
  QueryLeaf& leaf = collider.queryLeaf();
  if (!leaf.node) return;
  const int tree = TreeFor(collider, leaf.moving);
  if (tree != leaf.tree) {
    Remove(collider);
    Place(collider, tree);
    return;
  }
  if (!leaf.moving) {
    btDbvtVolume box = BoundsOf(collider, kSlack);
    trees_[tree].update(leaf.node, box);
    return;
  }
  if (leaf.node->volume.Contain(BoundsOf(collider, kSlack))) return;
  btDbvtVolume box = BoundsOf(collider, kMoverMargin);
  trees_[tree].update(leaf.node, box);
}

void QueryTrees::Remove(Collider& collider) {
  QueryLeaf& leaf = collider.queryLeaf();
  if (!leaf.node) return;
  trees_[leaf.tree].remove(leaf.node);
  if (leaf.tree != kStaticTree && --movingCount_[leaf.tree] == 0)
    movingLayers_ &= ~(1u << leaf.tree);
  leaf = {};
}

void QueryTrees::RebalanceStatic() {
  // Bullet's rebuild finishes groups of up to 128 boxes bottom-up, which is cubic in the
  // group's size (a second at 100,000 colliders); groups of 8 give as shallow a tree.
  constexpr int kBottomUpGroup = 8;
  trees_[kStaticTree].optimizeTopDown(kBottomUpGroup);
}

}  // namespace Platform
