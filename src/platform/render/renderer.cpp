#include "platform/render/renderer.h"

#include "platform/core/transform.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/frame_target.h"
#include "platform/render/gl.h"
#include "platform/render/overlay_drawer.h"
#include "platform/render/particle_drawer.h"
#include "platform/render/scene_drawer.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/ui_input.h"

namespace Platform {

glm::vec3 DefaultLightDirection() {
  return QuatFromEuler({50.0f, -30.0f, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
}

Renderer::Renderer(Engine& engine)
    : engine_(engine), fonts_(engine.assetsFolder() / "Fonts"), overlay_(fonts_) {
  lighting.direction = DefaultLightDirection();
}

Renderer::~Renderer() {
  Close();
}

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
  frameDrawn_ = false;
}

void Renderer::OnInput() {
  input_.BeginFrame();
  if (!display_) return;
  if (display_->PumpEvents(input_)) engine_.Quit();
  display_->Describe(engine_.display());
  // Headless runs have no user: the UI is driven by tests and the bot through UiInput itself.
  if (!display_->isHeadless()) engine_.System<UiInput>().FeedFrom(input_);
}

void Renderer::OnDraw() {
  if (display_) DrawFrame();
  overlay_.Clear();
}

void Renderer::DrawFrame() {
  const glm::ivec2 size = display_->size();
  frame_->Resize(size);
  frame_->Bind();

  Camera* camera = Camera::FindMain(engine_);
  const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
  // Alpha stays 1: the frame is opaque, and so are its screenshots.
  glClearColor(background.x, background.y, background.z, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) {
    std::vector<ShapeRenderer*> shapes;
    for (ShapeRenderer* shape : engine_.FindObjectsOfType<ShapeRenderer>()) {
      if (shape->enabled()) shapes.push_back(shape);
    }
    sceneDrawer_->Draw(*camera, shapes, lighting);
    std::vector<ParticleSystem*> systems;
    for (ParticleSystem* system : engine_.FindObjectsOfType<ParticleSystem>()) {
      if (system->enabled() && system->particleCount() > 0) systems.push_back(system);
    }
    particleDrawer_->Draw(*camera, systems);
  }
  DrawUi(engine_);
  overlayDrawer_->Draw(overlay_, frame_->size());
  frameDrawn_ = true;
  display_->Present(*frame_);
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
