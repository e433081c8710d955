// The navigation mesh drawn over the scene in the window: F4, through SDL's events and the
// renderer's event pump, shows the mesh and hides it again.

#include <SDL.h>

#include <gtest/gtest.h>

#include "nav/nav_level_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "support/headless_gl.h"

namespace Platform::Testing {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class NavDrawingTest : public NavLevel {
 protected:
  void SetUp() override {
    UseNoDisplayEnvironment();
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    settings.videoDriver = "offscreen";
    auto window = Window::Open(settings);
    ASSERT_TRUE(window.ok()) << window.error();
    ASSERT_TRUE(engine().System<Renderer>().Open(std::move(window).value()).ok());
    // A camera high over the level looking straight down, on a black background.
    LoadLevel("", R"(, {"name": "Main Camera", "tag": "MainCamera", "position": [0, 25, 0],
                        "rotation": [90, 0, 0], "components": [{"$type": "Camera",
                        "backgroundColor": [0, 0, 0, 1]}]})");
    ASSERT_NE(Mesh(), nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TapF4() {
    for (const bool down : {true, false}) {
      SDL_Event event{};
      event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.sym = SDLK_F4;
      ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
      Step();
    }
  }
  // The colour at a window point (from the bottom left).
  glm::ivec4 At(int x, int y) {
    return glm::ivec4(engine().System<Renderer>().ReadPixels().ScreenPixel(x, y));
  }
};

TEST_F(NavDrawingTest, F4ShowsTheMeshOverTheFloorAndHidesItAgain) {
  // Where the open floor is (left of the divider) and where the divider stands (the middle).
  const int floorX = kWidth / 2 - 25;
  const int y = kHeight / 2 + 20;
  Step();
  EXPECT_EQ(At(floorX, y), glm::ivec4(0, 0, 0, 255));
  TapF4();
  Step();
  const glm::ivec4 shown = At(floorX, y);
  EXPECT_GT(shown.z, 40);
  EXPECT_GT(shown.z, shown.x);
  // Under the divider there is no mesh.
  EXPECT_EQ(At(kWidth / 2, y), glm::ivec4(0, 0, 0, 255));
  TapF4();
  Step();
  EXPECT_EQ(At(floorX, y), glm::ivec4(0, 0, 0, 255));
}

}  // namespace
}  // namespace Platform::Testing
