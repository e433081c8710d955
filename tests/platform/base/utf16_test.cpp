/*
 * Tests conversion between UTF-16 units and two byte forms: strict UTF-8, and a generalized form
 * that also encodes lone surrogates, so that any sequence of units survives a round trip. Tables
 * of fixed cases pin the exact bytes and error offsets, while exhaustive and seeded random runs
 * feed sequences through ExpectRoundTrip. A fatal assertion in that helper leaves only the helper,
 * so the long loops ask HasFailure whether to stop.
 */
#include "platform/text/utf16.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Platform {
namespace {

// Writes each byte as two hex digits and a space, so the bytes of U+00E9 become "c3 a9 ".
// Comparing these strings instead of raw bytes keeps a mismatch readable.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (char c : bytes) {
    // char may be signed; without the cast a byte such as 0xC3 could shift to a negative index.
    const auto byte = static_cast<unsigned char>(c);
    out += {kDigits[byte >> 4], kDigits[byte & 0xF], ' '};
  }
  return out;
}

// Units are printed in decimal: 0xD800 shows as 55296.
std::string Units(std::u16string_view units) {
  std::string out;
  for (char16_t unit : units) out += std::to_string(unit) + " ";
  return out;
}

void ExpectRoundTrip(std::u16string_view units) {
  const std::string encoded = EncodeGeneralizedUtf8(units);
  Result<std::u16string> decoded = DecodeGeneralizedUtf8(encoded);
  // Stops here on a failure, which has no value for the next line to read.
  ASSERT_TRUE(decoded.ok()) << decoded.error() << " for units " << Units(units);
  EXPECT_EQ(*decoded, units) << "units " << Units(units) << "encoded " << Hex(encoded);
}

struct StandardCase {
  std::u16string units;
  std::string utf8;
};

// The cases sit on both sides of the points where the encoded length changes: U+007F takes one
// byte and U+0080 two, U+07FF two and U+0800 three, U+FFFF three and U+10000 four. NUL is built
// with a count because a string made from a plain literal would end at the zero.
TEST(Utf16Test, TextWithoutLoneSurrogatesEncodesAsStandardUtf8) {
  const std::vector<StandardCase> cases = {
      {u"", ""},
      {u"Garrett", "Garrett"},
      {std::u16string(1, u'\0'), std::string(1, '\0')},
      {u"\u007f", "\x7f"},
      {u"\u0080", "\xc2\x80"},
      {u"\u00e9", "\xc3\xa9"},
      {u"\u07ff", "\xdf\xbf"},
      {u"\u0800", "\xe0\xa0\x80"},
      {u"\u20ac", "\xe2\x82\xac"},
      {u"\ud7ff", "\xed\x9f\xbf"},  // Just below the surrogates.
      {u"\ue000", "\xee\x80\x80"},  // Just above them.
      {u"\uffff", "\xef\xbf\xbf"},
      {u"\U00010000", "\xf0\x90\x80\x80"},
      {u"\U0001F5DD key", "\xf0\x9f\x97\x9d key"},
      {u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
  };
  for (const StandardCase& c : cases) {
    EXPECT_EQ(Hex(EncodeGeneralizedUtf8(c.units)), Hex(c.utf8)) << "units " << Units(c.units);
    // On standard text the strict and the generalized decoder must give the same units.
    Result<std::u16string> strict = Utf8ToUtf16(c.utf8);
    ASSERT_TRUE(strict.ok()) << strict.error();
    EXPECT_EQ(*strict, c.units) << Hex(c.utf8);
    Result<std::u16string> general = DecodeGeneralizedUtf8(c.utf8);
    ASSERT_TRUE(general.ok()) << general.error();
    EXPECT_EQ(*general, c.units) << Hex(c.utf8);
  }
}

TEST(Utf16Test, LoneSurrogatesGetTheirThreeByteForm) {
  const std::vector<StandardCase> cases = {
      {std::u16string{char16_t(0xD800)}, "\xed\xa0\x80"},
      {std::u16string{char16_t(0xDBFF)}, "\xed\xaf\xbf"},
      {std::u16string{char16_t(0xDC00)}, "\xed\xb0\x80"},
      {std::u16string{char16_t(0xDFFF)}, "\xed\xbf\xbf"},
      // A high surrogate at the end has no partner.
      {std::u16string{u'a', char16_t(0xD83D)}, "a\xed\xa0\xbd"},
      // Low then high is not a pair: two lone surrogates.
      {std::u16string{char16_t(0xDC00), char16_t(0xD800)}, "\xed\xb0\x80\xed\xa0\x80"},
      // Two highs, then a pair formed by the second high and the low.
      {std::u16string{char16_t(0xD800), char16_t(0xD83D), char16_t(0xDDDD)},
       "\xed\xa0\x80\xf0\x9f\x97\x9d"},
  };
  for (const StandardCase& c : cases) {
    EXPECT_EQ(Hex(EncodeGeneralizedUtf8(c.units)), Hex(c.utf8)) << "units " << Units(c.units);
    ExpectRoundTrip(c.units);
    // Each case holds at least one lone surrogate, so strict decoding has to fail on all of them.
    EXPECT_FALSE(Utf8ToUtf16(c.utf8).ok()) << "strict decoding accepted " << Hex(c.utf8);
  }
}

TEST(Utf16Test, EverySingleUnitRoundTrips) {
  // The counter is wider than a unit: a char16_t would wrap from 0xFFFF to 0 and the loop would
  // never end.
  for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
    ExpectRoundTrip(std::u16string(1, static_cast<char16_t>(unit)));
    if (testing::Test::HasFailure()) return;
  }
}

