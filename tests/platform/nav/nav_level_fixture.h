#pragma once
// A level loaded from a scene file: a 20 x 20 m floor split by a wall along x = 0 with a 2 m door
// at z = 0 (a trigger box stands in it), a free-standing wall along x = -5 from z = -6 to 6, a
// closed room x 4..8, z 4..8, and a NavMeshSurface that builds the mesh when the level loads.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/asset_test_support.h"
#include "platform/assets/scene_manager.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation.h"
#include "platform/platform_types.h"

namespace Platform::Testing {

inline std::string Box(const std::string& name, glm::vec3 centre, glm::vec3 size,
                       const std::string& extra = "") {
  auto v = [](glm::vec3 p) {
    return "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "]";
  };
  return R"({"name": ")" + name + R"(", "position": )" + v(centre) +
         R"(, "components": [{"$type": "BoxCollider", "size": )" + v(size) + extra + "}]}";
}

// The level's objects, without the surface, as JSON list items.
inline std::string LevelObjects() {
  const float h = 1.5f;
  return Box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}) + "," +
         Box("DividerSouth", {0, h, -5.5f}, {0.2f, 3, 9}) + "," +
         Box("DividerNorth", {0, h, 5.5f}, {0.2f, 3, 9}) + "," +
         Box("DoorTrigger", {0, 1, 0}, {0.5f, 2, 2}, R"(, "isTrigger": true)") + "," +
         Box("Screen", {-5, h, 0}, {0.2f, 3, 12}) + "," +
         Box("RoomWest", {4, h, 6}, {0.2f, 3, 4.2f}) + "," +
         Box("RoomEast", {8, h, 6}, {0.2f, 3, 4.2f}) + "," +
         Box("RoomSouth", {6, h, 4}, {4.2f, 3, 0.2f}) + "," +
         Box("RoomNorth", {6, h, 8}, {4.2f, 3, 0.2f});
}

class NavLevel : public AssetTest {
 protected:
  NavLevel() { RegisterPlatformTypes(); }

  // Loads the level with the surface's extra fields (JSON members after a comma) and more
  // objects, then runs the first frame, when the mesh is made.
  void LoadLevel(const std::string& surfaceFields = "", const std::string& moreObjects = "") {
    Write("Scenes/Level.json",
          R"({"$type": "Scene", "objects": [)" + LevelObjects() +
              R"(, {"name": "Navigation", "components": [{"$type": "NavMeshSurface")" +
              surfaceFields + "}]}" + moreObjects + "]}");
    SceneManager::LoadScene("Level");
    Step();
  }
  NavMesh* Mesh() { return engine().System<Navigation>().mesh(); }
};

}  // namespace Platform::Testing
