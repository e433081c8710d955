// The navigation mesh of a level loaded from its scene file: paths around walls and through
// doors, none into a closed room, surface ray casts, and meshes baked to a file.

#include <cmath>
#include <optional>

#include "nav/nav_level_fixture.h"
#include "platform/storage/atomic_file.h"

namespace Platform::Testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

float Length(const std::vector<glm::vec3>& corners) {
  float total = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i)
    total += glm::distance(corners[i - 1], corners[i]);
  return total;
}
bool AnyCorner(const std::vector<glm::vec3>& corners, bool (*test)(const glm::vec3&)) {
  for (const glm::vec3& c : corners) {
    if (test(c)) return true;
  }
  return false;
}
bool InsideRoom(const glm::vec3& p) {
  return p.x > 4 && p.x < 8 && p.z > 4 && p.z < 8;
}

class NavMeshTest : public NavLevel {
 protected:
  std::vector<glm::vec3> Corners(glm::vec3 from, glm::vec3 to, NavMeshPathStatus* status) {
    const NavMeshPolygonPath path = Mesh()->FindPath(from, to);
    *status = path.status;
    return Mesh()->FindStraightPath(path);
  }
};

struct PathCase {
  const char* name;
  glm::vec3 from;
  glm::vec3 to;
  NavMeshPathStatus status;
  float minLength;                     // metres along the corners
  bool (*mustPass)(const glm::vec3&);  // some corner passes here; none when null
};

TEST_F(NavMeshTest, PathsGoAroundWallsThroughDoorsAndNotIntoClosedRooms) {
  LoadLevel();
  ASSERT_NE(Mesh(), nullptr) << ::testing::PrintToString(Warnings());
  const PathCase cases[] = {
      {"open floor is one straight leg",
       {2, 0, -8},
       {8, 0, -2},
       NavMeshPathStatus::PathComplete,
       8.4f,
       nullptr},
      {"around the free-standing wall's end",
       {-8, 0, 0},
       {-2, 0, 0},
       NavMeshPathStatus::PathComplete,
       12.0f,
       [](const glm::vec3& c) { return std::abs(c.z) > 6.0f && std::abs(c.x + 5) < 1.0f; }},
      {"through the door, past the trigger standing in it",
       {-2, 0, -8},
       {2, 0, -8},
       NavMeshPathStatus::PathComplete,
       16.0f,
       [](const glm::vec3& c) { return std::abs(c.x) < 0.5f && std::abs(c.z) < 1.0f; }},
      {"from the start's height onto the floor",
       {2, 0.95f, -8},
       {8, 0.95f, -2},
       NavMeshPathStatus::PathComplete,
       8.4f,
       nullptr},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshPathStatus status{};
    const std::vector<glm::vec3> corners = Corners(c.from, c.to, &status);
    EXPECT_EQ(status, c.status);
    ASSERT_GE(corners.size(), 2u);
    EXPECT_NEAR(corners.front().x, c.from.x, 0.05f);
    EXPECT_NEAR(corners.back().z, c.to.z, 0.05f);
    EXPECT_NEAR(corners.back().y, 0.0f, 0.15f);  // on the floor
    EXPECT_GE(Length(corners), c.minLength);
    if (c.mustPass) {
      EXPECT_TRUE(AnyCorner(corners, c.mustPass));
    } else {
      EXPECT_EQ(corners.size(), 2u);
    }
  }
}

