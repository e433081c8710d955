/*
 * Filters trigger contacts by tag and passes the matching ones to a callback. Start cleans the tag
 * once, and the enter and exit handlers then compare each collider's object with it.
 */
#include "gameplay/doors/trigger_system.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_builder.h"

void TriggerSystem::Reflect(Platform::TypeBuilder<TriggerSystem>& type) {
  type.Field("objectTag", &TriggerSystem::objectTag, "surrounding blanks are ignored")
      .Field("triggerEnterType", &TriggerSystem::triggerEnterType, "TriggerEnter reports")
      .Field("triggerExitType", &TriggerSystem::triggerExitType, "TriggerExit reports");
}

void TriggerSystem::Start() {
  const auto first = objectTag.find_first_not_of(" \t\r\n");
  const auto last = objectTag.find_last_not_of(" \t\r\n");
  // A blank tag becomes empty here, since substr would throw on npos. For "  Player ", first is 2
  // and last is 7, so six characters are kept.
  objectTag = first == std::string::npos ? "" : objectTag.substr(first, last - first + 1);
}

void TriggerSystem::OnTriggerEnter(Platform::Collider& other) {
  if (!other.gameObject().CompareTag(objectTag)) return;
  // Calling an empty std::function throws, so the callback is tested as well as the type.
  if (triggerEnterType == TriggerType::TriggerEnter && OnTriggerEnterEvent) OnTriggerEnterEvent();
}

void TriggerSystem::OnTriggerExit(Platform::Collider& other) {
  if (!other.gameObject().CompareTag(objectTag)) return;
  if (triggerExitType == TriggerType::TriggerExit && OnTriggerExitEvent) OnTriggerExitEvent();
}
