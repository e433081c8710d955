/*
 * Tests the way from a place in JSON text to a line and column, in three layers: byte offset to
 * position, JSON pointer to position, and parse errors that carry a position. Hand-counted tables
 * fix the exact numbers, and generated documents then check the pointer lookup against nlohmann's
 * own dump. Lines and columns start at 1 and columns count bytes. A leading byte-order mark is
 * left out of the count.
 */
#include "platform/json/json_locator.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Platform {

// Readable positions in failure messages.
void PrintTo(const TextPosition& at, std::ostream* out) {
  *out << at.line << ":" << at.column;
}

namespace {

using Pointer = nlohmann::json::json_pointer;

// The byte offset of a position, to compare located values with the text they point at.
std::size_t OffsetOf(std::string_view text, TextPosition at) {
  // Steps past one newline per line, then adds the column. In the text {"a": 1, newline, "a": 2}
  // with one space of indent, position 2:7 gives 9 + 6 = 15, the offset of the 2. The position
  // must lie inside the text: with too few newlines find returns npos, and adding 1 wraps to 0.
  std::size_t offset = 0;
  for (int line = 1; line < at.line; ++line) offset = text.find('\n', offset) + 1;
  return offset + static_cast<std::size_t>(at.column - 1);
}

TEST(PositionOfOffsetTest, CountsLinesAndBytesFromOne) {
  const std::string text = "ab\n\ncd\té\nx";
  struct Case {
    std::size_t offset;
    TextPosition expected;
  };
  const std::vector<Case> cases = {
      {0, {1, 1}},   {1, {1, 2}},  {2, {1, 3}},  // The newline ends line 1.
      {3, {2, 1}},                               // An empty line.
      {4, {3, 1}},   {6, {3, 3}},  {7, {3, 4}},  // A tab is one byte.
      {9, {3, 6}},                               // After the two bytes of 'é'.
      {10, {4, 1}},  {11, {4, 2}},               // The end of the text.
      {500, {4, 2}},                             // Past the end: the end.
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PositionOfOffset(text, c.offset), c.expected) << "offset " << c.offset;
  }
}

const char* const kScene = R"({
  "name": "MainMenu",
  "objects": [
    {
      "type": "Door",
      "position": [1.5, -2, 3e2],
      "locked": true
    },
    { "type": "Guard", "route": [ "a", "b" ], "alert": null }
  ],
  "he said \"hi\"": { "a/b": 1, "m~n": 2, "\u00e9t\u00e9": 3, "tab\tkey": 4 },
  "last": {}
})";

struct LocateCase {
  // In pointer syntax, where ~1 stands for '/' and ~0 for '~' inside a key.
  std::string pointer;
  TextPosition expected;
};

TEST(LocateJsonPointerTest, FindsTheStartOfNestedValues) {
  const std::vector<LocateCase> cases = {
      {"", {1, 1}},
      {"/name", {2, 11}},
      {"/objects", {3, 14}},
      {"/objects/0", {4, 5}},
      {"/objects/0/type", {5, 15}},
      {"/objects/0/position", {6, 19}},
      {"/objects/0/position/1", {6, 25}},
      {"/objects/0/position/2", {6, 29}},
      {"/objects/0/locked", {7, 17}},
      {"/objects/1", {9, 5}},
      {"/objects/1/route/1", {9, 40}},
      {"/objects/1/alert", {9, 56}},
      {"/he said \"hi\"", {11, 21}},
      {"/he said \"hi\"/a~1b", {11, 30}},
      {"/he said \"hi\"/m~0n", {11, 40}},
      {"/he said \"hi\"/\xc3\xa9t\xc3\xa9", {11, 60}},
      {"/he said \"hi\"/tab\tkey", {11, 75}},
      {"/last", {12, 11}},
  };
  for (const LocateCase& c : cases) {
    std::optional<TextPosition> at = LocateJsonPointer(kScene, Pointer(c.pointer));
    // Stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(at.has_value()) << c.pointer;
    EXPECT_EQ(*at, c.expected) << c.pointer;
  }
}

TEST(LocateJsonPointerTest, PointersThatResolveToNothingGiveNoPosition) {
  // Near misses as well as absent names: a step into a string, the index just past a two-element
  // array, "-" for the place after the last element, an index with a leading zero, and a key that
  // is only the beginning of a real one.
  for (const char* pointer : {"/missing", "/name/x", "/objects/2", "/objects/-", "/objects/01",
                              "/objects/x", "/objects/0/position/3", "/last/x", "/he said"}) {
    EXPECT_FALSE(LocateJsonPointer(kScene, Pointer(pointer)).has_value()) << pointer;
  }
  // Empty text holds no value, so even the root pointer finds nothing.
  EXPECT_FALSE(LocateJsonPointer("", Pointer("")).has_value());
  EXPECT_FALSE(LocateJsonPointer("[]", Pointer("/0")).has_value());
  EXPECT_FALSE(LocateJsonPointer("{\"a\": [1, 2", Pointer("/b")).has_value());
  // The key b does appear here, but after an array closed by the wrong bracket. The lookup must
  // give up at the error and not go on to a match behind it.
  EXPECT_FALSE(LocateJsonPointer("{\"a\": [1, 2}, \"b\": 3}", Pointer("/b")).has_value());
}

