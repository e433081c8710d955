#pragma once
// A push button: a tap (press and release over it) runs onClick, the designer's calls first,
// then the listeners added in code, in the order they were added. A designer can give it a
// key (Return for a panel's main button, Escape for its back, close or pause button): the key
// taps it while a tap on its centre would reach it (see UiInput).

#include "platform/core/event_list.h"
#include "platform/input/input_state.h"
#include "platform/ui/selectable.h"

namespace Platform {

class Button : public Selectable {
  COMPONENT(Button, Selectable)

 public:
  EventList<> onClick;
  KeyCode shortcutKey = KeyCode::None;

 protected:
  void OnPointerClick() override;
};

}  // namespace Platform
