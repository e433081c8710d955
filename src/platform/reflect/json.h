#pragma once
// The JSON value type used throughout: keys keep their insertion order, so written records
// list their fields in declaration order.

#include <nlohmann/json.hpp>

namespace Platform {
using Json = nlohmann::ordered_json;
}
