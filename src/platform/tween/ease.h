#pragma once
// Easing curves: how a tween's progress (0..1 in time) maps to its progress in value.

#include <array>
#include <cstdint>

#include "platform/reflect/enum_traits.h"

namespace Platform {

enum class Ease : std::int32_t {
  Linear = 0,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,  // the Back curves overshoot: values below 0 or above 1 in between
  OutBack,
};

template <>
struct EnumTraits<Ease> {
  using E = Ease;
  static constexpr std::array entries{
      EnumEntry<E>{E::Linear, "Linear"},       EnumEntry<E>{E::InSine, "InSine"},
      EnumEntry<E>{E::OutSine, "OutSine"},     EnumEntry<E>{E::InOutSine, "InOutSine"},
      EnumEntry<E>{E::InQuad, "InQuad"},       EnumEntry<E>{E::OutQuad, "OutQuad"},
      EnumEntry<E>{E::InOutQuad, "InOutQuad"}, EnumEntry<E>{E::InCubic, "InCubic"},
      EnumEntry<E>{E::OutCubic, "OutCubic"},   EnumEntry<E>{E::InOutCubic, "InOutCubic"},
      EnumEntry<E>{E::InBack, "InBack"},       EnumEntry<E>{E::OutBack, "OutBack"}};
};

// The eased progress at time progress t: exactly 0 for t <= 0 and exactly 1 for t >= 1.
float EaseProgress(Ease ease, float t);

}  // namespace Platform
