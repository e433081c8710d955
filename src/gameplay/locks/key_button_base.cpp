/*
 * Turns a click on a UI button into an event carrying the key's name. Awake fills in the value,
 * button and label, and Start then wires the click, so Start depends on Awake having run.
 */
#include "gameplay/locks/key_button_base.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/text.h"

void KeyButtonBase::Reflect(Platform::TypeBuilder<KeyButtonBase>& type) {
  type.Field("button", &KeyButtonBase::button, "its own Button")
      .Field("value", &KeyButtonBase::value, "the name of its object")
      .Operation("OnButtonClick", &KeyButtonBase::OnButtonClick);
}

void KeyButtonBase::Awake() {
  // Replaces any value from the scene; renaming the object changes what the key sends.
  value = gameObject().name;
  button = gameObject().GetComponent<Platform::Button>();
  if (auto* label = gameObject().GetComponentInChildren<Platform::Text>(true)) {
    label->SetText(value);
  }
}

void KeyButtonBase::Start() {
  if (!button) {
    Platform::LogWarning("KeyButtonBase on '" + gameObject().name +
                         "': no Button; the key cannot be pressed.");
    return;
  }
  // Clearing first keeps a repeated Start from sending the value twice per click.
  button->onClick.RemoveAllListeners();
  const Platform::Ref<KeyButtonBase> self = this;
  button->onClick.AddListener([self] {
    if (self) self->OnButtonClick();
  });
}

void KeyButtonBase::OnButtonClick() {
  OnClickInputEvent.Invoke(value);
}
