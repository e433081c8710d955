// Camera rays and projections, which input and physics rely on. No drawing needed.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace Platform::Testing {
namespace {

// Sets up cameras on an 800 x 600 display and checks their rays and projections against the axes
// of their own Transform, then the choice of the main camera and the aspect. Viewport coordinates
// run from 0 to 1 and screen coordinates in pixels, both with y upwards. The pose suite repeats
// its checks from several positions and angles, so a mistake that cancels out for an unrotated
// camera still shows.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    engine.display().width = 800;
    engine.display().height = 600;
  }
  // The object gets its tag and pose before the Camera is added, so the component starts on a
  // finished object. The reference is good only while the fixture's engine keeps that object.
  Camera& MakeCamera(glm::vec3 position, glm::vec3 eulerAngles, std::string tag = "Untagged") {
    GameObject& object = engine.CreateObject("Camera");
    object.tag = std::move(tag);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(eulerAngles);
    return object.AddComponent<Camera>();
  }

  Engine engine;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what) {
  // The tolerance applies to each axis separately, not to the distance between the two points.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

struct Pose {
  glm::vec3 position;
  glm::vec3 eulerAngles;
};

class CameraPoseTest : public CameraTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraPoseTest, RayThroughTheViewportCentrePointsAlongForwardFromTheNearPlane) {
  Camera& camera = MakeCamera(GetParam().position, GetParam().eulerAngles);
  const glm::vec3 forward = camera.transform().forward();
  const Ray ray = camera.ViewportPointToRay({0.5f, 0.5f});
  ExpectNear(ray.direction, forward, 1e-4f, "direction");
  // The ray starts on the near plane, not at the camera, so the origin is nearClipPlane further
  // along forward.
  ExpectNear(ray.origin, GetParam().position + forward * camera.nearClipPlane, 1e-3f, "origin");
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);

  // Half of 800 and half of 600: the same point as the viewport centre above.
  const Ray screenRay = camera.ScreenPointToRay({400.0f, 300.0f});
  ExpectNear(screenRay.direction, forward, 1e-4f, "screen centre direction");
}

TEST_P(CameraPoseTest, TopEdgeRayIsHalfTheFieldOfViewAboveForward) {
  Camera& camera = MakeCamera(GetParam().position, GetParam().eulerAngles);
  const Ray top = camera.ViewportPointToRay({0.5f, 1.0f});
  // The field of view is 60 degrees from bottom to top, so the edge is 30 from the centre. The arc
  // cosine gives the angle without a sign, and a flipped image would pass too; the dot product
  // with up settles the side.
  const float degrees =
      glm::degrees(std::acos(glm::dot(top.direction, camera.transform().forward())));
  EXPECT_NEAR(degrees, 30.0f, 0.01f);
  EXPECT_GT(glm::dot(top.direction, camera.transform().up()), 0.0f) << "tilted up, not down";
  const Ray right = camera.ViewportPointToRay({1.0f, 0.5f});
  EXPECT_GT(glm::dot(right.direction, camera.transform().right()), 0.0f) << "right is right";
}

TEST_P(CameraPoseTest, WorldToScreenPointUndoesScreenPointToRay) {
  Camera& camera = MakeCamera(GetParam().position, GetParam().eulerAngles);
  // The centre and two points near opposite corners, so that a swapped or mirrored axis shows up.
  for (const glm::vec2 screen : {glm::vec2{400, 300}, glm::vec2{10, 590}, glm::vec2{790, 5}}) {
    const Ray ray = camera.ScreenPointToRay(screen);
    // The 20 is measured along the ray, not along forward. Near the corner (10, 590) the point is
    // only about 14.6 beyond the near plane, which is why the depth is worked out separately
    // below.
    const glm::vec3 world = ray.GetPoint(20.0f);
    const glm::vec3 back = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, screen.x, 0.01f);
    EXPECT_NEAR(back.y, screen.y, 0.01f);
    const float depth =
        glm::dot(world - camera.transform().position(), camera.transform().forward());
    EXPECT_NEAR(back.z, depth, 1e-3f) << "z is the distance along forward";
  }
}

// The last pose also has roll, so that up and right are both tilted.
INSTANTIATE_TEST_SUITE_P(Poses, CameraPoseTest,
                         ::testing::Values(Pose{{0, 0, 0}, {0, 0, 0}},
                                           Pose{{3, 1.7f, -2}, {0, 90, 0}},
                                           Pose{{-5, 10, 4}, {35, -120, 0}},
                                           Pose{{1, 2, 3}, {-60, 45, 20}}));

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // With zero angles the camera looks along +z, so z -4 is behind it and the depth keeps its sign.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, -4}).z, -4.0f, 1e-4f);
  const glm::vec3 ahead = camera.WorldToViewportPoint({0, 0, 4});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
}

TEST_F(CameraTest, HigherPointsAreHigherOnTheScreen) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // The screen centre is (400, 300), so up and right must give larger numbers.
  EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}).y, 300.0f);
  EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, 400.0f);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
  EXPECT_EQ(Camera::FindMain(engine), nullptr);
  Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera& second = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::FindMain(engine), &first);
  // main() is given no engine, yet it must find the same camera as the search in this one.
  EXPECT_EQ(Camera::main(), &first);

  Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "MainCamera");
  EXPECT_EQ(Camera::FindMain(engine), &tagged);

  // Switching off the tagged camera brings back the rule for untagged ones, and the inactive
  // object then rules out the first.
  tagged.SetEnabled(false);
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::FindMain(engine), &second) << "disabled and inactive cameras are skipped";
}

TEST_F(CameraTest, ProjectionFollowsTheDisplayAspect) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_FLOAT_EQ(camera.aspect(), 800.0f / 600.0f);
  // The size changes after the camera was made, so an aspect stored at creation would fail here.
  engine.display().width = 600;
  engine.display().height = 800;
  EXPECT_FLOAT_EQ(camera.aspect(), 600.0f / 800.0f);
  // In portrait the vertical field stays 60 degrees; the horizontal one narrows.
  const Ray right = camera.ViewportPointToRay({1.0f, 0.5f});
  const float horizontal = glm::degrees(std::atan2(right.direction.x, right.direction.z));
  // The tangent of 30 degrees times the aspect 0.75 is about 0.433, an angle of about 23.4
  // degrees. The atan2 above measures it from +z, which is forward for this unrotated camera.
  EXPECT_NEAR(horizontal, glm::degrees(std::atan(std::tan(glm::radians(30.0f)) * 0.75f)), 0.01f);
}

}  // namespace
}  // namespace Platform::Testing
