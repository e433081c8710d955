#pragma once
// Designer-wired event lists: persistent calls read from the scene file (target object,
// component type, operation, optional argument) followed by listeners added at run time.
//
//   "OnClick": [{"target": {"$ref": "gameController"}, "component": "Brisk_GameController",
//                "operation": "PauseGame"},
//               {"target": {"$ref": "pausePanel"}, "component": "GameObject",
//                "operation": "SetActive", "argument": true}]
//
// A call marked "dynamic": true receives the event's own value (a slider's value, say).

#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/reflect/json.h"

namespace Platform {

class GameObject;
struct ReadContext;

struct PersistentCall {
  Ref<GameObject> target;
  std::string component;  // a component type name, or "GameObject"
  std::string operation;
  std::optional<Json> argument;
  Ref<GameObject> objectArgument;
  bool dynamic = false;
};

// Runs one persistent call; problems are logged as warnings and the call is skipped.
void RunPersistentCall(const PersistentCall& call, const Json* dynamicArgument);

template <class... Args>
class EventList {
 public:
  std::vector<PersistentCall> persistentCalls;

  ListenerId AddListener(typename Event<Args...>::Callback callback) {
    return listeners_.Add(std::move(callback));
  }
  [[nodiscard]] Subscription Subscribe(typename Event<Args...>::Callback callback) {
    return listeners_.Subscribe(std::move(callback));
  }
  void RemoveListener(ListenerId id) { listeners_.Remove(id); }
  // Removes the run-time listeners; the designer's calls stay.
  void RemoveAllListeners() { listeners_.Clear(); }
  std::size_t GetPersistentEventCount() const { return persistentCalls.size(); }
  std::size_t ListenerCount() const { return listeners_.Count(); }

  void Invoke(Args... args) {
    if constexpr (sizeof...(Args) == 1) {
      const Json value = ToJsonArgument(args...);
      for (const auto& call : std::vector<PersistentCall>(persistentCalls)) {
        RunPersistentCall(call, &value);
      }
    } else {
      for (const auto& call : std::vector<PersistentCall>(persistentCalls)) {
        RunPersistentCall(call, nullptr);
      }
    }
    listeners_.Invoke(args...);
  }

 private:
  template <class A>
  static Json ToJsonArgument(const A& value) {
    if constexpr (std::is_arithmetic_v<A> || std::is_convertible_v<A, std::string>) {
      return Json(value);
    } else {
      return Json(nullptr);
    }
  }
  Event<Args...> listeners_;
};

}  // namespace Platform
