/*
 * Works out how many screen pixels a canvas unit covers and in what order canvases and their
 * graphics draw. Everything is computed from the current display and object tree at each call, so
 * no result goes stale after a resize or a change of parent.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/graphic.h"

namespace Platform {

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
  type.Field("referenceResolution", &Canvas::referenceResolution, "pixels, default (1280, 720)")
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, "0 width .. 1 height, default 0")
      .Field("sortingOrder", &Canvas::sortingOrder, "higher on top, default 0");
}

float Canvas::scaleFactor() const {
  const DisplayState& screen = gameObject().engine().display();
  // A zero or negative size has no usable logarithm, and size() divides by this result.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.width <= 0 ||
      screen.height <= 0) {
    return 1.0f;
  }
  // Blending logarithms makes the mix geometric: for a 1280x720 reference on a 2560x720 screen the
  // ratios are 2 and 1, and a match of 0.5 gives 2^0.5, about 1.41.
  const float byWidth = std::log2(float(screen.width) / referenceResolution.x);
  const float byHeight = std::log2(float(screen.height) / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::size() const {
  const DisplayState& screen = gameObject().engine().display();
  return glm::vec2(float(screen.width), float(screen.height)) / scaleFactor();
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> graphics = gameObject().GetComponentsInChildren<Graphic>();
  std::erase_if(graphics, [](const Graphic* g) { return !g->enabled(); });
  return graphics;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const Engine& engine) {
  std::vector<Canvas*> canvases = engine.FindObjectsOfType<Canvas>();
  std::erase_if(canvases, [](const Canvas* c) { return !c->enabled() || !c->isRootCanvas(); });
  // The sort must be stable so that canvases with equal sortingOrder keep the order they were
  // found in.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

}  // namespace Platform
