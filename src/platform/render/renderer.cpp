/*
 * Runs the frame: window events go to the input state and the UI, then the scene, particles,
 * insets and overlay are drawn in that order into an offscreen target, which is presented and kept
 * for reading back. All drawing depends on Open having succeeded; without a display the per-frame
 * queues are still emptied. Light comes from a fresh copy of the default lighting each frame,
 * overridden by what the scene contains.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/frame_target.h"
#include "platform/render/gl.h"
#include "platform/render/light.h"
#include "platform/render/overlay_drawer.h"
#include "platform/render/particle_drawer.h"
#include "platform/render/scene_drawer.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/ui_input.h"

namespace Platform {

glm::vec3 DefaultLightDirection() {
  return QuatFromEuler({50.0f, -30.0f, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
}

// Works on a copy, so the defaults in `lighting` survive the frame. Whatever the scene does not
// supply keeps its default, such as direction and shadows when there is no active directional
// light. Without a camera the fog colour is not replaced and the local lights stay in the order
// found.
Lighting Renderer::FrameLighting(const Camera* camera) const {
  Lighting frame = lighting;
  frame.detail = DetailForQuality(engine_.display().qualityLevel);
  if (camera) {
    frame.fogColor = glm::vec3(camera->backgroundColor);
  }
  if (const auto* scene = engine_.FindObjectOfType<SceneLighting>();
      scene && scene->isActiveAndEnabled()) {
    frame.ambient = std::clamp(scene->ambient, 0.0f, 1.0f);
    frame.fogDensity = std::clamp(scene->fogDensity, 0.0f, 1.0f);
  }
  bool directional = false;
  for (const Light* light : engine_.FindObjectsOfType<Light>()) {
    if (!light->isActiveAndEnabled()) continue;
    // Only the intensity is limited, to 0..8; the colour itself is multiplied in as given.
    const glm::vec3 color = light->color * std::clamp(light->intensity, 0.0f, 8.0f);
    const glm::vec3 forward = light->transform().forward();
    if (light->type == LightType::Directional) {
      if (directional) continue;  // the first one lights the scene
      directional = true;
      frame.direction = forward;
      frame.directionalColor = color;
      frame.shadows = light->shadows;
      continue;
    }
    // The least range of 0.01 matters because the shader divides by the range squared.
    LocalLight local{.position = light->transform().position(),
                     .color = color,
                     .range = std::max(light->range, 0.01f),
                     .direction = forward};
    if (light->type == LightType::Spot) {
      // The cone is stored as cosines of half angles, so the shader can compare them with a dot
      // product. A spotAngle of 60 gives an outer half angle of 30 degrees (cosine 0.866) and an
      // inner one of 24 degrees (0.914), and the light fades between the two.
      const float half = glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) / 2.0f);
      local.cosOuter = std::cos(half);
      local.cosInner = std::cos(half * 0.8f);
    }
    frame.localLights.push_back(local);
  }
  // The lights that reach nearest the camera win the few places the shader has.
  if (camera) {
    // Lights are ranked by the distance from the eye to the edge of their reach: one 10 away with
    // range 8 scores 2 and beats one 5 away with range 1, which scores 4. SceneDrawer takes lights
    // from the front of this list. The stable sort keeps equal scores in the order found.
    const glm::vec3 eye = camera->transform().position();
    std::stable_sort(frame.localLights.begin(), frame.localLights.end(),
                     [eye](const LocalLight& a, const LocalLight& b) {
                       return glm::length(a.position - eye) - a.range <
                              glm::length(b.position - eye) - b.range;
                     });
  }
  return frame;
}

// The overlay keeps a reference to fonts_, so fonts_ must stay declared before overlay_ in the
// class.
Renderer::Renderer(Engine& engine)
    : engine_(engine), fonts_(engine.assetsFolder() / "Fonts"), overlay_(fonts_) {
  lighting.direction = DefaultLightDirection();
}

Renderer::~Renderer() {
  Close();
}

// Any earlier display is closed first, so a failure leaves the renderer without one. The drawers
// are built as locals and moved into members only once all three exist. On an early return these
// locals are destroyed before the `display` parameter, so their GL objects go while its context
// still exists.
Status Renderer::Open(std::unique_ptr<Display> display) {
  Close();
  if (!display) return Error{"Cannot draw: no display was given"};
  auto scene = SceneDrawer::Create();
  if (!scene.ok()) return Error{scene.error()};
  auto particles = ParticleDrawer::Create();
  if (!particles.ok()) return Error{particles.error()};
  auto overlay = OverlayDrawer::Create();
  if (!overlay.ok()) return Error{overlay.error()};
  display_ = std::move(display);
  sceneDrawer_ = std::make_unique<SceneDrawer>(std::move(scene).value());
  particleDrawer_ = std::make_unique<ParticleDrawer>(std::move(particles).value());
  overlayDrawer_ = std::make_unique<OverlayDrawer>(std::move(overlay).value());
  frame_ = std::make_unique<FrameTarget>();
  frame_->Resize(display_->size());
  display_->Describe(engine_.display());
  return {};
}

void Renderer::Close() {
  // GL objects first, while their context is alive.
  overlayDrawer_.reset();
  particleDrawer_.reset();
  sceneDrawer_.reset();
  frame_.reset();
  display_.reset();
  // Makes ReadPixels and Screenshot report no frame instead of reaching for the released target.
  frameDrawn_ = false;
}

void Renderer::OnInput() {
  // Has to precede PumpEvents, which writes this frame's events into the same state.
  input_.BeginFrame();
  if (!display_) return;
  if (display_->PumpEvents(input_)) engine_.Quit();
  display_->Describe(engine_.display());
  // Headless runs have no user: the UI is driven by tests and the bot through UiInput itself.
  if (!display_->isHeadless()) engine_.System<UiInput>().FeedFrom(input_);
}

// The queues are emptied even without a display; otherwise they would grow every frame of a run
// that draws nothing.
void Renderer::OnDraw() {
  if (display_) DrawFrame();
  overlay_.Clear();
  insets_.clear();
}

void Renderer::DrawFrame() {
  const glm::ivec2 size = display_->size();
  // Done every frame so that the target follows the window when its size changes.
  frame_->Resize(size);
  frame_->Bind();

  Camera* camera = Camera::FindMain(engine_);
  const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
  // Alpha stays 1: the frame is opaque, and so are its screenshots.
  glClearColor(background.x, background.y, background.z, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<ShapeRenderer*> shapes;
  // Insets bring their own view, so the shapes are gathered for them even when there is no main
  // camera.
  if (camera || !insets_.empty()) {
    for (ShapeRenderer* shape : engine_.FindObjectsOfType<ShapeRenderer>()) {
      if (shape->enabled()) shapes.push_back(shape);
    }
  }
  const Lighting frameLighting = FrameLighting(camera);
  if (camera) {
    sceneDrawer_->Draw(*camera, shapes, frameLighting);
    std::vector<ParticleSystem*> systems;
    for (ParticleSystem* system : engine_.FindObjectsOfType<ParticleSystem>()) {
      if (system->enabled() && system->particleCount() > 0) systems.push_back(system);
    }
    particleDrawer_->Draw(*camera, systems);
  }
  DrawInsets(shapes, frameLighting);
  // Must come before the overlay is drawn: what the UI queues here lands after the game's own 2D
  // drawing, and so on top of it.
  DrawUi(engine_);
  overlayDrawer_->Draw(overlay_, frame_->size());
  frameDrawn_ = true;
  display_->Present(*frame_);
}

void Renderer::DrawInsets(const std::vector<ShapeRenderer*>& shapes, const Lighting& lighting) {
  if (insets_.empty()) return;
  // The caller's lighting is left alone. Turning shadows off also spares a shadow map pass for
  // every inset.
  Lighting flat = lighting;
  flat.shadows = false;
  flat.fogDensity = 0.0f;
  const glm::ivec2 size = frame_->size();
  for (const SceneInset& inset : insets_) {
    const ScreenRect area = inset.area.Intersect({0, 0, float(size.x), float(size.y)});
    const auto x = static_cast<GLint>(std::lround(area.x));
    const auto y = static_cast<GLint>(std::lround(area.y));
    const auto w = static_cast<GLsizei>(std::lround(area.width));
    const auto h = static_cast<GLsizei>(std::lround(area.height));
    // Less than half a pixel rounds to nothing: a width of 0.4 becomes 0 and the inset is skipped.
    if (w <= 0 || h <= 0) continue;
    // The viewport does not limit glClear; without the scissor, the clear below would wipe the
    // whole frame.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glViewport(x, y, w, h);
    glClearColor(inset.background.x, inset.background.y, inset.background.z, 1.0f);
    // Depth is cleared too, or the main view's depths would hide parts of the inset.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    sceneDrawer_->Draw(inset.viewProjection, inset.eye, shapes, flat, !inset.showInsides);
    glDisable(GL_SCISSOR_TEST);
  }
  // The overlay's shader maps the whole screen to the viewport, so the full size must be back
  // before it draws.
  glViewport(0, 0, size.x, size.y);
}

Bitmap Renderer::ReadPixels() const {
  if (!display_ || !frameDrawn_) return {};
  return frame_->Read();
}

Status Renderer::Screenshot(const std::filesystem::path& file) const {
  if (!display_ || !frameDrawn_) {
    return Error{"Cannot write the screenshot " + file.string() + ": no frame has been drawn"};
  }
  return SavePng(frame_->Read(), file);
}

}  // namespace Platform
