#pragma once
// Runs a scene event list when asked, or by itself `waitToInvoke` seconds after its first
// frame when `invokeAfterWait` is set.

#include "platform/core/component.h"
#include "platform/core/event_list.h"

class InstantEventInvoker : public Platform::Component {
  COMPONENT(InstantEventInvoker, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::EventList<> events;
  bool invokeAfterWait = false;
  float waitToInvoke = 0.0f;  // seconds

  void InvokeInstantEvent() { events.Invoke(); }
  void InvokeEventAfterWait() { events.Invoke(); }

 protected:
  void Start() override;
};