// Units drawn so that surrogates, and thus pairs, lone halves and neighbours, are common.
char16_t RandomUnit(std::mt19937& random) {
  // Of five equally likely draws, one gives ASCII, one a high surrogate, one a low surrogate and
  // two any unit. Two neighbours thus form a pair at least once in 25 times.
  switch (std::uniform_int_distribution<int>(0, 4)(random)) {
    case 0:
      return static_cast<char16_t>(std::uniform_int_distribution<int>(0, 0x7F)(random));
    case 1:
      return static_cast<char16_t>(std::uniform_int_distribution<int>(0xD800, 0xDBFF)(random));
    case 2:
      return static_cast<char16_t>(std::uniform_int_distribution<int>(0xDC00, 0xDFFF)(random));
    default:
      return static_cast<char16_t>(std::uniform_int_distribution<int>(0, 0xFFFF)(random));
  }
}

TEST(Utf16Test, RandomSequencesRoundTrip) {
  // The fixed seed makes a failure come back on the next run.
  std::mt19937 random(1234);
  // Length 0 covers the empty string.
  for (int length = 0; length <= 300; ++length) {
    for (int sample = 0; sample < 20; ++sample) {
      std::u16string units(static_cast<std::size_t>(length), u'\0');
      for (char16_t& unit : units) unit = RandomUnit(random);
      ExpectRoundTrip(units);
      if (testing::Test::HasFailure()) return;
    }
  }
}

TEST(Utf16Test, AllSurrogateSequencesRoundTrip) {
  std::mt19937 random(99);
  // Half of this range is high and half low, so two neighbours are high then low, a real pair,
  // about one time in four; the rest stay lone or pair with their other neighbour.
  std::uniform_int_distribution<int> surrogate(0xD800, 0xDFFF);
  for (int length = 1; length <= 64; ++length) {
    for (int sample = 0; sample < 50; ++sample) {
      std::u16string units(static_cast<std::size_t>(length), u'\0');
      for (char16_t& unit : units) unit = static_cast<char16_t>(surrogate(random));
      ExpectRoundTrip(units);
      if (testing::Test::HasFailure()) return;
    }
  }
  // Runs of one kind never form a pair, so each unit keeps its own three bytes.
  ExpectRoundTrip(std::u16string(100, char16_t(0xD800)));
  ExpectRoundTrip(std::u16string(100, char16_t(0xDC00)));
}

// XOR can turn plain text into surrogates and pairs into plain units: with key 0xD800, 'L'
// (0x004C) becomes the high surrogate 0xD84C, while the crown's 0xD83D becomes 0x003D. The zero
// key leaves the text as it was.
TEST(Utf16Test, XoredSaveTextRoundTrips) {
  const std::u16string text = u"Lord Bafford's sceptre \U0001F451, 300 gold";
  for (char16_t key : {char16_t(0x0000), char16_t(0xA5A5), char16_t(0xD800), char16_t(0xFFFF)}) {
    std::u16string scrambled = text;
    for (char16_t& unit : scrambled) unit ^= key;
    ExpectRoundTrip(scrambled);
  }
}

