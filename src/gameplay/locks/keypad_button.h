#pragma once
// A key of the keypad: its presses go to `keypad`.

#include "gameplay/locks/key_button_base.h"
#include "platform/core/event.h"

class Keypad;

class KeypadButton : public KeyButtonBase {
  COMPONENT(KeypadButton, KeyButtonBase)

 public:
  Platform::Ref<Keypad> keypad;

 protected:
  void Start() override;

 private:
  Platform::Subscription toKeypad_;
};
