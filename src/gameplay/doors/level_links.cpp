/*
 * Looks up level objects through the current engine at the moment of each call and keeps nothing
 * between calls. One function finds the player by its tag; the other walks the loaded scenes for
 * an active sound helper and calls it by operation name.
 */
#include "gameplay/doors/level_links.h"

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/reflect/read_context.h"
#include "platform/reflect/type_info.h"

namespace LevelLinks {

Platform::GameObject* FindPlayer() {
  if (!Platform::Engine::HasCurrent()) return nullptr;
  return Platform::Engine::Current().FindWithTag("FirstPersonPlayer");
}

void PlaySfx(std::string_view name) {
  if (!Platform::Engine::HasCurrent()) return;
  // The sound helper is reached through its operation table: the drawers only need its
  // "PlaySFX" entry, whichever scene object holds it.
  for (Platform::Scene* scene : Platform::Engine::Current().LoadedScenes()) {
    for (Platform::GameObject* object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      Platform::Component* helper = object->GetComponentByTypeName("SoundManagerHelper");
      if (!helper) continue;
      const Platform::OperationInfo* play = helper->GetType().FindOperation("PlaySFX");
      // The first active object with the helper decides the search: if its type has no such
      // operation, no later object is tried.
      if (!play) return;
      // The operation receives a pointer to this value, so it must outlive the call.
      const Platform::Json argument = std::string(name);
      Platform::ReadContext context;
      play->call(helper, Platform::OperationArgument{&argument, nullptr}, context);
      return;
    }
  }
}

}  // namespace LevelLinks
