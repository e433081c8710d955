#pragma once
// What the level controller asks of the mission scene's own manager (which lives in the
// gameplay layer, above the framework): the revival offer when the countdown runs out, and the
// level-wide flags it clears on a scene change. The scene's manager registers itself when it
// wakes; a registration ends when its component is destroyed.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace MirelGames::Briskwork::Controllers {

class LevelSceneHooks {
 public:
  virtual ~LevelSceneHooks() = default;

  // The registered hooks of a live component; null when none.
  static LevelSceneHooks* Current();
  // `owner` is the component that implements the hooks; it replaces an earlier registration.
  template <class T>
  static void Register(T& owner) {
    Register(static_cast<Platform::Component&>(owner), static_cast<LevelSceneHooks&>(owner));
  }
  // Ends the registration if `owner` holds it.
  static void Unregister(const Platform::Component& owner);

  // Time ran out: offer the one revival of this attempt (pauses the game).
  virtual void RevivalSection() = 0;
  // On a retry: the count of car-target changes starts again.
  virtual void ResetTargetChanges() = 0;
  // On the next level: the iron rod is no longer held.
  virtual void ResetIronPlayer() = 0;
  // On the next level: neither car is taken.
  virtual void ResetCarSelections() = 0;

 private:
  static void Register(Platform::Component& owner, LevelSceneHooks& hooks);
};

}  // namespace MirelGames::Briskwork::Controllers
