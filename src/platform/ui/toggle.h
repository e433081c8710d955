#pragma once
// An on/off switch: a tap flips it. `graphic` (a check mark) is enabled exactly while it is on.

#include "platform/core/event_list.h"
#include "platform/core/object.h"
#include "platform/ui/selectable.h"

namespace Platform {

class Toggle : public Selectable {
  COMPONENT(Toggle, Selectable)

 public:
  Ref<Graphic> graphic;
  EventList<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Runs onValueChanged when the state changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

 protected:
  void Awake() override { ShowState(); }
  void OnPointerClick() override;

 private:
  void ShowState();
  bool isOn_ = true;
};

}  // namespace Platform
