/*
 * Turns drags, wheel steps and normalized positions into one kind of request, a distance in screen
 * pixels, which MoveContent limits to what keeps the viewport covered, converts to the content's
 * parent units and adds to anchoredPosition. Listeners run only from there, after the move. A drag
 * needs BeginDrag first, since later drag points are measured from the state it stores.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& type) {
  type.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport, "this object's rect when none")
      .Field("horizontal", &ScrollRect::horizontal, "default true")
      .Field("vertical", &ScrollRect::vertical, "default true")
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity, "canvas units per step, 20")
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Operation("SetHorizontal", &ScrollRect::SetHorizontal)
      .Operation("SetVertical", &ScrollRect::SetVertical);
}

Rect ScrollRect::ViewportRect() const {
  if (const RectTransform* view = viewport.Get()) return view->GetWorldRect();
  if (const RectTransform* own = gameObject().GetComponent<RectTransform>())
    return own->GetWorldRect();
  return Rect{};
}

glm::vec2 ScrollRect::normalizedPosition() const {
  const RectTransform* moving = content.Get();
  if (!moving) return glm::vec2(0.0f);
  const Rect view = ViewportRect();
  const Rect area = moving->GetWorldRect();
  glm::vec2 result(0.0f);
  for (int a = 0; a < 2; ++a) {
    // The overhang is the full scroll range. Content 300 high in a viewport 100 high hides 200;
    // with its low edge 50 below the viewport's, the position is 50 / 200 = 0.25.
    const float hidden = area.size()[a] - view.size()[a];
    if (hidden > 0.0f) result[a] = std::clamp((view.min[a] - area.min[a]) / hidden, 0.0f, 1.0f);
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  const RectTransform* moving = content.Get();
  if (!moving) return;
  const Rect view = ViewportRect();
  const Rect area = moving->GetWorldRect();
  glm::vec2 delta(0.0f);
  for (int a = 0; a < 2; ++a) {
    const float hidden = area.size()[a] - view.size()[a];
    const float wanted = std::clamp(position[a], 0.0f, 1.0f);
    // Inverse of normalizedPosition: where the content's low edge should be, minus where it is.
    // MoveContent still ignores a disabled axis.
    if (hidden > 0.0f) delta[a] = (view.min[a] - wanted * hidden) - area.min[a];
  }
  MoveContent(delta);
}

void ScrollRect::BeginDrag(glm::vec2 screenPoint) {
  dragging_ = true;
  dragStart_ = screenPoint;
  contentStart_ = content ? content->anchoredPosition : glm::vec2(0.0f);
}

void ScrollRect::Drag(glm::vec2 screenPoint) {
  const RectTransform* moving = content.Get();
  if (!dragging_ || !moving) return;
  const glm::vec2 scale = moving->ParentWorldScale();
  // Measured from the drag's start, not from the previous point, so after the pointer overshoots
  // an edge the content stays there until the pointer comes back to the matching place.
  const glm::vec2 wanted = contentStart_ * scale + (screenPoint - dragStart_);
  MoveContent(wanted - moving->anchoredPosition * scale);
}

void ScrollRect::Scroll(glm::vec2 steps) {
  // A wheel turned on an area that only scrolls sideways scrolls it sideways.
  if (!vertical && horizontal && steps.x == 0.0f) steps.x = -steps.y;
  const RectTransform* moving = content.Get();
  if (!moving) return;
  // Away from the user shows what is above: the content moves down (and for x, left).
  const glm::vec2 canvasDelta = glm::vec2(-steps.x, -steps.y) * scrollSensitivity;
  MoveContent(canvasDelta * moving->ParentWorldScale());
}

void ScrollRect::MoveContent(glm::vec2 screenDelta) {
  RectTransform* moving = content.Get();
  if (!moving) return;
  const Rect view = ViewportRect();
  const Rect area = moving->GetWorldRect();
  const bool enabled[2] = {horizontal, vertical};
  glm::vec2 delta(0.0f);
  for (int a = 0; a < 2; ++a) {
    // Skipping content that fits also keeps `lowest` below `highest`, which std::clamp requires.
    if (!enabled[a] || area.size()[a] <= view.size()[a]) continue;
    // Keep the content covering the viewport: its low edge at or below the viewport's,
    // its high edge at or above.
    const float lowest = view.max[a] - area.max[a];
    const float highest = view.min[a] - area.min[a];
    // For a viewport 0..100 and content -50..250 the move is limited to -150..50.
    delta[a] = std::clamp(screenDelta[a], lowest, highest);
  }
  // A push against an edge ends here, so listeners do not run when nothing moves.
  if (delta == glm::vec2(0.0f)) return;
  const glm::vec2 scale = moving->ParentWorldScale();
  // A zero scale would make the division below produce infinite or NaN positions.
  if (scale.x == 0.0f || scale.y == 0.0f) return;
  moving->anchoredPosition += delta / scale;
  onValueChanged.Invoke(normalizedPosition());
}

}  // namespace Platform
