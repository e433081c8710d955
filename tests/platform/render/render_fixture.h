#pragma once
// A running engine drawing headless into a small frame, with the log captured. The
// environment is made the same as on a machine with no display: no X or Wayland, SDL's dummy
// audio driver.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/headless_display.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_renderer.h"
#include "support/headless_gl.h"

namespace Platform::Testing {

// Colour channels as 0..255 numbers, for readable expectations.
inline glm::ivec4 Channels(glm::u8vec4 pixel) {
  return glm::ivec4(pixel);
}

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  explicit RenderTest(std::filesystem::path assetsFolder = THIEF_ASSETS_DIR) : sinkScope_(log_) {
    UseNoDisplayEnvironment();
    EngineSettings settings;
    settings.clock = std::make_unique<SimulatedClock>(1.0 / 60.0);
    settings.assetsFolder = std::move(assetsFolder);
    engine_ = std::make_unique<Engine>(std::move(settings));
    auto display = HeadlessDisplay::Open(kWidth, kHeight);
    if (!display.ok()) {
      openError_ = display.error();
      return;
    }
    const Status opened = renderer().Open(std::move(display).value());
    if (!opened.ok()) openError_ = opened.error();
  }
  ~RenderTest() override { engine_.reset(); }

  void SetUp() override { ASSERT_TRUE(openError_.empty()) << openError_; }

  Engine& engine() { return *engine_; }
  Renderer& renderer() { return engine_->System<Renderer>(); }
  Overlay& overlay() { return renderer().overlay(); }

  // A camera at `position` looking along +z, tagged as the main camera.
  Camera& AddCamera(glm::vec3 position = {0, 0, 0}, glm::vec4 background = {0, 0, 0, 1}) {
    GameObject& object = engine().CreateObject("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetPosition(position);
    Camera& camera = object.AddComponent<Camera>();
    camera.backgroundColor = background;
    return camera;
  }
  ShapeRenderer& AddShape(ShapeType shape, glm::vec3 position, glm::vec4 color,
                          glm::vec3 scale = {1, 1, 1}) {
    GameObject& object = engine().CreateObject("Shape");
    object.transform().SetPosition(position);
    object.transform().localScale = scale;
    ShapeRenderer& renderer = object.AddComponent<ShapeRenderer>();
    renderer.shape = shape;
    renderer.color = color;
    return renderer;
  }
  // Runs one frame and returns what it drew.
  Bitmap DrawFrame() {
    engine().RunFrames(1);
    return renderer().ReadPixels();
  }

  MemorySink log_;

 private:
  ScopedLogSink sinkScope_;
  std::unique_ptr<Engine> engine_;
  std::string openError_;
};

}  // namespace Platform::Testing
