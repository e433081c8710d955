/*
 * Passes the value of a clicked key to the dial lock, by subscribing to the event that the base
 * class raises.
 */
#include "gameplay/locks/dial_button.h"

#include "gameplay/locks/lock_dial_sequence.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

void DialButton::Reflect(Platform::TypeBuilder<DialButton>& type) {
  type.Field("lockDialSequence", &DialButton::lockDialSequence);
}

void DialButton::Start() {
  KeyButtonBase::Start();
  toLock_.Reset();  // exactly one subscription, however often it starts
  if (!lockDialSequence) {
    Platform::LogWarning("DialButton '" + gameObject().name + "': no dial lock to feed.");
    return;
  }
  // The handler holds its own reference and tests it at each press, so it never reads this
  // button's field later.
  const Platform::Ref<LockDialSequence> lock = lockDialSequence;
  toLock_ = OnClickInputEvent.Subscribe([lock](std::string input) {
    if (lock) lock->AddInput(std::move(input));
  });
}
