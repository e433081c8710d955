// The transform hierarchy.

#include <glm/gtc/epsilon.hpp>

#include "engine_fixture.h"

namespace Platform::Testing {
namespace {

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b) {
  // Compares each component with a tolerance of 1e-4, since rotations leave small float errors; a
  // mismatch prints both points.
  if (glm::all(glm::epsilonEqual(a, b, 1e-4f))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, ChildFollowsItsParentsPositionRotationAndScale) {
  Transform& parent = engine().CreateObject("house").transform();
  Transform& child = engine().CreateObject("door").transform();
  // Passing false keeps the child's local values as they are. The local position is set
  // afterwards, so it counts from the parent in any case.
  child.SetParent(&parent, false);
  child.localPosition = {1, 0, 0};
  parent.localPosition = {10, 0, 0};
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.localScale = glm::vec3(2.0f);
  // Yaw 90 turns +x into -z; the scale doubles the offset.
  EXPECT_TRUE(Near(child.position(), {10, 0, -2}));
  // The inverse undoes the parent's move, turn and scale as well as the child's own, so the
  // child's world position maps to its own origin.
  EXPECT_TRUE(Near(child.InverseTransformPoint(child.position()), {0, 0, 0}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceUnlessAskedNotTo) {
  Transform& parent = engine().CreateObject("parent").transform();
  parent.localPosition = {5, 0, 0};
  Transform& a = engine().CreateObject("a").transform();
  a.localPosition = {1, 2, 3};
  a.SetParent(&parent);
  EXPECT_TRUE(Near(a.position(), {1, 2, 3}));
  // The world x of 1 is kept under a parent at 5, so the local x becomes 1 - 5 = -4.
  EXPECT_TRUE(Near(a.localPosition, {-4, 2, 3}));
  Transform& b = engine().CreateObject("b").transform();
  b.localPosition = {1, 2, 3};
  b.SetParent(&parent, false);
  // Here the local (1, 2, 3) is kept instead, and the world x becomes 5 + 1 = 6.
  EXPECT_TRUE(Near(b.position(), {6, 2, 3}));
}

TEST_F(TransformTest, FindsChildrenByPathAndRefusesCycles) {
  Transform& root = engine().CreateObject("Level1").transform();
  Transform& rooms = engine().CreateObject("Rooms").transform();
  Transform& kitchen = engine().CreateObject("Kitchen").transform();
  rooms.SetParent(&root);
  kitchen.SetParent(&rooms);
  EXPECT_EQ(root.Find("Rooms/Kitchen"), &kitchen);
  // The path is followed one name per level, and a missing last name gives null rather than the
  // deepest match.
  EXPECT_EQ(root.Find("Rooms/Garage"), nullptr);
  root.SetParent(&kitchen);  // would make a cycle: ignored
  EXPECT_EQ(root.parent(), nullptr);
  // The refused call must leave the old chain whole: Kitchen still leads up through Rooms to
  // Level1.
  EXPECT_EQ(&kitchen.root(), &root);
  EXPECT_EQ(kitchen.GetSiblingIndex(), 0);
}

TEST_F(TransformTest, EulerAnglesRoundTripAndLookAtFacesTheTarget) {
  Transform& t = engine().CreateObject("camera").transform();
  for (const glm::vec3 angles :
       {glm::vec3{30, 45, 0}, glm::vec3{0, 270, 10}, glm::vec3{350, 10, 20}}) {
    t.SetEulerAngles(angles);
    // `Near` compares plain numbers, so the angles must come back between 0 and 360: 270 read as
    // -90 would fail, though it is the same turn.
    EXPECT_TRUE(Near(t.eulerAngles(), angles));
  }
  t.SetPosition({0, 0, 0});
  t.LookAt({3, 0, 4});
  // The offset (3, 0, 4) has length 5, which gives the unit direction (0.6, 0, 0.8). The target is
  // level with the camera, so up stays vertical.
  EXPECT_TRUE(Near(t.forward(), {0.6f, 0.0f, 0.8f}));
  EXPECT_TRUE(Near(t.up(), {0, 1, 0}));
}

}  // namespace
}  // namespace Platform::Testing

namespace Platform::Testing {
namespace {

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  Transform& parent = engine().CreateObject("panel").transform();
  Transform& a = engine().CreateObject("a").transform();
  Transform& b = engine().CreateObject("b").transform();
  Transform& c = engine().CreateObject("c").transform();
  for (Transform* t : {&a, &b, &c}) t->SetParent(&parent);
  a.SetAsLastSibling();
  // Moving a to the end turns a, b, c into b, c, a.
  EXPECT_EQ(parent.GetChild(0), &b);
  EXPECT_EQ(parent.GetChild(2), &a);
  c.SetSiblingIndex(-5);  // clamped
  // An index of -5 is taken as 0, giving c, b, a; a keeps the last place, index 2.
  EXPECT_EQ(parent.GetChild(0), &c);
  EXPECT_EQ(a.GetSiblingIndex(), 2);
}

}  // namespace
}  // namespace Platform::Testing
