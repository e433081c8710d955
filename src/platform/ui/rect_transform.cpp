/*
 * Works out layout on demand and caches nothing, so a changed anchor or scale shows in the next
 * query. Rect and scale queries recurse up the Transform hierarchy to a root canvas, or to the
 * screen at the top, and each RectTransform then places itself in its parent's placement on the
 * way back down. The public getters read different parts of that one result.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/canvas.h"

namespace Platform {

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
  type.Field("anchorMin", &RectTransform::anchorMin, "fraction of the parent, default (0.5, 0.5)")
      .Field("anchorMax", &RectTransform::anchorMax, "fraction of the parent, default (0.5, 0.5)")
      .Field("pivot", &RectTransform::pivot, "fraction of own size, default (0.5, 0.5)")
      .Field("anchoredPosition", &RectTransform::anchoredPosition, "canvas units, default (0, 0)")
      .Field("sizeDelta", &RectTransform::sizeDelta, "canvas units, default (100, 100)");
}

glm::vec2 RectTransform::offsetMin() const {
  return anchoredPosition - sizeDelta * pivot;
}

glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
  // The upper right corner must stay put. With pivot 0.5, size 100 and position 0, moving the
  // lower left offset from -50 to -30 is a change of 20: size 80, position 10, and offsetMax is
  // still 10 + 40 = 50.
  const glm::vec2 change = value - offsetMin();
  sizeDelta -= change;
  anchoredPosition += change * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  const glm::vec2 change = value - offsetMax();
  sizeDelta += change;
  anchoredPosition += change * pivot;
}

Rect RectTransform::rect() const {
  return PlacementOf(gameObject()).local;
}

Rect RectTransform::GetWorldRect() const {
  return PlacementOf(gameObject()).World();
}

glm::vec2 RectTransform::WorldScale() const {
  return PlacementOf(gameObject()).scale;
}

glm::vec2 RectTransform::ParentWorldScale() const {
  return ParentPlacementOf(gameObject()).scale;
}

Canvas* RectTransform::canvas() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (Canvas* found = t->gameObject().GetComponent<Canvas>(); found && found->isRootCanvas())
      return found;
  }
  return nullptr;
}

Rect RectTransform::Placement::World() const {
  // A negative localScale swaps the corners, so they are put back in order for code that relies on
  // min <= max.
  const glm::vec2 a = origin + scale * local.min;
  const glm::vec2 b = origin + scale * local.max;
  return Rect{glm::min(a, b), glm::max(a, b)};
}

RectTransform::Placement RectTransform::PlacementOf(const GameObject& object) {
  // Tested before the RectTransform: a root canvas takes its rect from the canvas size, and a
  // RectTransform on the same object has no effect on it.
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    const float scale = canvas->scaleFactor();
    return Placement{glm::vec2(0.0f), glm::vec2(scale), Rect{glm::vec2(0.0f), canvas->size()}};
  }
  if (const RectTransform* own = object.GetComponent<RectTransform>()) {
    return own->PlaceIn(ParentPlacementOf(object));
  }
  // A plain object between rects passes its parent's rect on.
  return ParentPlacementOf(object);
}

RectTransform::Placement RectTransform::ParentPlacementOf(const GameObject& object) {
  if (const Transform* parent = object.transform().parent()) {
    return PlacementOf(parent->gameObject());
  }
  const DisplayState& screen = object.engine().display();
  return Placement{glm::vec2(0.0f), glm::vec2(1.0f),
                   Rect{glm::vec2(0.0f), glm::vec2(float(screen.width), float(screen.height))}};
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
  const glm::vec2 parentSize = parent.local.size();
  // In a parent 800 wide, anchors 0 and 1 with sizeDelta -20 give 780; equal anchors leave
  // sizeDelta alone.
  const glm::vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  const glm::vec2 anchorPoint =
      parent.local.min + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
  const glm::vec2 pivotInParent = anchorPoint + anchoredPosition;
  const glm::vec2 ownScale(transform().localScale.x, transform().localScale.y);
  Placement result;
  // The offset uses the parent's scale without this object's own, so localScale resizes the rect
  // about its pivot and does not move the pivot.
  result.origin = parent.origin + parent.scale * pivotInParent;
  result.scale = parent.scale * ownScale;
  result.local = Rect{-pivot * size, (glm::vec2(1.0f) - pivot) * size};
  return result;
}

}  // namespace Platform
