#pragma once
// Name <-> value conversion for enumerations. Each enumeration lists its members once:
//
//   template <> struct Platform::EnumTraits<Platforms> {
//     static constexpr std::array entries{EnumEntry{Platforms::Google, "Google"}, ...};
//   };

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};
// Lets `EnumEntry{Platforms::Google, "Google"}` name its enumeration on compilers without
// argument deduction for aggregates.
template <class E>
EnumEntry(E, const char*) -> EnumEntry<E>;

template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumTraits<E>::entries;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The member name, or the number as text for a value that is not a member.
template <NamedEnum E>
std::string EnumName(E value) {
  for (const auto& entry : EnumTraits<E>::entries) {
    if (entry.value == value) return std::string(entry.name);
  }
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
  for (const auto& entry : EnumTraits<E>::entries) {
    if (ignoreCase ? EqualsIgnoreCase(entry.name, name) : entry.name == name) return entry.value;
  }
  return std::nullopt;
}

template <NamedEnum E>
bool IsEnumMember(E value) {
  for (const auto& entry : EnumTraits<E>::entries) {
    if (entry.value == value) return true;
  }
  return false;
}

}  // namespace Platform
