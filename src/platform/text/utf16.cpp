/*
 * Converts between UTF-8 and UTF-16 code units. Both decoding functions go through Decode and
 * differ only in the flag that says whether an encoded surrogate is an error. Decoding stops at
 * the first fault and returns an Error with a byte offset instead of partial text. Encoding has no
 * failure path, since any 16-bit unit has a form of at most three bytes.
 */
#include "platform/text/utf16.h"

#include <cstdint>

namespace Platform {
namespace {

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

Error Malformed(std::size_t offset, std::string_view reason) {
  return Error{"invalid UTF-8 at byte offset " + std::to_string(offset) + ": " +
               std::string(reason)};
}

// Does not check for surrogates, which EncodeGeneralizedUtf8 relies on: 0xD800 takes the
// three-byte branch and becomes ED A0 80. An ordinary example is U+20AC, which becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t codePoint) {
  auto put = [&out](std::uint32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

// Above 0xFFFF the value less 0x10000 is split into two 10-bit halves: U+1F600 leaves 0xF600,
// giving D83D DE00. The code point must not exceed 0x10FFFF, or the high half would leave its
// range.
void AppendUtf16(std::u16string& out, char32_t codePoint) {
  if (codePoint < 0x10000) {
    out.push_back(static_cast<char16_t>(codePoint));
  } else {
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
  }
}

enum class Surrogates { Reject, AllowLone };

// One decoder for both flavours; they differ only in what they do with encoded surrogates.
Result<std::u16string> Decode(std::string_view bytes, Surrogates surrogates) {
  std::u16string out;
  // A sequence never yields more units than it has bytes (four bytes give two units), so this is
  // always enough.
  out.reserve(bytes.size());
  bool previousWasLoneHigh = false;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t start = i;
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
      length = 1;
      codePoint = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      codePoint = lead & 0x07;
    } else if (lead >= 0x80 && lead <= 0xBF) {
      return Malformed(start, "continuation byte without a lead byte");
    } else if (lead == 0xC0 || lead == 0xC1) {
      return Malformed(start, "overlong encoding");
    } else {
      return Malformed(start, "byte that never occurs in UTF-8");
    }

    // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC. A cut-off
    // sequence is reported at its lead byte, a wrong byte at its own offset.
    for (std::size_t k = 1; k < length; ++k) {
      if (start + k >= bytes.size()) return Malformed(start, "sequence cut off by end of text");
      const auto next = static_cast<unsigned char>(bytes[start + k]);
      if ((next & 0xC0) != 0x80) return Malformed(start + k, "expected a continuation byte");
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    i = start + length;

    // E0 80 80 would decode to 0, for example. Two-byte forms need no such test, because the
    // smallest accepted lead, C2, already gives at least 0x80.
    if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000)) {
      return Malformed(start, "overlong encoding");
    }
    // Lead F4 still leaves room for this: F4 90 80 80 decodes to 0x110000.
    if (codePoint > 0x10FFFF) return Malformed(start, "code point above U+10FFFF");

    const bool surrogate = IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint);
    if (surrogate && surrogates == Surrogates::Reject) {
      return Malformed(start, "encoded surrogate");
    }
    // The encoder writes a pair as one 4-byte sequence, so two 3-byte halves are not its output.
    if (previousWasLoneHigh && IsLowSurrogate(codePoint)) {
      return Malformed(start, "surrogate pair written as two 3-byte sequences");
    }
    // Any other code point clears the flag, so only a low surrogate directly after a lone high one
    // is refused.
    previousWasLoneHigh = IsHighSurrogate(codePoint);
    AppendUtf16(out, codePoint);
  }
  return out;
}

}  // namespace

Result<std::u16string> Utf8ToUtf16(std::string_view utf8) {
  return Decode(utf8, Surrogates::Reject);
}

bool IsValidUtf8(std::string_view text) {
  return Utf8ToUtf16(text).ok();
}

std::string EncodeGeneralizedUtf8(std::u16string_view units) {
  std::string out;
  // Three bytes per unit is the worst case; a pair needs four bytes for two units.
  out.reserve(units.size() * 3);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      const char32_t low = units[++i];
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The index has already moved past the
      // low half, so it is not written again.
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    } else {
      AppendUtf8(out, unit);  // Lone surrogates get their 3-byte form here.
    }
  }
  return out;
}

Result<std::u16string> DecodeGeneralizedUtf8(std::string_view bytes) {
  return Decode(bytes, Surrogates::AllowLone);
}

}  // namespace Platform
