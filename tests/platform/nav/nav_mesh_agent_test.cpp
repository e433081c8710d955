// Agents of a level loaded from its scene file: walking to a destination through a door and
// stopping within their stopping distance, standing still when stopped, asking again for an
// unreachable destination only at a bounded rate, and warping onto the mesh.

#include <cmath>

#include "nav/nav_level_fixture.h"
#include "platform/core/game_object.h"

namespace Platform::Testing {
namespace {

float Flat(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class NavMeshAgentTest : public NavLevel {
 protected:
  // Loads the level with a guard at (-3, 0, -8) whose agent has these extra fields.
  NavMeshAgent& LoadGuard(const std::string& agentFields, bool withSurface = true) {
    const std::string guard = R"({"name": "Guard", "position": [-3, 0, -8], "components": [
        {"$type": "NavMeshAgent")" +
                              agentFields + "}]}";
    if (withSurface) {
      LoadLevel("", "," + guard);
    } else {
      Write("Scenes/Bare.json",
            R"({"$type": "Scene", "objects": [)" + LevelObjects() + "," + guard + "]}");
      SceneManager::LoadScene("Bare");
      Step();
    }
    GameObject* object = engine().Find("Guard");
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<NavMeshAgent>();
  }
  static constexpr float kFrame = 1.0f / 60.0f;
};

TEST_F(NavMeshAgentTest, WalksThroughTheDoorAndStopsWithinItsStoppingDistance) {
  for (const float stopping : {0.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(stopping);
    NavMeshAgent& agent = LoadGuard(R"(, "speed": 3, "acceleration": 8, "stoppingDistance": )" +
                                    std::to_string(stopping));
    const glm::vec3 target{3, 0, -8};
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(agent.remainingDistance(), 16.0f);  // round by the door, not 6 m straight
    glm::vec3 last = agent.transform().position();
    for (int frame = 0; frame < 15 * 60; ++frame) {
      Step();
      const glm::vec3 now = agent.transform().position();
      // It crosses the divider only in the door, and never faster than its speed.
      if ((last.x < 0) != (now.x < 0)) {
        EXPECT_LT(std::abs(now.z), 0.7f) << "frame " << frame;
      }
      EXPECT_LE(Flat(last, now), 3.0f * kFrame + 1e-4f) << "frame " << frame;
      last = now;
    }
    EXPECT_NEAR(Flat(last, target), stopping, 0.1f);
    EXPECT_NEAR(agent.remainingDistance(), stopping, 0.1f);
    EXPECT_NEAR(last.y, 0.0f, 0.15f);
    EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
    EXPECT_TRUE(agent.hasPath());  // arrived, the path stays until reset
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
  }
}

TEST_F(NavMeshAgentTest, AStoppedAgentOrOneThatDoesNotMoveItsObjectStaysPut) {
  for (const char* fields : {R"(, "isStopped": true)", R"(, "updatePosition": false)"}) {
    SCOPED_TRACE(fields);
    NavMeshAgent& agent = LoadGuard(fields);
    const glm::vec3 start = agent.transform().position();
    ASSERT_TRUE(agent.SetDestination({3, 0, -8}));
    Step(60);
    EXPECT_EQ(agent.transform().position(), start);
    // It still knows its way: the first corner is toward the door, away from the divider.
    const glm::vec3 corner = agent.nextCorner();
    EXPECT_NEAR(corner.x, 0.0f, 0.6f);
    EXPECT_LT(std::abs(corner.z), 1.0f);
    EXPECT_GT(Flat(corner, start), 1.0f);
    const glm::vec3 wanted = agent.desiredVelocity();
    if (agent.isStopped) {
      EXPECT_EQ(wanted, glm::vec3(0.0f));
    } else {
      EXPECT_NEAR(glm::length(wanted), agent.speed, 1e-3f);
      EXPECT_GT(glm::dot(wanted, corner - start), 0.0f);
    }
  }
}

TEST_F(NavMeshAgentTest, AnUnreachableDestinationIsSearchedAgainOnlyEveryRetryInterval) {
  NavMeshAgent& agent = LoadGuard(R"(, "speed": 3)");
  const std::int64_t before = Mesh()->pathQueries();
  // A guard told every frame for 3 s to go into the closed room.
  const glm::vec3 room{6, 0, 6};
  for (int frame = 0; frame < 3 * 60; ++frame) {
    agent.SetDestination(room);
    Step();
  }
  const std::int64_t searches = Mesh()->pathQueries() - before;
  const auto bound = static_cast<std::int64_t>(std::ceil(3.0f / NavMeshAgent::kRetryInterval));
  EXPECT_GE(searches, bound - 1);
  EXPECT_LE(searches, bound + 1);
  EXPECT_EQ(agent.destination(), room);
  // It walks as near as it can meanwhile.
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
  EXPECT_TRUE(agent.hasPath());
  // A reachable destination is searched at once, and again at every change.
  const std::int64_t ready = Mesh()->pathQueries();
  Step(60);  // the retry turn has come
  const std::int64_t afterWait = Mesh()->pathQueries();
  EXPECT_LE(afterWait - ready, 3);
  EXPECT_TRUE(agent.SetDestination({-8, 0, -8}));
  EXPECT_TRUE(agent.SetDestination({-8, 0, -7}));
  EXPECT_EQ(Mesh()->pathQueries() - afterWait, 2);
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshAgentTest, CornersWithinTheCornerDistanceCountAsReached) {
  // With a corner distance wider than the whole way, only the end is left to walk to.
  NavMeshAgent& agent = LoadGuard(R"(, "updatePosition": false, "cornerDistance": 50)");
  ASSERT_TRUE(agent.SetDestination({3, 0, -8}));
  Step();
  EXPECT_NEAR(agent.nextCorner().x, 3.0f, 0.05f);
  EXPECT_NEAR(agent.nextCorner().z, -8.0f, 0.05f);
  EXPECT_EQ(agent.corners().size(), 1u);
}

TEST_F(NavMeshAgentTest, WithoutAMeshAnAgentHasNoPathAndDoesNotSpin) {
  NavMeshAgent& agent = LoadGuard("", /*withSurface=*/false);
  EXPECT_EQ(Mesh(), nullptr);
  for (int frame = 0; frame < 60; ++frame) {
    EXPECT_FALSE(agent.SetDestination({3, 0, -8}));
    Step();
  }
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.transform().position(), glm::vec3(-3, 0, -8));
  EXPECT_FALSE(agent.Warp({0, 0, 0}));
}

TEST_F(NavMeshAgentTest, WarpPutsTheObjectOnTheMeshAndForgetsThePath) {
  NavMeshAgent& agent = LoadGuard("");
  ASSERT_TRUE(agent.SetDestination({3, 0, -8}));
  ASSERT_TRUE(agent.Warp({-8, 1.2f, 3}));
  EXPECT_FALSE(agent.hasPath());
  const glm::vec3 at = agent.transform().position();
  EXPECT_NEAR(at.x, -8.0f, 1e-3f);
  EXPECT_NEAR(at.y, 0.0f, 0.15f);
  EXPECT_NEAR(at.z, 3.0f, 1e-3f);
  // Far off the mesh it stays where it is.
  EXPECT_FALSE(agent.Warp({50, 0, 50}));
  EXPECT_EQ(agent.transform().position(), at);
}

}  // namespace
}  // namespace Platform::Testing
