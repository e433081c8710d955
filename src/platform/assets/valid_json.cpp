#include "platform/assets/valid_json.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <simdjson.h>

namespace Platform {

namespace {

Json Copy(simdjson::dom::element element) {
  using Type = simdjson::dom::element_type;
  switch (element.type()) {
    case Type::ARRAY: {
      const simdjson::dom::array array = element.get_array().value_unsafe();
      Json out = Json::array();
      auto& items = out.get_ref<Json::array_t&>();
      items.reserve(array.size());
      for (simdjson::dom::element item : array) items.push_back(Copy(item));
      return out;
    }
    case Type::OBJECT: {
      const simdjson::dom::object object = element.get_object().value_unsafe();
      Json out = Json::object();
      out.get_ref<Json::object_t&>().reserve(object.size());
      // A repeated key keeps its first place and takes its last value, as in nlohmann's parser.
      for (simdjson::dom::key_value_pair member : object) {
        out[std::string(member.key)] = Copy(member.value);
      }
      return out;
    }
    case Type::INT64: {
      // nlohmann reads integers without a sign as unsigned.
      const std::int64_t value = element.get_int64().value_unsafe();
      if (value >= 0) return Json(static_cast<std::uint64_t>(value));
      return Json(value);
    }
    case Type::UINT64:
      return Json(element.get_uint64().value_unsafe());
    case Type::DOUBLE:
      return Json(element.get_double().value_unsafe());
    case Type::STRING:
      return Json(std::string(element.get_string().value_unsafe()));
    case Type::BOOL:
      return Json(element.get_bool().value_unsafe());
    case Type::NULL_VALUE:
      break;
  }
  return Json(nullptr);
}

// simdjson reads the integer -0 as 0, which nlohmann keeps signed; such rare texts (or strings
// holding "-0") take the slow way. -0.5 and -0e1 are floats either way.
bool HasNegativeZero(std::string_view text) {
  for (std::size_t at = text.find("-0"); at != std::string_view::npos;
       at = text.find("-0", at + 2)) {
    const char next = at + 2 < text.size() ? text[at + 2] : ' ';
    if (next != '.' && next != 'e' && next != 'E') return true;
  }
  return false;
}

}  // namespace

std::optional<Json> ParseValidJson(std::string_view text) {
  if (HasNegativeZero(text)) return std::nullopt;
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return std::nullopt;
  return Copy(root);
}

}  // namespace Platform
