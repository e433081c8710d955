#pragma once
// Reports an object of one tag entering or leaving this trigger volume to a callback assigned
// by code. Nothing happens while no callback is assigned.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/reflect/enum_traits.h"

using OnTriggerEnterDelegate = std::function<void()>;
using OnTriggerExitDelegate = std::function<void()>;

class TriggerSystem : public Platform::Component {
  COMPONENT(TriggerSystem, Platform::Component)

 public:
  enum class TriggerType : std::int32_t { None = 0, TriggerEnter = 1, TriggerExit = 2 };

  // ---- Fields, in the order of the scene data ----
  std::string objectTag;                       // trimmed of blanks on the first frame
  OnTriggerEnterDelegate OnTriggerEnterEvent;  // assigned by code; not saved
  OnTriggerExitDelegate OnTriggerExitEvent;    // assigned by code; not saved
  TriggerType triggerEnterType = TriggerType::None;
  TriggerType triggerExitType = TriggerType::None;

 protected:
  void Start() override;
  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;
};

template <>
struct Platform::EnumTraits<TriggerSystem::TriggerType> {
  using E = TriggerSystem::TriggerType;
  static constexpr std::array entries{EnumEntry<E>{E::None, "None"},
                                      EnumEntry<E>{E::TriggerEnter, "TriggerEnter"},
                                      EnumEntry<E>{E::TriggerExit, "TriggerExit"}};
};
