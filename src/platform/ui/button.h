#pragma once
// A push button: a tap (press and release over it) runs onClick, the designer's calls first,
// then the listeners added in code, in the order they were added.

#include "platform/core/event_list.h"
#include "platform/ui/selectable.h"

namespace Platform {

class Button : public Selectable {
  COMPONENT(Button, Selectable)

 public:
  EventList<> onClick;

 protected:
  void OnPointerClick() override;
};

}  // namespace Platform
