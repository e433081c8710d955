/*
 * Keeps a switch's state and its mark in step: SetIsOnWithoutNotify stores the value and then
 * enables or disables the graphic, and SetIsOn adds the listeners' call.
 */
#include "platform/ui/toggle.h"

#include "platform/reflect/type_builder.h"
#include "platform/ui/graphic.h"

namespace Platform {

void Toggle::Reflect(TypeBuilder<Toggle>& type) {
  type.Field("isOn", &Toggle::isOn_, "default true")
      .Field("graphic", &Toggle::graphic, "shown while on")
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool value) {
  // An equal value stops here, so listeners hear real changes only.
  if (value == isOn_) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowState();
}

void Toggle::OnPointerClick() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowState() {
  if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}

}  // namespace Platform
