#pragma once
// A line or block of text drawn inside its rect; hidden while the component is disabled.

#include <array>
#include <cstdint>
#include <string>

#include "platform/reflect/enum_traits.h"
#include "platform/ui/graphic.h"

namespace Platform {

// Where the text sits in its rect. The numbers are the stored values.
enum class TextAnchor : std::int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8
};

template <>
struct EnumTraits<TextAnchor> {
  using E = TextAnchor;
  static constexpr std::array entries{
      EnumEntry<E>{E::UpperLeft, "UpperLeft"},       EnumEntry<E>{E::UpperCenter, "UpperCenter"},
      EnumEntry<E>{E::UpperRight, "UpperRight"},     EnumEntry<E>{E::MiddleLeft, "MiddleLeft"},
      EnumEntry<E>{E::MiddleCenter, "MiddleCenter"}, EnumEntry<E>{E::MiddleRight, "MiddleRight"},
      EnumEntry<E>{E::LowerLeft, "LowerLeft"},       EnumEntry<E>{E::LowerCenter, "LowerCenter"},
      EnumEntry<E>{E::LowerRight, "LowerRight"}};
};

class Text : public Graphic {
  COMPONENT(Text, Graphic)

 public:
  Text() { color = glm::vec4(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

  std::string text;  // UTF-8; '\n' breaks lines
  // Resource path of a TrueType font; empty for the default (DejaVu Sans).
  std::string font;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;

  // Operation for event lists.
  void SetText(const std::string& value) { text = value; }
};

}  // namespace Platform
