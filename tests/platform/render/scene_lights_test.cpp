// The night world's light: lamps and torches that reach as far as their range and cone, the
// moon's shadow, surface pictures, fog, and what the graphics quality leaves out.

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"
#include "platform/render/light.h"
#include "platform/render/scene_lighting.h"
#include "render_fixture.h"

namespace Platform::Testing {
namespace {

class SceneLightsTest : public RenderTest {
 protected:
  SceneLightsTest() {
    // A dark scene: no light but what the test adds.
    AddLighting(0.0f, 0.0f);
    AddDirectional({0, -1, 0}, {0, 0, 0});
  }

  SceneLighting& AddLighting(float ambient, float fog) {
    SceneLighting& lighting = engine().CreateObject("Night").AddComponent<SceneLighting>();
    lighting.ambient = ambient;
    lighting.fogDensity = fog;
    return lighting;
  }
  Light& AddLight(LightType type, glm::vec3 position, glm::vec3 color, float range) {
    GameObject& object = engine().CreateObject("Light");
    object.transform().SetPosition(position);
    Light& light = object.AddComponent<Light>();
    light.type = type;
    light.color = color;
    light.range = range;
    return light;
  }
  Light& AddDirectional(glm::vec3 direction, glm::vec3 color) {
    Light& light = AddLight(LightType::Directional, {0, 0, 0}, color, 1.0f);
    light.transform().SetRotation(glm::quatLookAtLH(glm::normalize(direction), {0, 0, 1}));
    return light;
  }
  // A camera high above the ground looking straight down at it: screen x is world x.
  void LookDownAtTheGround() {
    Camera& camera = AddCamera({0, 10, 0});
    camera.transform().SetRotation(glm::quatLookAtLH(glm::vec3(0, -1, 0), {0, 0, 1}));
    AddShape(ShapeType::Plane, {0, 0, 0}, {1, 1, 1, 1}, {4, 1, 4});
  }
  // Brightness of the ground at world x (z = 0) as the camera above sees it.
  static int GroundAt(const Bitmap& frame, float x) {
    // 60° of view over 10 m: half the height spans 10 * tan 30° = 5.77 m.
    const float pixelsPerMetre = (kHeight / 2.0f) / 5.7735f;
    return frame.ScreenPixel(static_cast<int>(kWidth / 2 + x * pixelsPerMetre), kHeight / 2).x;
  }
  void SetQuality(int level) { engine().display().qualityLevel = level; }
};

TEST_F(SceneLightsTest, APointLightFadesOutAtItsRange) {
  LookDownAtTheGround();
  AddLight(LightType::Point, {0, 1, 0}, {1, 1, 1}, 4.0f);
  const Bitmap frame = DrawFrame();
  const int under = GroundAt(frame, 0.0f);
  const int halfway = GroundAt(frame, 1.5f);
  EXPECT_GT(under, 150);
  EXPECT_LT(halfway, under);
  EXPECT_GT(halfway, 10);
  EXPECT_EQ(GroundAt(frame, 5.0f), 0) << "beyond the light's range";
}

TEST_F(SceneLightsTest, ASpotLightLightsOnlyInsideItsCone) {
  LookDownAtTheGround();
  Light& spot = AddLight(LightType::Spot, {0, 2, 0}, {1, 1, 1}, 10.0f);
  spot.spotAngle = 40.0f;  // reaches 2 * tan 20° = 0.73 m from its centre on the ground
  spot.transform().SetRotation(glm::quatLookAtLH(glm::vec3(0, -1, 0), {0, 0, 1}));
  const Bitmap frame = DrawFrame();
  EXPECT_GT(GroundAt(frame, 0.0f), 100);
  EXPECT_EQ(GroundAt(frame, 1.5f), 0) << "outside the cone";

  // Switched off, the torch lights nothing.
  spot.SetEnabled(false);
  EXPECT_EQ(GroundAt(DrawFrame(), 0.0f), 0);
}

TEST_F(SceneLightsTest, TheMoonCastsAShadowAtHighQualityOnly) {
  LookDownAtTheGround();
  engine().FindObjectOfType<Light>()->SetEnabled(false);  // the fixture's black light
  // Moonlight slanting down at 45° towards +x: a table top 2 m up over x = 0 shades the ground
  // around x = 2, beside the top as the camera above sees it.
  Light& moon = AddDirectional({1, -1, 0}, {1, 1, 1});
  moon.shadows = true;
  AddShape(ShapeType::Box, {0, 2, 0}, {1, 1, 1, 1}, {1, 0.1f, 1});
  struct Case {
    int quality;
    bool shadowed;
  };
  for (const Case c : {Case{2, true}, Case{1, false}, Case{0, false}}) {
    SetQuality(c.quality);
    const Bitmap frame = DrawFrame();
    const int open = GroundAt(frame, -2.0f);
    const int behind = GroundAt(frame, 2.0f);
    EXPECT_NEAR(open, 0.707 * 255, 6) << "quality " << c.quality;
    if (c.shadowed) {
      EXPECT_LT(behind, 20) << "quality " << c.quality;
    } else {
      EXPECT_NEAR(behind, open, 3) << "quality " << c.quality;
    }
  }
  moon.shadows = false;
  SetQuality(2);
  EXPECT_NEAR(GroundAt(DrawFrame(), 2.0f), 0.707 * 255, 6) << "a light without shadows";
}

TEST_F(SceneLightsTest, APictureMarksTheSurfaceUnlessTheQualityIsLowOrItIsMissing) {
  LookDownAtTheGround();
  engine().FindObjectOfType<Light>()->SetEnabled(false);
  AddDirectional({0, -1, 0}, {1, 1, 1});
  ShapeRenderer* ground = nullptr;
  for (ShapeRenderer* shape : engine().FindObjectsOfType<ShapeRenderer>()) ground = shape;
  ASSERT_TRUE(ground);
  // The brightness range along a row of the ground: bricks and mortar differ, a plain colour
  // does not.
  const auto spread = [&] {
    const Bitmap frame = DrawFrame();
    int low = 255;
    int high = 0;
    for (int x = 10; x < kWidth - 10; ++x) {
      const int v = frame.ScreenPixel(x, kHeight / 2 + 7).x;
      low = std::min(low, v);
      high = std::max(high, v);
    }
    return high - low;
  };
  EXPECT_LE(spread(), 1) << "plain";
  ground->texture = "Textures/Brick";
  EXPECT_GT(spread(), 20) << "bricks";
  SetQuality(0);
  EXPECT_LE(spread(), 1) << "low quality draws colours alone";
  SetQuality(2);
  ground->texture = "Textures/NoSuchPicture";
  EXPECT_LE(spread(), 1);
  DrawFrame();
  const auto warnings =
      std::count_if(log_.Lines().begin(), log_.Lines().end(), [](const auto& line) {
        return line.text.find("Render: no texture Textures/NoSuchPicture.png") != std::string::npos;
      });
  EXPECT_EQ(warnings, 1) << "logged once";
}

TEST_F(SceneLightsTest, FogSinksDistantShapesIntoTheBackground) {
  AddCamera({0, 0, 0}, {0.2f, 0.2f, 0.8f, 1.0f});
  engine().FindObjectOfType<SceneLighting>()->ambient = 1.0f;  // flat colours
  engine().FindObjectOfType<SceneLighting>()->fogDensity = 0.05f;
  AddShape(ShapeType::Box, {-1, 0, 3}, {1, 0, 0, 1});
  AddShape(ShapeType::Box, {1, 0, 60}, {1, 0, 0, 1}, {20, 20, 1});
  const Bitmap frame = DrawFrame();
  const glm::ivec4 nearBox = Channels(frame.ScreenPixel(kWidth / 2 - 26, kHeight / 2));
  const glm::ivec4 farBox = Channels(frame.ScreenPixel(kWidth - 5, kHeight / 2));
  // exp(-(3 * 0.05)^2) = 0.98 of the red is left near; exp(-(59.5 * 0.05)^2) = 0.0001 far.
  EXPECT_GT(nearBox.x, 240);
  EXPECT_LT(nearBox.z, 20);
  EXPECT_NEAR(farBox.x, 0.2 * 255, 3);
  EXPECT_NEAR(farBox.z, 0.8 * 255, 3);
}

}  // namespace
}  // namespace Platform::Testing
