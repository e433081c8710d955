// The 3D scene as the main camera sees it, drawn headless.

#include <string>
#include <vector>

#include "render_fixture.h"

namespace Platform::Testing {
namespace {

using SceneDrawingTest = RenderTest;

TEST_F(SceneDrawingTest, RedBoxInFrontOfTheCameraFillsTheCentreAndLeavesTheCorners) {
  AddCamera({0, 0, 0}, {0.0f, 0.0f, 1.0f, 1.0f});
  AddShape(ShapeType::Box, {0, 0, 5}, {1, 0, 0, 1});

  const Bitmap frame = DrawFrame();
  // Stops the test if the size is wrong, because the corner reads below depend on it.
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);
  const glm::ivec4 centre = Channels(frame.ScreenPixel(kWidth / 2, kHeight / 2));
  // A loose limit, since shading darkens the face by an amount this test does not fix. Green and
  // blue near zero show that the blue background is covered.
  EXPECT_GT(centre.x, 120) << "lit red face";
  EXPECT_LT(centre.y, 30);
  EXPECT_LT(centre.z, 30);
  for (const glm::ivec2 corner :
       {glm::ivec2{0, 0}, glm::ivec2{kWidth - 1, 0}, glm::ivec2{0, kHeight - 1},
        glm::ivec2{kWidth - 1, kHeight - 1}}) {
    // The box covers only about 23 of the 120 rows around the centre, so the corners must match
    // the background exactly.
    EXPECT_EQ(Channels(frame.ScreenPixel(corner.x, corner.y)), glm::ivec4(0, 0, 255, 255))
        << "corner " << corner.x << "," << corner.y << " keeps the clear colour";
  }
}

TEST_F(SceneDrawingTest, BoxSizeFollowsTheTransformScale) {
  AddCamera();
  // The front face of a 1 m box at 5 m is 4.5 m away and covers 1 / (2 * 4.5 * tan 30°) = 19%
  // of the height; scaled by 4 it fills the view.
  ShapeRenderer& box = AddShape(ShapeType::Box, {0, 0, 5}, {1, 1, 1, 1});
  // Counts the lit rows in the middle column. The limit of 40 separates a shaded white face from
  // the black background.
  const auto litRows = [&](const Bitmap& frame) {
    int rows = 0;
    for (int y = 0; y < kHeight; ++y) rows += frame.ScreenPixel(kWidth / 2, y).x > 40 ? 1 : 0;
    return rows;
  };
  const int unscaled = litRows(DrawFrame());
  // The change is made between two frames on the same object, so the scale has to be read anew for
  // each frame. The front face moves up to 3 m and is 4 m tall: 4 / (2 * 3 * tan 30°) = 1.15 of
  // the height, hence every row.
  box.transform().localScale = {4, 4, 4};
  const int scaled = litRows(DrawFrame());
  EXPECT_NEAR(unscaled, 0.192 * kHeight, 2);
  EXPECT_EQ(scaled, kHeight);
}

TEST_F(SceneDrawingTest, SphereIsShadedBrightestWhereItFacesTheLight) {
  AddCamera();
  // Light from behind the camera: the sphere's near pole faces it squarely.
  renderer().lighting.direction = {0, 0, 1};
  // Ambient light keeps the rim above black, which lets the last check tell the rim from the
  // background.
  renderer().lighting.ambient = 0.2f;
  AddShape(ShapeType::Sphere, {0, 0, 3}, {1, 1, 1, 1});

  const Bitmap frame = DrawFrame();
  const int centre = frame.ScreenPixel(kWidth / 2, kHeight / 2).x;
  // Radius 0.5 at 3 m is about 0.5 / (3 * tan 30°) * 60 = 17 pixels; 15 is near the rim.
  const int nearRim = frame.ScreenPixel(kWidth / 2 + 15, kHeight / 2).x;
  // At 9 pixels the surface has turned about 26° from the light (cosine 0.90), at 15 pixels about
  // 51° (cosine 0.63). The growing drop between them is what the limits below look for.
  const int halfway = frame.ScreenPixel(kWidth / 2 + 9, kHeight / 2).x;
  EXPECT_GT(centre, 240);
  EXPECT_LT(halfway, centre - 10);
  EXPECT_LT(nearRim, halfway - 30);
  EXPECT_GT(nearRim, 0.2 * 255 - 10) << "ambient light still shows the rim";
  // 25 pixels is well past the outline at about 17, so only the black background can be here.
  EXPECT_EQ(frame.ScreenPixel(kWidth / 2 + 25, kHeight / 2).x, 0) << "beyond the sphere";
}

TEST_F(SceneDrawingTest, LightFromAboveLeavesTheUndersideInShadow) {
  AddCamera();
  // The direction is the way the light travels, so this one shines straight down.
  renderer().lighting.direction = {0, -1, 0};
  renderer().lighting.ambient = 0.25f;
  AddShape(ShapeType::Sphere, {0, 0, 3}, {1, 1, 1, 1});

  const Bitmap frame = DrawFrame();
  // Rows count upward, so + 12 is the upper side. Both samples lie within the sphere's radius of
  // about 17 pixels.
  const int upper = frame.ScreenPixel(kWidth / 2, kHeight / 2 + 12).x;
  const int lower = frame.ScreenPixel(kWidth / 2, kHeight / 2 - 12).x;
  EXPECT_GT(upper, lower + 80);
  // The normal here points away from the light, and that must add nothing rather than take from
  // the ambient share: 0.25 * 255 = 64.
  EXPECT_NEAR(lower, 0.25 * 255, 12) << "only ambient light below";
}

// One shape with the pose in which it covers the centre of the view; the angles are in degrees.
struct ShapeCase {
  ShapeType shape;
  const char* name;
  glm::vec3 position;
  glm::vec3 eulerAngles;
};

class EveryShapeTest : public RenderTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(EveryShapeTest, IsDrawnAtTheCentreInItsColour) {
  AddCamera({0, 0, 0}, {0, 0, 0, 1});
  const ShapeCase& c = GetParam();
  ShapeRenderer& shape = AddShape(c.shape, c.position, {0, 1, 0, 1});
  // Set before the first frame is drawn. The plane needs it, because it shows only one side.
  shape.transform().SetEulerAngles(c.eulerAngles);

