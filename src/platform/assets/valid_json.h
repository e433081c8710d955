#pragma once
// A quick reader for design data that is valid JSON, the common case: simdjson checks and reads
// the text several times faster than nlohmann's parser, and the value is copied into the same
// ordered_json that parser makes. Any text it does not take (a fault, or a number too large
// for 64 bits) is left to ParseJsonWithLocation, which names the place of the fault.

#include <optional>
#include <string_view>

#include "platform/reflect/json.h"

namespace Platform {

// The value of `text`, as nlohmann::ordered_json::parse gives it; nothing when the quick reader
// does not take the text.
std::optional<Json> ParseValidJson(std::string_view text);

}  // namespace Platform