TEST_F(NavMeshTest, AClosedRoomAndAPointOffTheMeshHaveNoFullPath) {
  LoadLevel();
  ASSERT_NE(Mesh(), nullptr);
  NavMeshPathStatus status{};
  // Into the closed room: the best Detour finds stops outside its walls.
  const std::vector<glm::vec3> partial = Corners({2, 0, -8}, {6, 0, 6}, &status);
  EXPECT_EQ(status, NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(partial.empty());
  EXPECT_FALSE(InsideRoom(partial.back()));
  // And out of it.
  Corners({6, 0, 6}, {2, 0, -8}, &status);
  EXPECT_EQ(status, NavMeshPathStatus::PathPartial);
  // Far from any floor there is nothing to snap to.
  EXPECT_THAT(Corners({2, 0, -8}, {50, 0, 50}, &status), IsEmpty());
  EXPECT_EQ(status, NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(Mesh()->FindNearestPoint({50, 0, 50}));
}

TEST_F(NavMeshTest, NearestPointsKeepTheAgentsRadiusFromWalls) {
  LoadLevel();
  ASSERT_NE(Mesh(), nullptr);
  const std::optional<glm::vec3> open = Mesh()->FindNearestPoint({-8, 0.95f, 3});
  ASSERT_TRUE(open);
  EXPECT_NEAR(open->x, -8.0f, 1e-3f);
  EXPECT_NEAR(open->y, 0.0f, 0.15f);
  EXPECT_NEAR(open->z, 3.0f, 1e-3f);
  // Inside the divider: the nearest walkable point is an agent's radius off its face.
  const std::optional<glm::vec3> wall = Mesh()->FindNearestPoint({0.05f, 0, -5});
  ASSERT_TRUE(wall);
  EXPECT_GE(std::abs(wall->x), 0.4f);
  EXPECT_LE(std::abs(wall->x), 0.7f);
}

TEST_F(NavMeshTest, SurfaceRaysStopAtTheWalkableEdge) {
  LoadLevel();
  ASSERT_NE(Mesh(), nullptr);
  // Blocked by the free-standing wall, a radius before its face.
  const std::optional<NavMeshHit> blocked = Mesh()->Raycast({-8, 0, 0}, {-2, 0, 0});
  ASSERT_TRUE(blocked);
  EXPECT_NEAR(blocked->position.x, -5.5f, 0.15f);
  EXPECT_NEAR(blocked->distance, 2.5f, 0.15f);
  EXPECT_NEAR(blocked->normal.x, -1.0f, 1e-3f);
  // Through the door the way is open.
  EXPECT_FALSE(Mesh()->Raycast({-3, 0, 0}, {3, 0, 0}));
  // Along the divider's face, beside it, too.
  EXPECT_FALSE(Mesh()->Raycast({-1, 0, -9}, {-1, 0, -2}));
}

TEST_F(NavMeshTest, CollidersMovedByABodyDoNotShapeTheMesh) {
  // A crate on a kinematic Rigidbody may move away: the floor under it stays walkable.
  LoadLevel("", R"(, {"name": "Crate", "position": [-8, 1, 3], "components": [
                     {"$type": "BoxCollider", "size": [2, 2, 2]},
                     {"$type": "Rigidbody", "isKinematic": true}]})");
  ASSERT_NE(Mesh(), nullptr);
  const std::optional<glm::vec3> underCrate = Mesh()->FindNearestPoint({-8, 0, 3});
  ASSERT_TRUE(underCrate);
  EXPECT_NEAR(underCrate->x, -8.0f, 1e-3f);
  EXPECT_NEAR(underCrate->z, 3.0f, 1e-3f);
  EXPECT_NEAR(underCrate->y, 0.0f, 0.15f);
}

class BakedNavMeshTest : public NavMeshTest {
 protected:
  // The corners from the west side through the door, on the mesh the level has.
  std::vector<glm::vec3> DoorPath() {
    NavMeshPathStatus status{};
    return Corners({-2, 0, -8}, {2, 0, -8}, &status);
  }
};

TEST_F(BakedNavMeshTest, ASavedMeshLoadsAndAnswersAsBuilt) {
  LoadLevel();
  ASSERT_NE(Mesh(), nullptr);
  const std::vector<glm::vec3> built = DoorPath();
  const int polygons = Mesh()->polygonCount();
  ASSERT_TRUE(Mesh()->Save(assets() / "Nav/Level.navmesh").ok());
  // The baked file is used even where the level's colliders are gone: an open floor.
  Write("Scenes/Baked.json",
        R"({"$type": "Scene", "objects": [{"name": "Navigation", "components": [
           {"$type": "NavMeshSurface", "bakedFile": "Nav/Level.navmesh"}]}]})");
  SceneManager::LoadScene("Baked");
  Step();
  ASSERT_NE(Mesh(), nullptr);
  EXPECT_THAT(Warnings(), IsEmpty());
  EXPECT_EQ(Mesh()->polygonCount(), polygons);
  const std::vector<glm::vec3> loaded = DoorPath();
  ASSERT_EQ(loaded.size(), built.size());
  for (std::size_t i = 0; i < built.size(); ++i) EXPECT_EQ(loaded[i], built[i]);
}

TEST_F(BakedNavMeshTest, ADamagedBakedFileIsReportedAndTheMeshIsBuiltInstead) {
  LoadLevel();
  ASSERT_NE(Mesh(), nullptr);
  const std::vector<glm::vec3> built = DoorPath();
  ASSERT_TRUE(Mesh()->Save(assets() / "Nav/Good.navmesh").ok());
  const std::string good = *ReadFile(assets() / "Nav/Good.navmesh");
  std::string flipped = good;
  flipped[12] = static_cast<char>(flipped[12] ^ 0x5a);  // Detour's format version
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "not a saved navigation mesh"},
      {"text", "{\"not\": \"a mesh\"}", "not a saved navigation mesh"},
      {"cut short", good.substr(0, good.size() / 2), "damaged"},
      {"one byte more", good + "x", "damaged"},
      {"header changed", flipped, "Nav/Bad.navmesh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    Write("Nav/Bad.navmesh", c.bytes);
    LoadLevel(R"(, "bakedFile": "Nav/Bad.navmesh")");
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_THAT(Warnings()[0], HasSubstr("Nav/Bad.navmesh"));
    EXPECT_THAT(Warnings()[0], HasSubstr(c.message));
    ASSERT_NE(Mesh(), nullptr);
    EXPECT_EQ(DoorPath(), built);
  }
  // A missing file is one warning too.
  log_.Clear();
  LoadLevel(R"(, "bakedFile": "Nav/Missing.navmesh")");
  EXPECT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Mesh(), nullptr);
}

}  // namespace
}  // namespace Platform::Testing
