/*
 * Queues one minimap per frame: the scene inset, its border, then routes and markers under a clip.
 * LateUpdate sets the order, and ScreenArea gives the square that the inset, the clip and
 * WorldToScreenPoint share. Routes and markers are looked up through the engine each frame, so
 * they need no registration here. Item and route settings are clamped while drawing, and the
 * components keep their own values.
 */
#include "platform/minimap/minimap_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/minimap/minimap_camera.h"
#include "platform/minimap/minimap_item.h"
#include "platform/minimap/minimap_route.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/renderer.h"

namespace Platform {

namespace {
// Two triangles covering the quad a, b, c, d (in order round it).
void AddQuad(std::vector<OverlayVertex>& out, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d,
             const glm::vec4& color) {
  for (const glm::vec2 p : {a, b, c, a, c, d}) out.push_back({p, {0, 0}, color});
}
}  // namespace

void MinimapRenderer::Reflect(TypeBuilder<MinimapRenderer>& type) {
  type.Field("camera", &MinimapRenderer::camera)
      .Field("corner", &MinimapRenderer::corner)
      .Field("screenShare", &MinimapRenderer::screenShare, "of the shorter side; 0.3")
      .Field("margin", &MinimapRenderer::margin, "pixels from the side, from the top or bottom")
      .Field("backgroundColor", &MinimapRenderer::backgroundColor, "RGBA 0..1")
      .Field("borderColor", &MinimapRenderer::borderColor, "RGBA 0..1")
      .Field("borderWidth", &MinimapRenderer::borderWidth, "pixels; 2");
}

ScreenRect MinimapRenderer::ScreenArea() const {
  const DisplayState& display = gameObject().engine().display();
  const float width = float(display.width);
  const float height = float(display.height);
  const float share = std::isfinite(screenShare) ? std::clamp(screenShare, 0.05f, 1.0f) : 0.3f;
  // The floor keeps the side a whole number of pixels. On a 1920 x 1080 screen with share 0.3 the
  // side is 324; with margins of 12 the top right square starts at x 1584, y 744.
  const float side = std::floor(std::min(width, height) * share);
  const auto gap = [](float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 4000.0f) : 12.0f;
  };
  const bool left = corner == MinimapCorner::TopLeft || corner == MinimapCorner::BottomLeft;
  const bool top = corner == MinimapCorner::TopLeft || corner == MinimapCorner::TopRight;
  return {left ? gap(margin.x) : width - gap(margin.x) - side,
          top ? height - gap(margin.y) - side : gap(margin.y), side, side};
}

glm::vec2 MinimapRenderer::WorldToScreenPoint(const glm::vec3& world) const {
  const ScreenRect area = ScreenArea();
  const MinimapCamera* eye = camera.Get();
  // Without a camera there is no mapping, so callers get the middle of the square.
  if (!eye) return area.center();
  // The map point runs 0..1 across the square, so scaling by its size gives pixels; points off the
  // map land outside the square.
  return area.min() + eye->WorldToMapPoint(world, 1.0f) * area.size();
}

