/*
 * Keeps a widget's tint in step with its state. Pointer flags arrive through SetPointerState,
 * while interactability is recomputed at each refresh from the field, the component's active state
 * and the canvas groups. RefreshTint combines the two and writes the colour to the target graphic.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace Platform {

void Selectable::Reflect(TypeBuilder<Selectable>& type) {
  type.Field("interactable", &Selectable::interactable, "default true")
      .Field("transition", &Selectable::transition, "default ColorTint")
      .Field("targetGraphic", &Selectable::targetGraphic, "the Graphic on this object when none")
      .Field("normalColor", &Selectable::normalColor, "RGBA 0..1, default white")
      .Field("highlightedColor", &Selectable::highlightedColor, "RGBA 0..1, default 245/255 grey")
      .Field("pressedColor", &Selectable::pressedColor, "RGBA 0..1, default 200/255 grey")
      .Field("disabledColor", &Selectable::disabledColor, "RGBA 0..1, default 157/255 grey")
      .Operation("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::SetInteractable(bool value) {
  interactable = value;
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

Graphic* Selectable::graphicToTint() const {
  if (Graphic* target = targetGraphic.Get()) return target;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // Cleared so that a widget disabled in mid-press does not come back looking pressed or hovered.
  hovered_ = false;
  pressed_ = false;
  if (transition != Transition::ColorTint) return;
  // Written directly because RefreshTint would choose the disabled colour for a component that is
  // not enabled.
  if (Graphic* graphic = graphicToTint()) graphic->tintColor = normalColor;
}

void Selectable::SetPointerState(bool hovered, bool pressed) {
  hovered_ = hovered;
  pressed_ = pressed;
  RefreshTint();
}

void Selectable::RefreshTint() {
  if (transition != Transition::ColorTint) return;
  Graphic* graphic = graphicToTint();
  if (!graphic) return;
  // The order sets the priority: disabled hides a press, and a press hides the hover.
  if (!IsInteractable()) {
    graphic->tintColor = disabledColor;
  } else if (pressed_) {
    graphic->tintColor = pressedColor;
  } else if (hovered_) {
    graphic->tintColor = highlightedColor;
  } else {
    graphic->tintColor = normalColor;
  }
}

}  // namespace Platform
