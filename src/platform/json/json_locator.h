#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/result.h"

namespace Platform {

// A place in a text, both 1-based. Columns count bytes, so a tab or a multi-byte character
// advances the column by its byte count.
struct TextPosition {
  int line;
  int column;
  bool operator==(const TextPosition&) const = default;
};

// The position of the byte at `byteOffset`; an offset past the end gives the end of the text.
TextPosition PositionOfOffset(std::string_view text, std::size_t byteOffset);

// Where the value `pointer` refers to starts in the JSON `text`, for error messages about
// design data. Empty if the pointer does not resolve or the text is not valid JSON along the
// way. For a key that occurs twice in an object the last one counts, as when parsing. A UTF-8
// byte-order mark at the start is skipped, and columns of the first line count from after it.
std::optional<TextPosition> LocateJsonPointer(std::string_view text,
                                              const nlohmann::json::json_pointer& pointer);

// Parses `text`; a syntax error, or a number too large for a double, reads
// "<fileName>:<line>:<column>: <what is wrong>". Never throws for any text.
Result<nlohmann::ordered_json> ParseJsonWithLocation(std::string_view text,
                                                     std::string_view fileName);

}  // namespace Platform
