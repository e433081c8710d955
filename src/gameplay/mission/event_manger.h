#pragma once
// A scene singleton with no behaviour of its own: the object scene event lists are wired to
// when they need a fixed target in the level.
//
// Scene singleton: `Instance` is the last one created and is cleared when it goes.

#include "platform/core/component.h"
#include "platform/core/object.h"

class Event_Manger : public Platform::Component {
  COMPONENT(Event_Manger, Platform::Component)

 public:
  static inline Platform::Ref<Event_Manger> Instance;

 protected:
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance.Reset();
  }
};
