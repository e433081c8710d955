#pragma once
// The base of a scene singleton kept across scene loads: the first T to wake becomes Instance
// and moves to the persistent scene; a later copy (brought in by another scene) destroys its
// whole scene object on waking and leaves Instance alone.
//
// A derived class that needs Awake calls this one first and stops when it was destroyed:
//
//   void Awake() override {
//     SingletonPersistent<FadeSystem>::Awake();
//     if (IsDestroyed()) return;
//     ...
//   }

#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

template <class T>
class SingletonPersistent : public Platform::Component {
 public:
  // The surviving instance; none until one wakes, and again once it is destroyed.
  static inline Platform::Ref<T> Instance;

 protected:
  void Awake() override {
    static_assert(std::is_base_of_v<SingletonPersistent<T>, T>,
                  "T derives from SingletonPersistent<T>");
    Platform::GameObject& object = gameObject();
    if (Instance) {
      object.engine().Destroy(object);
      return;
    }
    Instance = Platform::Ref<T>(static_cast<T*>(this));
    object.engine().DontDestroyOnLoad(object);
  }
};
