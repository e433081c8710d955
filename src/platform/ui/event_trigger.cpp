#include "platform/ui/event_trigger.h"

#include "platform/reflect/type_builder.h"

namespace Platform {

void EventTrigger::Reflect(TypeBuilder<EventTrigger>&) {}

EventTrigger::Entry& EventTrigger::Add(EventTriggerType eventID) {
  triggers.emplace_back();
  triggers.back().eventID = eventID;
  return triggers.back();
}

void EventTrigger::Run(EventTriggerType edge, glm::vec2 screenPoint) {
  if (!IsInteractable() && edge == EventTriggerType::PointerDown) return;
  // A callback may add entries: walk by index over the entries present now.
  const std::size_t count = triggers.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (triggers[i].eventID == edge) triggers[i].callback.Invoke(screenPoint);
  }
}

}  // namespace Platform
