#include "platform/ui/button.h"

#include "platform/reflect/type_builder.h"

namespace Platform {

void Button::Reflect(TypeBuilder<Button>& type) {
  type.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace Platform
