/*
 * Forwards a tap to the onClick listeners, but only while the button is interactable; otherwise
 * the tap does nothing.
 */
#include "platform/ui/button.h"

#include "platform/reflect/type_builder.h"

namespace Platform {

void Button::Reflect(TypeBuilder<Button>& type) {
  type.Field("onClick", &Button::onClick)
      .Field("shortcutKey", &Button::shortcutKey, "Return, Escape or None");
}

void Button::OnPointerClick() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace Platform
