// Particles drawn headless: camera-facing squares in their colour, blended over the scene and
// hidden behind nearer shapes.

#include "platform/particles/particle_system.h"
#include "render_fixture.h"

namespace Platform::Testing {
namespace {

class ParticleDrawingTest : public RenderTest {
 protected:
  // One still particle, 1 m wide, `distance` metres in front of the camera.
  ParticleSystem& StillParticle(float distance, glm::vec4 color) {
    Engine::LoadBatch batch(engine());
    GameObject& object = engine().CreateObject("Emitter");
    object.transform().SetPosition({0, 0, distance});
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.burstCount = 1;
    system.startSpeed = 0.0f;
    system.gravity = 0.0f;
    system.startSize = system.endSize = 1.0f;
    system.startColor = system.endColor = color;
    system.lifetime = 0.5f;
    return system;
  }
};

TEST_F(ParticleDrawingTest, AParticleIsASquareInItsColourFacingTheCamera) {
  AddCamera({0, 0, 0}, {0, 0, 0, 1});
  ParticleSystem& system = StillParticle(3.0f, {0, 1, 0, 1});
  system.Play();
  Bitmap frame = DrawFrame();
  EXPECT_EQ(Channels(frame.ScreenPixel(kWidth / 2, kHeight / 2)), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(Channels(frame.ScreenPixel(2, 2)), glm::ivec4(0, 0, 0, 255));
  // 1 m at 3 m covers 1 / (2 × 3 × tan 30°) = 29% of the height: its rows are lit, no more.
  int rows = 0;
  for (int y = 0; y < kHeight; ++y) rows += frame.ScreenPixel(kWidth / 2, y).y > 128 ? 1 : 0;
  EXPECT_NEAR(rows, 0.289 * kHeight, 2);

  // Turned to look from the side, the square still faces the camera.
  engine().Find("Main Camera")->transform().SetPosition({-3, 0, 3});
  engine().Find("Main Camera")->transform().LookAt({0, 0, 3});
  frame = DrawFrame();
  EXPECT_EQ(Channels(frame.ScreenPixel(kWidth / 2, kHeight / 2)), glm::ivec4(0, 255, 0, 255));

  // Once its life is over nothing is drawn.
  engine().Simulate(0.6);
  frame = DrawFrame();
  EXPECT_EQ(Channels(frame.ScreenPixel(kWidth / 2, kHeight / 2)), glm::ivec4(0, 0, 0, 255));
}

TEST_F(ParticleDrawingTest, ParticlesBlendOverTheSceneAndHideBehindNearerShapes) {
  AddCamera({0, 0, 0}, {0, 0, 0, 1});
  ParticleSystem& glow = StillParticle(3.0f, {1, 1, 1, 0.5f});
  glow.Play();
  Bitmap frame = DrawFrame();
  const glm::ivec4 half = Channels(frame.ScreenPixel(kWidth / 2, kHeight / 2));
  EXPECT_NEAR(half.x, 128, 3);  // half white over black

  AddShape(ShapeType::Box, {0, 0, 1.5f}, {1, 0, 0, 1}, {0.5f, 0.5f, 0.5f});
  frame = DrawFrame();
  const glm::ivec4 covered = Channels(frame.ScreenPixel(kWidth / 2, kHeight / 2));
  EXPECT_GT(covered.x, 100);
  EXPECT_LT(covered.y, 30) << "the nearer red box hides the particle";
}

}  // namespace
}  // namespace Platform::Testing
