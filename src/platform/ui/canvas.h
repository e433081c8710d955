#pragma once
// The root of a UI tree drawn over the screen. Its children are laid out in canvas units
// (reference pixels) that it scales to the screen the usual way: by the ratio of the screen to
// `referenceResolution` in width, in height, or a geometric blend of the two.
//
// A canvas inside another canvas lays out like a plain rect and draws with its root; only root
// canvases sort. Draw order (and, reversed, hit-test order): root canvases by sortingOrder (ties
// in the order they are found: scenes in load order, persistent objects last), then within a
// canvas depth first: a parent before its children, earlier siblings before later ones.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace Platform {

class Engine;
class Graphic;

class Canvas : public Component {
  COMPONENT(Canvas, Component)

 public:
  // The screen size the layout was designed for, pixels.
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  // 0 scales by the width ratio, 1 by the height ratio; between them a geometric blend.
  float matchWidthOrHeight = 0.0f;
  // Higher draws later and takes taps first.
  int sortingOrder = 0;

  // Screen pixels per canvas unit on the engine's current display.
  float scaleFactor() const;
  // The whole screen in canvas units: the rect a root canvas gives its children.
  glm::vec2 size() const;
  // True when no canvas encloses this one.
  bool isRootCanvas() const;

  // This canvas's enabled graphics on active objects, in draw order.
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  // Every enabled root canvas on an active object, in draw order.
  static std::vector<Canvas*> RootCanvasesInDrawOrder(const Engine& engine);
};

}  // namespace Platform
