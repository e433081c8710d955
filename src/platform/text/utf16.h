#pragma once

#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace Platform {

// Strict UTF-8 to UTF-16 for ordinary text: rejects malformed bytes and encoded surrogates.
// The error names the byte offset of the fault.
Result<std::u16string> Utf8ToUtf16(std::string_view utf8);

// True if `text` is well-formed UTF-8 (what Utf8ToUtf16 accepts).
bool IsValidUtf8(std::string_view text);

// UTF-8 for arbitrary UTF-16 code units, including lone surrogates (the save file XORs its
// units with a key, so any unit value can occur). A well-formed surrogate pair becomes one
// 4-byte sequence; a lone surrogate becomes its 3-byte form, as WTF-8 does. Without surrogates
// the result is standard UTF-8.
std::string EncodeGeneralizedUtf8(std::u16string_view units);

// The inverse of EncodeGeneralizedUtf8: accepts the 3-byte forms of lone surrogates but rejects
// malformed bytes (bad continuation, overlong forms, code points above U+10FFFF, a surrogate
// pair written as two 3-byte forms). The error names the byte offset of the fault.
Result<std::u16string> DecodeGeneralizedUtf8(std::string_view bytes);

}  // namespace Platform
