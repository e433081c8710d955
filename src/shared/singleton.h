#pragma once
// The base of a scene singleton that is found, not created: Instance is the first active T in
// the loaded scenes, looked up on first use and again once the cached one has been destroyed
// (after a scene change, say). It never creates an object.
//
//   class DoorController : public Singleton<DoorController> {
//     COMPONENT(DoorController, Singleton<DoorController>)
//     ...
//   };
//   if (auto door = DoorController::Instance()) door->UnlockTheDoor();

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

template <class T>
class Singleton : public Platform::Component {
 public:
  // None when no engine runs or no active T is loaded.
  static Platform::Ref<T> Instance() {
    if (!instance && Platform::Engine::HasCurrent()) {
      instance = Platform::Ref<T>(Platform::Engine::Current().FindObjectOfType<T>());
    }
    return instance;
  }

 protected:
  // The cached handle; it reads as none once its object is destroyed.
  static inline Platform::Ref<T> instance;
};
