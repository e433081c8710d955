#pragma once
// How a non-player character walks its way points.

#include <array>
#include <cstdint>

#include "platform/reflect/enum_traits.h"

namespace NPC_Behaviour {

enum class ControllerType : std::int32_t { RandomAI = 0, SequentialAI = 1 };

}  // namespace NPC_Behaviour

template <>
struct Platform::EnumTraits<NPC_Behaviour::ControllerType> {
  using E = NPC_Behaviour::ControllerType;
  static constexpr std::array entries{EnumEntry<E>{E::RandomAI, "RandomAI"},
                                      EnumEntry<E>{E::SequentialAI, "SequentialAI"}};
};