void MinimapRenderer::LateUpdate() {
  MinimapCamera* eye = camera.Get();
  if (!eye || !eye->isActiveAndEnabled()) return;
  // Moves and clamps the camera now, so the view does not depend on whether the camera's own
  // LateUpdate has run yet this frame.
  eye->Follow();
  const ScreenRect area = ScreenArea();
  // A screen without width or height, or a side floored to 0, leaves nothing to draw into.
  if (area.width <= 0 || area.height <= 0) return;
  Renderer& renderer = gameObject().engine().System<Renderer>();
  // Aspect 1 fits the square from ScreenArea and is what WorldToScreenPoint uses too; changing one
  // alone would shift markers against the scene.
  renderer.DrawInset({.area = area,
                      .viewProjection = eye->ViewProjection(1.0f),
                      .eye = eye->transform().position(),
                      .background = backgroundColor,
                      .showInsides = eye->clipAbove > 0.0f});
  Overlay& overlay = renderer.overlay();
  const float frame = std::isfinite(borderWidth) ? std::clamp(borderWidth, 0.0f, 50.0f) : 2.0f;
  if (frame > 0) {
    // The border lies outside the square, so it is queued before the clip is pushed. These two
    // strips span the corners and the side strips do not, so a translucent border is not blended
    // twice there.
    overlay.DrawRect({area.x - frame, area.y - frame, area.width + 2 * frame, frame}, borderColor);
    overlay.DrawRect({area.x - frame, area.yMax(), area.width + 2 * frame, frame}, borderColor);
    overlay.DrawRect({area.x - frame, area.y, frame, area.height}, borderColor);
    overlay.DrawRect({area.xMax(), area.y, frame, area.height}, borderColor);
  }
  overlay.PushClip(area);
  DrawRoutes(area);
  DrawMarkers(area);
  overlay.PopClip();
}

void MinimapRenderer::DrawRoutes(const ScreenRect& area) {
  (void)area;
  Engine& engine = gameObject().engine();
  // Collects the triangles of all routes, so they go to the overlay in one call.
  std::vector<OverlayVertex> triangles;
  for (const MinimapRoute* route : engine.FindObjectsOfType<MinimapRoute>()) {
    const std::vector<glm::vec3>& points = route->points();
    if (!route->enabled() || points.size() < 2) continue;
    // Half the line's width in pixels: a width of 4 gives 2, which is also the value when the
    // width is not finite.
    const float half = std::isfinite(route->width) ? std::clamp(route->width, 1.0f, 64.0f) / 2 : 2;
    glm::vec2 previous = WorldToScreenPoint(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
      const glm::vec2 next = WorldToScreenPoint(points[i]);
      const glm::vec2 along = next - previous;
      const float length = glm::length(along);
      // Repeated points have no direction, and dividing by their zero length would give NaN
      // corners.
      if (length > 1e-3f) {
        // The unit normal of the segment times half the width: a segment along (10, 0) with half 2
        // gives (0, 2).
        const glm::vec2 side = glm::vec2(-along.y, along.x) / length * half;
        AddQuad(triangles, previous - side, next - side, next + side, previous + side,
                route->color);
      }
      // A square at each corner closes the gap between two segments at an angle.
      const glm::vec2 h(half, half);
      AddQuad(triangles, next - h, {next.x + half, next.y - half}, next + h,
              {next.x - half, next.y + half}, route->color);
      previous = next;
    }
  }
  if (!triangles.empty()) engine.System<Renderer>().overlay().DrawTriangles(triangles);
}

void MinimapRenderer::DrawMarkers(const ScreenRect& area) {
  Engine& engine = gameObject().engine();
  Renderer& renderer = engine.System<Renderer>();
  for (const MinimapItem* item : engine.FindObjectsOfType<MinimapItem>()) {
    if (!item->enabled()) continue;
    const float size = std::isfinite(item->size) ? std::clamp(item->size, 1.0f, 256.0f) : 14.0f;
    glm::vec2 at = WorldToScreenPoint(item->transform().position());
    // The test uses the marker's centre, so an icon just inside the edge stays in place and is cut
    // by the clip.
    if (!area.Contains(at)) {
      if (!item->keepOnEdge) continue;
      const float half = size / 2;
      // Holds the centre half an icon inside the edge, so the whole icon shows: with a side of 324
      // and an icon of 14, it stays between 7 and 317 pixels from the left.
      at = glm::clamp(at, area.min() + half, area.max() - half);
    }
    const ScreenRect rect{at.x - size / 2, at.y - size / 2, size, size};
    if (auto picture = renderer.uiPictures().Get(item->icon)) {
      renderer.overlay().DrawTexture(std::move(picture), rect, item->color);
    } else {
      renderer.overlay().DrawRect(rect, item->color);
    }
  }
}

}  // namespace Platform
