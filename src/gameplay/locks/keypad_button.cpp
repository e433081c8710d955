/*
 * Passes the value of a clicked key, digit or "Enter", to the keypad by subscribing to the base
 * class's event.
 */
#include "gameplay/locks/keypad_button.h"

#include "gameplay/locks/keypad.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

void KeypadButton::Reflect(Platform::TypeBuilder<KeypadButton>& type) {
  type.Field("keypad", &KeypadButton::keypad);
}

void KeypadButton::Start() {
  KeyButtonBase::Start();
  toKeypad_.Reset();  // exactly one subscription, however often it starts
  if (!keypad) {
    Platform::LogWarning("KeypadButton '" + gameObject().name + "': no keypad to feed.");
    return;
  }
  // A copy for the handler, tested at each press, so a keypad that is gone is skipped.
  const Platform::Ref<Keypad> target = keypad;
  toKeypad_ = OnClickInputEvent.Subscribe([target](std::string input) {
    if (target) target->AddInput(std::move(input));
  });
}
