#pragma once
// A key of the dial lock: its presses go to `lockDialSequence`.

#include "gameplay/locks/key_button_base.h"
#include "platform/core/event.h"

class LockDialSequence;

class DialButton : public KeyButtonBase {
  COMPONENT(DialButton, KeyButtonBase)

 public:
  Platform::Ref<LockDialSequence> lockDialSequence;

 protected:
  void Start() override;

 private:
  Platform::Subscription toLock_;
};
