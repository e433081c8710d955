/*
 * Runs the events list on request through either operation, and Start can schedule one further run
 * by name.
 */
#include "gameplay/mission_steps/instant_event_invoker.h"

#include "platform/reflect/type_builder.h"

void InstantEventInvoker::Reflect(Platform::TypeBuilder<InstantEventInvoker>& type) {
  type.Field("events", &InstantEventInvoker::events)
      .Field("invokeAfterWait", &InstantEventInvoker::invokeAfterWait)
      .Field("waitToInvoke", &InstantEventInvoker::waitToInvoke, "seconds after the first frame")
      .Operation("InvokeInstantEvent", &InstantEventInvoker::InvokeInstantEvent)
      .Operation("InvokeEventAfterWait", &InstantEventInvoker::InvokeEventAfterWait);
}

void InstantEventInvoker::Start() {
  // The delayed run does not replace a direct one: calling InvokeInstantEvent before the wait ends
  // runs the list twice.
  if (invokeAfterWait) Invoke("InvokeEventAfterWait", waitToInvoke);
}
