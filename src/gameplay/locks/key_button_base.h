#pragma once
// One on-screen key of a lock puzzle. Its value is the name of its own scene object ("7",
// "Enter"), shown by the text among its children; a click passes the value on through
// `OnClickInputEvent`, to which the dial or keypad button subscribes its lock.

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

using OnClickInputDelegate = Platform::Event<std::string>;

class KeyButtonBase : public Platform::Component {
  COMPONENT(KeyButtonBase, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::Button> button;
  std::string value;                       // the name of the key's object
  OnClickInputDelegate OnClickInputEvent;  // not saved

  void OnButtonClick();

 protected:
  void Awake() override;
  void Start() override;
};
