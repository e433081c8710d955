#pragma once
// A rectangle on the screen, in pixels, origin at the bottom left, y up.

#include <algorithm>

#include <glm/glm.hpp>

namespace Platform {

struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  // The overlap of two rectangles; empty (zero size) when they do not meet.
  ScreenRect Intersect(const ScreenRect& other) const {
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    const float right = std::min(xMax(), other.xMax());
    const float top = std::min(yMax(), other.yMax());
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
  }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace Platform
