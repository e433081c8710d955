// Opening the displays: the window needs a desktop, the headless display does not.

#include <gtest/gtest.h>

#include "platform/render/headless_display.h"
#include "platform/render/window.h"
#include "render_fixture.h"

namespace Platform::Testing {
namespace {

// Opens a window, headless displays and a Renderer, and checks both the failures and what still
// works without a display. Opening returns a result that holds either the display or an error
// text, so a failed attempt can be followed by another in the same process. The tests that open a
// display call UseNoDisplayEnvironment first. A Renderer works unopened until it is handed a
// display, and Close takes it back to that state.
TEST(DisplayTest, WindowWithoutADisplayFailsWithAMessageThatNamesTheWayOut) {
  UseNoDisplayEnvironment();
  const auto window = Window::Open();
  ASSERT_FALSE(window.ok());
  // Searching backwards from position 0 can match only at the start, so this checks how the
  // message begins.
  EXPECT_EQ(window.error().rfind("Cannot open a window: no display is available", 0), 0u)
      << window.error();
  EXPECT_NE(window.error().find("--headless"), std::string::npos);

  // Falling back works in the same process.
  const auto headless = HeadlessDisplay::Open(64, 32);
  ASSERT_TRUE(headless.ok()) << headless.error();
  EXPECT_EQ((*headless)->size(), glm::ivec2(64, 32));
}

TEST(DisplayTest, HeadlessDisplayNeedsAPositiveSize) {
  UseNoDisplayEnvironment();
  const auto headless = HeadlessDisplay::Open(0, 10);
  ASSERT_FALSE(headless.ok());
  // One zero side is enough to refuse, and the message has to quote the size that was asked for.
  EXPECT_NE(headless.error().find("0 x 10"), std::string::npos);
}

TEST(DisplayTest, RendererWithoutADisplayStillMeasuresTextAndDrawsNothing) {
  EngineSettings settings;
  settings.assetsFolder = THIEF_ASSETS_DIR;
  Engine engine(std::move(settings));
  Renderer& renderer = engine.System<Renderer>();
  EXPECT_FALSE(renderer.IsOpen());
  // Queued although there is nothing to draw on. If a frame did not clear the queue, it would grow
  // for as long as the engine ran.
  renderer.overlay().DrawRect({0, 0, 10, 10}, {1, 1, 1, 1});
  EXPECT_GT(renderer.overlay().MeasureText("Hi", TextStyle{}).x, 0.0f);
  engine.RunFrames(1);
  EXPECT_TRUE(renderer.overlay().batches().empty()) << "the queue still empties";
  EXPECT_EQ(renderer.ReadPixels().width, 0);
}

TEST(DisplayTest, RendererOpenedLaterTakesTheDisplaySize) {
  UseNoDisplayEnvironment();
  EngineSettings settings;
  settings.assetsFolder = THIEF_ASSETS_DIR;
  Engine engine(std::move(settings));
  Renderer& renderer = engine.System<Renderer>();
  auto display = HeadlessDisplay::Open(200, 100);
  ASSERT_TRUE(display.ok()) << display.error();
  // The display is moved into the renderer, so the local result must not be used after this.
  // Opening also sets the engine's display size, before any frame has run.
  ASSERT_TRUE(renderer.Open(std::move(display).value()).ok());
  EXPECT_EQ(engine.display().width, 200);
  EXPECT_EQ(engine.display().height, 100);
  engine.RunFrames(2);
  const Bitmap frame = renderer.ReadPixels();
  EXPECT_EQ(frame.width, 200);
  EXPECT_EQ(frame.height, 100);
  renderer.Close();
  EXPECT_FALSE(renderer.IsOpen());
}

}  // namespace
}  // namespace Platform::Testing
