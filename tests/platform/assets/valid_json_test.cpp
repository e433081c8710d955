// The quick reader of valid design data makes exactly the value nlohmann's parser makes, and
// leaves every text that parser refuses to it, so its messages stay the same.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/valid_json.h"

namespace Platform {
namespace {

// Each value's type in document order: nlohmann tells unsigned, signed and float numbers apart.
void CollectTypes(const Json& value, std::vector<Json::value_t>& out) {
  out.push_back(value.type());
  if (value.is_structured()) {
    for (const Json& inner : value) CollectTypes(inner, out);
  }
}

std::vector<Json::value_t> Types(const Json& value) {
  std::vector<Json::value_t> types;
  CollectTypes(value, types);
  return types;
}

TEST(ValidJson, ReadsValidTextAsNlohmannDoes) {
  struct Case {
    std::string text;
    bool quick;  // false: left to nlohmann's parser
  };
  const Case cases[] = {
      {R"({"b": 1, "a": [true, false, null], "c": {"z": "x", "y": []}, "d": {}})", true},
      {R"({"a": 1, "b": 2, "a": 3})", true},  // the first place, the last value
      {R"([0, 5, -5, -0.0, -0e1, 9223372036854775807, 9223372036854775808])", true},
      {R"([1, -0])", false},  // nlohmann keeps -0 a signed integer
      {R"({"a": -0})", false},
      {R"([18446744073709551615, -9223372036854775808])", true},
      {R"([1.0, 1e3, -2.5e-3, 0.1, 1E+2, 123456789.123456789])", true},
      {R"(["", "tab\tnew\nline", "\u00e9\ud83d\ude00", "caf\u00e9", "a\u0000b", "\/\\\""])", true},
      {"\"caf\xC3\xA9 \xE2\x82\xAC\"", true},
      {" \t\r\n[ 1 , 2 ]\n", true},
      {"\xEF\xBB\xBF{\"bom\": 1}", false},  // a byte-order mark first
      {"42", true},
      {"\"top\"", true},
      {"null", true},
      {"[18446744073709551616]", false},  // past 64 bits: nlohmann makes it a float
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Json expected = Json::parse(c.text);
    const std::optional<Json> read = ParseValidJson(c.text);
    ASSERT_EQ(read.has_value(), c.quick);
    if (!read) continue;
    EXPECT_EQ(*read, expected);
    EXPECT_EQ(read->dump(), expected.dump());  // key order and number spelling
    EXPECT_EQ(Types(*read), Types(expected));
  }
}

TEST(ValidJson, LeavesInvalidTextToTheLocatingParser) {
  const std::string texts[] = {
      "",       "  ",          "{",       "[1,]",        R"({"a": 1,})", R"({"a" 1})", "{a: 1}",
      "01",     "1.",          "-",       "[1e400]",     "NaN",          "nul",        "{} x",
      "'text'", "// note\n{}", R"("\x")", R"("\ud800")", "\"a\tb\"",     "\"\xFF\"",   "\"\xC3\"",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ASSERT_FALSE(Json::accept(text)) << "nlohmann takes it";
    EXPECT_FALSE(ParseValidJson(text).has_value());
  }
}

}  // namespace
}  // namespace Platform
