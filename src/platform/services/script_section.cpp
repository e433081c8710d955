/*
 * Reads typed values out of one JSON section. Each reader looks its key up with Find: a missing
 * key gives the fallback silently, while a value of the wrong kind gives the fallback and a
 * warning through Refuse. The section is held by reference and must outlive the reader.
 */
#include "platform/services/script_section.h"

#include <algorithm>
#include <sstream>

#include "platform/log/log.h"

namespace Platform {

// A section that is not an object acts like an empty one. A key set to null does exist, so the
// typed readers warn about it.
const nlohmann::json* ScriptSection::Find(std::string_view key) const {
  if (!section_.is_object()) return nullptr;
  const auto found = section_.find(key);
  return found == section_.end() ? nullptr : &*found;
}

bool ScriptSection::Has(std::string_view key) const {
  // Tells only that the key is there; its value may still be refused by a typed reader.
  return Find(key) != nullptr;
}

const nlohmann::json& ScriptSection::Object(std::string_view key) const {
  // Static, so the returned reference stays valid after this reader is gone.
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const nlohmann::json* value = Find(key);
  if (!value) return kEmpty;
  if (!value->is_object()) {
    Refuse(key, "an object", "none");
    return kEmpty;
  }
  return *value;
}

// A latency of -1 in section "admob" with fallback 1 gives: "admob.latency" must be a number of
// seconds, 0 or more; using 1.
void ScriptSection::Refuse(std::string_view key, std::string_view expected,
                           std::string_view fallback) const {
  LogWarning("Services profile: \"" + service_ + "." + std::string(key) + "\" must be " +
             std::string(expected) + "; using " + std::string(fallback) + ".");
}

bool ScriptSection::Bool(std::string_view key, bool fallback) const {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  // Strict: neither 1 nor the text "true" passes for a boolean.
  if (value->is_boolean()) return value->get<bool>();
  Refuse(key, "true or false", fallback ? "true" : "false");
  return fallback;
}

double ScriptSection::NonNegative(std::string_view key, double fallback,
                                  std::string_view expected) const {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  // Whole numbers and fractions both pass, and so does 0; -1 is refused.
  if (value->is_number() && value->get<double>() >= 0.0) return value->get<double>();
  std::ostringstream text;
  // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000" in the warning.
  text << fallback;
  Refuse(key, expected, text.str());
  return fallback;
}

double ScriptSection::Seconds(std::string_view key, double fallback) const {
  return NonNegative(key, fallback, "a number of seconds, 0 or more");
}

double ScriptSection::Amount(std::string_view key, double fallback) const {
  return NonNegative(key, fallback, "a number, 0 or more");
}

double ScriptSection::Number(std::string_view key, double fallback) const {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  if (value->is_number()) return value->get<double>();
  std::ostringstream text;
  text << fallback;
  Refuse(key, "a number", text.str());
  return fallback;
}

std::string ScriptSection::String(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* value = Find(key);
  if (!value) return std::string(fallback);
  if (value->is_string()) return value->get<std::string>();
  Refuse(key, "a text", "\"" + std::string(fallback) + "\"");
  return std::string(fallback);
}

std::string ScriptSection::Choice(std::string_view key, std::string_view fallback,
                                  std::initializer_list<std::string_view> choices) const {
  const nlohmann::json* value = Find(key);
  if (!value) return std::string(fallback);
  if (value->is_string()) {
    const std::string text = value->get<std::string>();
    // The match is exact, so "Fill" is refused where "fill" is a choice. The fallback is not
    // checked against the list.
    if (std::find(choices.begin(), choices.end(), text) != choices.end()) return text;
  }
  std::string expected = "one of";
  for (std::string_view choice : choices) expected += " \"" + std::string(choice) + "\"";
  Refuse(key, expected, "\"" + std::string(fallback) + "\"");
  return std::string(fallback);
}

}  // namespace Platform
