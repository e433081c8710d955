#pragma once
// One service's section of the services script, read with defaults. A value of the wrong type
// (or a negative time) is not used: a warning names the key and the default takes its place,
// so a mistyped script never stops the game.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

class ScriptSection {
 public:
  ScriptSection(std::string_view service, const nlohmann::json& section)
      : service_(service), section_(section) {}

  bool Has(std::string_view key) const;
  // A member that is a section of its own (an object); an empty one when it is missing or is
  // not an object.
  const nlohmann::json& Object(std::string_view key) const;
  bool Bool(std::string_view key, bool fallback) const;
  // A time in seconds; negative values are refused.
  double Seconds(std::string_view key, double fallback) const;
  // An amount (money, a reward); negative values are refused.
  double Amount(std::string_view key, double fallback) const;
  // Any number, negative ones too (a clock moved back).
  double Number(std::string_view key, double fallback) const;
  std::string String(std::string_view key, std::string_view fallback) const;
  // One of `choices`; anything else is refused.
  std::string Choice(std::string_view key, std::string_view fallback,
                     std::initializer_list<std::string_view> choices) const;

 private:
  const nlohmann::json* Find(std::string_view key) const;
  double NonNegative(std::string_view key, double fallback, std::string_view expected) const;
  void Refuse(std::string_view key, std::string_view expected, std::string_view fallback) const;

  std::string service_;
  const nlohmann::json& section_;
};

}  // namespace Platform