TEST(LocateJsonPointerTest, AByteOrderMarkIsSkippedAndNotCounted) {
  const std::string text = "\xEF\xBB\xBF{\"a\": [1, 2],\n \"b\": 3}";
  // Shows that the parser accepts the mark too, so lookup and parser agree on the same text.
  ASSERT_TRUE(nlohmann::json::accept(text));
  EXPECT_EQ(LocateJsonPointer(text, Pointer("")), (TextPosition{1, 1}));
  // With the three bytes of the mark counted, this would be column 14.
  EXPECT_EQ(LocateJsonPointer(text, Pointer("/a/1")), (TextPosition{1, 11}));
  EXPECT_EQ(LocateJsonPointer(text, Pointer("/b")), (TextPosition{2, 7}));
}

TEST(LocateJsonPointerTest, TheLastOfDuplicateKeysCountsAsWhenParsing) {
  const std::string text = "{\"a\": 1,\n \"a\": 2}";
  // Confirms the parser's choice first. The lookup has to match it, so it cannot stop at the first
  // key that fits.
  ASSERT_EQ(nlohmann::json::parse(text)["a"], 2);
  EXPECT_EQ(LocateJsonPointer(text, Pointer("/a")), (TextPosition{2, 7}));
}

TEST(LocateJsonPointerTest, SkipsDeepNestingAndTrickyStrings) {
  // A lookup that recursed once per level would need 100000 nested calls to get past this value.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The string s holds closing brackets and an escaped quote, and ends in an escaped backslash
  // just before its real closing quote. Misreading one of these would end the string in the wrong
  // place and lose the key v behind it.
  const std::string text =
      "{\"skip\": " + deep + ", \"s\": \"} ] \\\" \\\\\", \"u\": \"\\ud83d\\udddd\", \"v\": 5}";
  ASSERT_TRUE(nlohmann::json::accept(text));
  std::optional<TextPosition> at = LocateJsonPointer(text, Pointer("/v"));
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(text.substr(OffsetOf(text, *at)), "5}");
}

// Generated documents, dumped with indentation: every value's located text must be its dump.
nlohmann::json RandomValue(std::mt19937& random, int depth) {
  // Kinds 4 and 5 are the containers. They can be drawn at depths 0 to 3 only, so values at depth
  // 4 are scalars and the recursion ends.
  const int kind = std::uniform_int_distribution<int>(0, depth > 3 ? 3 : 5)(random);
  switch (kind) {
    case 0:
      return std::uniform_int_distribution<int>(-1000, 1000)(random);
    case 1:
      // Up to three quotes and a backslash, so the dumped string is longer than the value and
      // contains escapes.
      return std::string(std::uniform_int_distribution<int>(0, 3)(random), '"') + "x\\/";
    case 2:
      return nullptr;
    case 3:
      return std::uniform_int_distribution<int>(0, 1)(random) == 1;
    case 4: {
      nlohmann::json array = nlohmann::json::array();
      for (int i = std::uniform_int_distribution<int>(0, 4)(random); i > 0; --i) {
        array.push_back(RandomValue(random, depth + 1));
      }
      return array;
    }
    default: {
      nlohmann::json object = nlohmann::json::object();
      for (int i = std::uniform_int_distribution<int>(0, 4)(random); i > 0; --i) {
        // The number keeps keys within an object distinct. The endings need escaping: odd keys
        // hold '~' and '/', special in pointers, and a quote, special in JSON; even keys hold a
        // newline.
        object["k" + std::to_string(i) + (i % 2 ? "~/\"" : "\n")] = RandomValue(random, depth + 1);
      }
      return object;
    }
  }
}

TEST(LocateJsonPointerTest, EveryValueOfGeneratedDocumentsIsFound) {
  // A fixed seed repeats the same documents from run to run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 random(5);
  for (int document = 0; document < 200; ++document) {
    const nlohmann::json value = RandomValue(random, 0);
    // Indents of 0, 1 and 2. Even 0 puts elements on separate lines, so line counting is exercised
    // in each layout.
    const std::string text = value.dump(document % 3);
    // Every value, container or not: flatten() lists the leaves, their parents are containers.
    std::vector<Pointer> pointers;
    const nlohmann::json leaves = value.flatten();
    for (const auto& [leaf, ignored] : leaves.items()) {
      // Climbs from the leaf through its parents and stops before the root, whose pointer is
      // empty; that one is added once after the loop. A container with several leaves is listed
      // once per leaf, which merely repeats its check.
      for (Pointer p(leaf); !p.empty(); p.pop_back()) pointers.push_back(p);
    }
    pointers.emplace_back();
    for (const Pointer& pointer : pointers) {
      std::optional<TextPosition> at = LocateJsonPointer(text, pointer);
      ASSERT_TRUE(at.has_value()) << pointer.to_string() << " in\n" << text;
      const std::string located = text.substr(OffsetOf(text, *at));
      // Taken from the document and not from the flattened leaves, because flatten() turns an
      // empty array or object into null.
      const nlohmann::json& expected = value.at(pointer);
      // The located text runs on to the end of the document, hence a prefix test. A container's
      // compact dump would differ from the indented text, so just its opening bracket is compared.
      if (expected.is_primitive()) {
        EXPECT_TRUE(located.starts_with(expected.dump())) << pointer.to_string() << " in\n" << text;
      } else {
        EXPECT_EQ(located.front(), expected.is_array() ? '[' : '{') << pointer.to_string();
      }
    }
  }
}

