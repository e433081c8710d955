#pragma once
// The engine's drawing system. In the input phase it reads the window's events into the input
// state and feeds them to the UI (UiInput); in the draw phase it draws the scene's shapes from
// the main camera, then the 2D overlay (what game code queued this frame, then the UI
// canvases over it), and shows the frame. The finished frame can be read back or written to a
// PNG until the next one is drawn.
//
// Get it with engine.System<Renderer>() before UiInput is made (systems take their turns in
// the order made, so the UI then gets the window's events in the same frame), and give it a
// display:
//   Renderer& renderer = engine.System<Renderer>();
//   std::unique_ptr<Display> display;
//   if (auto window = Window::Open(); window.ok()) display = std::move(window).value();
//   else LogInfo(window.error());  // no desktop: say so and play headless
//   if (!display) display = HeadlessDisplay::Open().value();  // check ok() in real code
//   Status opened = renderer.Open(std::move(display));

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/base/result.h"
#include "platform/core/engine.h"
#include "platform/input/input_state.h"
#include "platform/render/bitmap.h"
#include "platform/render/display.h"
#include "platform/render/font.h"
#include "platform/render/lighting.h"
#include "platform/render/overlay.h"
#include "platform/render/screen_rect.h"
#include "platform/render/ui_drawing.h"

namespace Platform {

class Camera;
class FrameTarget;

// A second view of the scene drawn into a rectangle of the frame after the main view and
// before the overlay (a minimap seen from above): queued by game code each frame, like the
// overlay. Lit by the scene's light without shadows or fog.
struct SceneInset {
  ScreenRect area;  // pixels from the bottom left
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
  bool showInsides = false;  // shapes cut open by the view's near plane show their insides
};
class OverlayDrawer;
class SceneDrawer;
class ParticleDrawer;
class ShapeRenderer;

class Renderer final : public EngineSystem {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer() override;

  // ---- The display ----
  // Draws to `display` from now on and sets the engine's display state from it. Fails (and
  // keeps no display) when the GL resources cannot be made; the error says which.
  Status Open(std::unique_ptr<Display> display);
  // Lets the display go; drawing stops, the overlay still measures text.
  void Close();
  bool IsOpen() const { return display_ != nullptr; }
  Display* display() const { return display_.get(); }

  // ---- Input (read by game code, written by the display's event pump) ----
  const InputState& input() const { return input_; }
  InputState& input() { return input_; }

  // ---- Drawing ----
  // 2D drawing over this frame's scene; see Overlay.
  Overlay& overlay() { return overlay_; }
  // Draws a view of the scene into part of this frame; see SceneInset.
  void DrawInset(const SceneInset& inset) { insets_.push_back(inset); }
  const std::vector<SceneInset>& insets() const { return insets_; }
  FontLibrary& fonts() { return fonts_; }
  // The light of a scene without Light or SceneLighting components; the scene's own override it.
  Lighting lighting;
  // The pictures UI widgets name by resource path.
  UiPictures& uiPictures() { return uiPictures_; }

  // ---- The finished frame ----
  // The last frame drawn, rows from the top; empty before the first frame or without a display.
  Bitmap ReadPixels() const;
  // Writes the last frame drawn to a PNG file (atomically); fails without a frame.
  Status Screenshot(const std::filesystem::path& file) const;

  // ---- Engine turns ----
  void OnInput() override;
  void OnDraw() override;

 private:
  void DrawFrame();
  void DrawInsets(const std::vector<ShapeRenderer*>& shapes, const Lighting& lighting);
  // `lighting` with the scene's lights, ambient and fog, at the graphics quality's detail.
  Lighting FrameLighting(const Camera* camera) const;

  Engine& engine_;
  InputState input_;
  FontLibrary fonts_;
  Overlay overlay_;
  std::vector<SceneInset> insets_;
  UiPictures uiPictures_;
  // GL objects go before the display that holds their context.
  std::unique_ptr<Display> display_;
  std::unique_ptr<FrameTarget> frame_;
  std::unique_ptr<SceneDrawer> sceneDrawer_;
  std::unique_ptr<ParticleDrawer> particleDrawer_;
  std::unique_ptr<OverlayDrawer> overlayDrawer_;
  bool frameDrawn_ = false;
};

// Where the light of the default scene comes from: pitched 50 degrees down, turned 30 degrees
// to the left, as a new scene's sun usually is.
glm::vec3 DefaultLightDirection();

}  // namespace Platform
