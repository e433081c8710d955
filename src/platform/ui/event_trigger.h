#pragma once
// A widget that runs its entries on raw pointer edges: each entry names the edge (down or up)
// and holds the callbacks, which receive the pointer's screen point. Unlike a Button it reacts
// to the press itself, so a control can act while a finger holds it.

#include <array>
#include <cstdint>
#include <deque>

#include <glm/glm.hpp>

#include "platform/core/event.h"
#include "platform/reflect/enum_traits.h"
#include "platform/ui/selectable.h"

namespace Platform {

enum class EventTriggerType : std::int32_t { PointerDown = 0, PointerUp = 1 };

template <>
struct EnumTraits<EventTriggerType> {
  using E = EventTriggerType;
  static constexpr std::array entries{EnumEntry<E>{E::PointerDown, "PointerDown"},
                                      EnumEntry<E>{E::PointerUp, "PointerUp"}};
};

class EventTrigger : public Selectable {
  COMPONENT(EventTrigger, Selectable)

 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerDown;
    Event<glm::vec2> callback;
  };
  // Added in code; every entry of the edge runs, in the order added.
  std::deque<Entry> triggers;

  Entry& Add(EventTriggerType eventID);

 protected:
  void OnPointerDown(glm::vec2 screenPoint) override {
    Run(EventTriggerType::PointerDown, screenPoint);
  }
  void OnPointerUp(glm::vec2 screenPoint) override {
    Run(EventTriggerType::PointerUp, screenPoint);
  }

 private:
  void Run(EventTriggerType edge, glm::vec2 screenPoint);
};

}  // namespace Platform
