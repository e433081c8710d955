/*
 * Keeps one process-wide registration that pairs a hooks pointer with a reference to its owning
 * component, so the raw pointer is handed out only while that owner is alive.
 */
#include "framework/game_controller/level_scene_hooks.h"

namespace MirelGames::Briskwork::Controllers {

namespace {

struct Registration {
  Platform::Ref<Platform::Component> owner;  // reads as none once the component is destroyed
  LevelSceneHooks* hooks = nullptr;
};

Registration& Registered() {
  static Registration registration;
  return registration;
}

}  // namespace

LevelSceneHooks* LevelSceneHooks::Current() {
  const Registration& registration = Registered();
  return registration.owner ? registration.hooks : nullptr;
}

void LevelSceneHooks::Register(Platform::Component& owner, LevelSceneHooks& hooks) {
  Registered() = Registration{Platform::Ref<Platform::Component>(&owner), &hooks};
}

void LevelSceneHooks::Unregister(const Platform::Component& owner) {
  Registration& registration = Registered();
  // After another component has registered, the earlier owner no longer matches, so its late call
  // leaves the newer registration in place.
  if (registration.owner.Get() == &owner) registration = Registration{};
}

}  // namespace MirelGames::Briskwork::Controllers
