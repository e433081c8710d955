/*
 * Derives the colour to draw at each call from the graphic's own colour, its widget tint and the
 * enclosing groups.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
  type.Field("color", &Graphic::color, "RGBA 0..1, default white")
      .Field("raycastTarget", &Graphic::raycastTarget, "takes taps, default true")
      .Operation("SetAlpha", &Graphic::SetAlpha)
      .Operation("SetRaycastTarget", &Graphic::SetRaycastTarget);
}

glm::vec4 Graphic::DrawColor() const {
  glm::vec4 result = color * tintColor;
  // Groups scale alpha only: a colour alpha of 0.5 under one group at 0.5 gives 0.25, with red,
  // green and blue unchanged.
  result.w *= CanvasGroup::AlphaAt(gameObject());
  return result;
}

RectTransform* Graphic::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

}  // namespace Platform
