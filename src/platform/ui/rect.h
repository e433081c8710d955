#pragma once
// An axis-aligned rectangle in UI space. Screen rectangles are in pixels with the origin at the
// bottom left of the screen and y up (the space of InputState::mousePosition and the renderer's
// overlay); canvas rectangles use the same orientation in canvas units.

#include <glm/glm.hpp>

namespace Platform {

struct Rect {
  glm::vec2 min{0.0f};  // lower left corner
  glm::vec2 max{0.0f};  // upper right corner

  glm::vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // The lower and left edges belong to the rect, the upper and right ones do not, so two
  // rects that share an edge never both hold a point.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
  }
  friend bool operator==(const Rect& a, const Rect& b) { return a.min == b.min && a.max == b.max; }
};

}  // namespace Platform