TEST(ParseJsonWithLocationTest, ParsesValidTextKeepingKeyOrder) {
  Result<nlohmann::ordered_json> parsed =
      ParseJsonWithLocation(R"({"zeta": 1, "alpha": [true]})", "a.json");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  // The plain json type would sort alpha before zeta.
  EXPECT_EQ(parsed->dump(), R"({"zeta":1,"alpha":[true]})");
}

struct SyntaxCase {
  std::string text;
  // The message must begin with this, followed by "syntax error"; detail may stand anywhere after
  // it.
  std::string prefix;
  std::string detail;
};

TEST(ParseJsonWithLocationTest, SyntaxErrorsNameFileLineAndColumn) {
  const std::vector<SyntaxCase> cases = {
      {"{\n  \"name\": \"Main\",\n  \"objects\": [],\n    }\n",
       "Scenes/MainMenu.json:4:5: ", "unexpected '}'"},
      {"[1,\n 2,\n 3", "Scenes/MainMenu.json:3:3: ", "unexpected end of input"},
      {"", "Scenes/MainMenu.json:1:1: ", "unexpected end of input"},
      {"{\"a\": tru }", "Scenes/MainMenu.json:1:10: ", "invalid literal"},
      {"{\"a\"\n\n   1}", "Scenes/MainMenu.json:3:4: ", "expected ':'"},
      {"[1] [2]", "Scenes/MainMenu.json:1:5: ", "expected end of input"},
      // After values of every kind, which the error's second reading passes over.
      {"{\"a\": null, \"b\": 1.5, \"u\": 18446744073709551615,\n"
       " \"c\": true, \"d\": \"x\", \"e\": [], \"f\": {}, \"g\": -1, \"h\": 2 ]",
       "Scenes/MainMenu.json:2:57: ", "unexpected ']'"},
      // Placed after a byte-order mark as without one.
      {"\xEF\xBB\xBF{\"a\": }", "Scenes/MainMenu.json:1:7: ", "unexpected '}'"},
      {"\xEF\xBB\xBF", "Scenes/MainMenu.json:1:1: ", "unexpected end of input"},
      {"\xEF\xBB\xBF\n\n  ]", "Scenes/MainMenu.json:3:3: ", "unexpected ']'"},
  };
  for (const SyntaxCase& c : cases) {
    Result<nlohmann::ordered_json> parsed = ParseJsonWithLocation(c.text, "Scenes/MainMenu.json");
    ASSERT_FALSE(parsed.ok()) << c.text;
    const std::string& message = parsed.error();
    EXPECT_TRUE(message.starts_with(c.prefix + "syntax error")) << message;
    EXPECT_NE(message.find(c.detail), std::string::npos) << message;
    // nlohmann's own message has an exception tag and a second position in it. Both must be gone,
    // leaving the one position in the prefix.
    EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
    EXPECT_EQ(message.find("parse error at"), std::string::npos) << message;
  }
}

struct OverflowCase {
  std::string text;
  std::string message;
};

TEST(ParseJsonWithLocationTest, NumbersTooLargeForADoubleAreErrorsAtTheNumber) {
  // These are valid JSON by grammar, but their values exceed the double range. The message quotes
  // the number as written, sign included, and the position is its first character. The literal
  // with the byte-order mark is split in two because a hex escape takes in as many hex digits as
  // follow, so 1e400 would otherwise become part of \xBF.
  const std::vector<OverflowCase> cases = {
      {"{\"a\": 1e400}", "f.json:1:7: number overflow parsing '1e400'"},
      {"[1,\n -1e999]", "f.json:2:2: number overflow parsing '-1e999'"},
      {"{\"deep\": [[{\"x\": 2.5e308}]], \"after\": 1}",
       "f.json:1:18: number overflow parsing '2.5e308'"},
      {"\xEF\xBB\xBF"
       "1e400",
       "f.json:1:1: number overflow parsing '1e400'"},
      {std::string("1") + std::string(400, '0'),
       "f.json:1:1: number overflow parsing '1" + std::string(400, '0') + "'"},
  };
  for (const OverflowCase& c : cases) {
    Result<nlohmann::ordered_json> parsed = ParseJsonWithLocation(c.text, "f.json");
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_EQ(parsed.error(), c.message);
  }
  // The largest double still reads.
  Result<nlohmann::ordered_json> largest = ParseJsonWithLocation("[1.7976931348623157e308]", "f");
  ASSERT_TRUE(largest.ok()) << largest.error();
  EXPECT_EQ((*largest)[0].get<double>(), std::numeric_limits<double>::max());
}

}  // namespace
}  // namespace Platform
