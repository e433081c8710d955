#pragma once
// Where a UI element sits inside its parent's rect: anchors, pivot, position and size, in the
// usual UI rect-transform terms. It lives beside the object's Transform and uses its hierarchy
// (the parent rect is the nearest enclosing RectTransform or Canvas) and its localScale (x, y,
// about the pivot). Rotation is left to the renderer: rects and hit tests ignore it.
//
// Canvas units are reference pixels: a Canvas scales them to screen pixels. Everything is y up,
// with (0, 0) at the lower left: anchor (0, 0) is the parent's lower left corner, (1, 1) its
// upper right.

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace Platform {

class Canvas;
class GameObject;

class RectTransform : public Component {
  COMPONENT(RectTransform, Component)

 public:
  // Where the lower left and upper right corners are anchored in the parent rect, as fractions
  // of its size. Equal anchors pin a point; different ones stretch with the parent.
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  // The point of this rect that anchoredPosition places, as a fraction of its size; scaling
  // (and the renderer's rotation) happen about it.
  glm::vec2 pivot{0.5f};
  // The pivot's offset from its anchor point, canvas units.
  glm::vec2 anchoredPosition{0.0f};
  // The size beyond what the anchors span, canvas units: the size itself for pinned anchors.
  glm::vec2 sizeDelta{100.0f};

  // The corners' offsets from their anchors (lower left, upper right), canvas units. Setting
  // one moves that corner only: anchors (0,0)-(1,1) with offsets (m, m) and (-m, -m) inset
  // the rect by m on every side.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);

  // The rect in its own space (the pivot at the origin), canvas units, before scaling.
  Rect rect() const;
  // The rect on screen, in pixels: the canvas scale and every localScale on the way applied.
  Rect GetWorldRect() const;
  // Screen pixels per unit of this rect's own space, along x and y.
  glm::vec2 WorldScale() const;
  // Screen pixels per unit of the space anchoredPosition is measured in (the parent's).
  glm::vec2 ParentWorldScale() const;
  // The root canvas this rect is laid out in; null outside any canvas (then the screen is the
  // parent rect at one pixel per unit).
  Canvas* canvas() const;

 private:
  // How a rect maps to the screen: screen = origin + scale * local.
  struct Placement {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    Rect local;
    Rect World() const;
  };
  static Placement PlacementOf(const GameObject& object);
  static Placement ParentPlacementOf(const GameObject& object);
  Placement PlaceIn(const Placement& parent) const;
};

}  // namespace Platform