// Without lone surrogates the generalized encoder must produce standard UTF-8, so its output has
// to pass the strict decoder and the validator.
TEST(Utf16Test, WellFormedTextPassesTheStrictDecoder) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> codePoint(0, 0x10FFFF);
  for (int sample = 0; sample < 2000; ++sample) {
    std::u16string units;
    for (int i = 0; i < 20; ++i) {
      std::uint32_t c = codePoint(random);
      // A surrogate is skipped and not drawn again, so a string may hold fewer than 20 code
      // points.
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      if (c < 0x10000) {
        units.push_back(static_cast<char16_t>(c));
      } else {
        // The offset above 0x10000 is split into two ten-bit halves. For U+1F5DD it is 0xF5DD,
        // whose halves 0x3D and 0x1DD give the pair 0xD83D 0xDDDD.
        units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
      }
    }
    const std::string encoded = EncodeGeneralizedUtf8(units);
    Result<std::u16string> strict = Utf8ToUtf16(encoded);
    ASSERT_TRUE(strict.ok()) << strict.error() << " for " << Hex(encoded);
    EXPECT_EQ(*strict, units);
    EXPECT_TRUE(IsValidUtf8(encoded));
  }
}

struct MalformedCase {
  std::string bytes;
  std::size_t offset;
  const char* what;
};

// An overlong, out-of-range or cut-off sequence is reported at its lead byte, but a wrong byte
// inside a sequence at that byte itself: in "abc\xe2\x82\x41" it is 5, not 3. The last case fails
// at its second half, because the first half alone is legal in the generalized form and only the
// low surrogate after it makes a pair, which must use four bytes.
TEST(Utf16Test, MalformedBytesAreRejectedWithTheirOffset) {
  const std::vector<MalformedCase> cases = {
      {"\x80", 0, "continuation byte alone"},
      {"ab\xbf", 2, "continuation byte alone"},
      {"\xc0\x80", 0, "overlong two-byte NUL"},
      {"x\xc1\xbf", 1, "overlong two-byte"},
      {"\xe0\x80\x80", 0, "overlong three-byte"},
      {"\xe0\x9f\xbf", 0, "U+07FF in three bytes"},
      {"\xf0\x8f\xbf\xbf", 0, "U+FFFF in four bytes"},
      {"\xf4\x90\x80\x80", 0, "above U+10FFFF"},
      {"\xf5\x80\x80\x80", 0, "lead byte past F4"},
      {"\xff", 0, "never valid"},
      {"x\xc3", 1, "cut off after the lead byte"},
      {"x\xe2\x82", 1, "cut off inside"},
      {"\xc3\x28", 1, "ASCII where a continuation belongs"},
      {"abc\xe2\x82\x41", 5, "ASCII as the third byte"},
      {"\xf0\x9f\x97\xc3\xa9", 3, "lead byte as the fourth byte"},
      {"ok\xed\xa0\xbd\xed\xb8\x80", 5, "surrogate pair as two three-byte halves"},
  };
  for (const MalformedCase& c : cases) {
    Result<std::u16string> decoded = DecodeGeneralizedUtf8(c.bytes);
    ASSERT_FALSE(decoded.ok()) << c.what << ": accepted " << Hex(c.bytes);
    // The colon ends the number, so an expected offset of 1 does not match a reported 15.
    const std::string where = "byte offset " + std::to_string(c.offset) + ":";
    EXPECT_NE(decoded.error().find(where), std::string::npos) << c.what << ": " << decoded.error();
    EXPECT_FALSE(Utf8ToUtf16(c.bytes).ok()) << c.what;
    EXPECT_FALSE(IsValidUtf8(c.bytes)) << c.what;
  }
}

TEST(Utf16Test, StrictDecoderRejectsEncodedSurrogatesAtTheirOffset) {
  Result<std::u16string> decoded = Utf8ToUtf16("abc\xed\xa0\x80");
  ASSERT_FALSE(decoded.ok());
  EXPECT_NE(decoded.error().find("byte offset 3:"), std::string::npos) << decoded.error();
}

}  // namespace
}  // namespace Platform