  const glm::ivec4 centre = Channels(DrawFrame().ScreenPixel(kWidth / 2, kHeight / 2));
  // The limit is low because each shape turns a different surface to the light. Red and blue must
  // be exactly zero, as neither the shape nor the background has any.
  EXPECT_GT(centre.y, 60) << c.name;
  EXPECT_EQ(centre.x, 0) << c.name;
  EXPECT_EQ(centre.z, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, EveryShapeTest,
    ::testing::Values(ShapeCase{ShapeType::Box, "Box", {0, 0, 4}, {0, 0, 0}},
                      ShapeCase{ShapeType::Sphere, "Sphere", {0, 0, 4}, {0, 0, 0}},
                      ShapeCase{ShapeType::Capsule, "Capsule", {0, 0, 4}, {0, 0, 0}},
                      ShapeCase{ShapeType::Cylinder, "Cylinder", {0, 0, 4}, {0, 0, 0}},
                      // A floor seen from above: the camera looks along +z, so the plane is
                      // stood up to face it (rotated -90 degrees about x, its +y turns to -z).
                      ShapeCase{ShapeType::Plane, "Plane", {0, 0, 8}, {-90, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneDrawingTest, PlaneIsSeenFromAboveButNotFromBelow) {
  Camera& camera = AddCamera();
  AddShape(ShapeType::Plane, {0, 0, 0}, {1, 1, 1, 1});
  // Shining down on the plane's upper side lights it fully, so the view from above is bright.
  renderer().lighting.direction = {0, -1, 0};

  camera.transform().SetPosition({0, 3, 0});
  camera.transform().SetEulerAngles({90, 0, 0});  // looking down
  EXPECT_GT(DrawFrame().ScreenPixel(kWidth / 2, kHeight / 2).x, 200);

  camera.transform().SetPosition({0, -3, 0});
  camera.transform().SetEulerAngles({-90, 0, 0});  // looking up at its back
  // The background is black, so zero means that nothing of the plane was drawn.
  EXPECT_EQ(DrawFrame().ScreenPixel(kWidth / 2, kHeight / 2).x, 0);
}

TEST_F(SceneDrawingTest, NearerShapeHidesFartherOneWhateverTheCreationOrder) {
  AddCamera();
  // The nearer box is made first, so painting in creation order would leave the green one on top.
  // The green box is three times larger and also covers the centre, so only depth can decide.
  AddShape(ShapeType::Box, {0, 0, 3}, {1, 0, 0, 1});
  AddShape(ShapeType::Box, {0, 0, 6}, {0, 1, 0, 1}, {3, 3, 3});
  const glm::ivec4 centre = Channels(DrawFrame().ScreenPixel(kWidth / 2, kHeight / 2));
  EXPECT_GT(centre.x, 100);
  EXPECT_EQ(centre.y, 0);
}

TEST_F(SceneDrawingTest, SeeThroughShapeBlendsWithWhatIsBehindIt) {
  AddCamera({0, 0, 0}, {0, 0, 1, 1});
  renderer().lighting.ambient = 1.0f;  // flat colour, to read the blend exactly
  AddShape(ShapeType::Box, {0, 0, 3}, {1, 0, 0, 0.5f});
  const glm::ivec4 centre = Channels(DrawFrame().ScreenPixel(kWidth / 2, kHeight / 2));
  // Half red over blue leaves about 127.5 of each. Blending the box's far side in as well would
  // raise red to three quarters, about 191, so a single layer must show.
  EXPECT_NEAR(centre.x, 128, 2);
  EXPECT_NEAR(centre.z, 127, 2);
  // Blended like a colour, alpha would be 0.5 * 0.5 + 0.5 = 0.75, about 191.
  EXPECT_EQ(centre.w, 255) << "the frame stays opaque";
}

TEST_F(SceneDrawingTest, DisabledRendererAndInactiveObjectAreNotDrawn) {
  AddCamera();
  ShapeRenderer& disabled = AddShape(ShapeType::Box, {0, 0, 4}, {1, 1, 1, 1});
  // Two separate switches are tested: the component alone here, the whole object below. Both white
  // boxes would cover the centre, so either one being drawn breaks the single check.
  disabled.SetEnabled(false);
  ShapeRenderer& hidden = AddShape(ShapeType::Box, {0, 0, 5}, {1, 1, 1, 1});
  hidden.gameObject().SetActive(false);
  EXPECT_EQ(Channels(DrawFrame().ScreenPixel(kWidth / 2, kHeight / 2)), glm::ivec4(0, 0, 0, 255));
}

TEST_F(SceneDrawingTest, FrameIsClearedToTheMainCamerasBackground) {
  Camera& other = AddCamera({0, 0, 0}, {0, 1, 0, 1});
  // AddCamera tags every camera as the main one, so the first has to lose its tag. Being made
  // first, it would win if creation order decided instead of the tag.
  other.gameObject().tag = "Untagged";
  AddCamera({0, 0, 0}, {1, 0, 0, 1});  // tagged MainCamera, made second
  EXPECT_EQ(Channels(DrawFrame().ScreenPixel(1, 1)), glm::ivec4(255, 0, 0, 255));
}

TEST_F(SceneDrawingTest, WithoutACameraTheFrameIsBlack) {
  AddShape(ShapeType::Box, {0, 0, 4}, {1, 1, 1, 1});
  EXPECT_EQ(Channels(DrawFrame().ScreenPixel(kWidth / 2, kHeight / 2)), glm::ivec4(0, 0, 0, 255));
}

TEST_F(SceneDrawingTest, EngineDisplayStateHasTheHeadlessSize) {
  // No frame is run here: the size has to be known as soon as the fixture has opened the display.
  EXPECT_EQ(engine().display().width, kWidth);
  EXPECT_EQ(engine().display().height, kHeight);
  EXPECT_TRUE(renderer().display()->isHeadless());
}

}  // namespace
}  // namespace Platform::Testing
