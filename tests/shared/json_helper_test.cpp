// Lists as JSON text: {"Data":[...]}.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/reflect/type_builder.h"
#include "shared/json_helper.h"

namespace {

// The defaulted comparison lets whole vectors of records be compared after a round trip; Reflect
// below supplies the names used as JSON keys.
struct Campaign {
  RECORD(Campaign)
  std::string AppName;
  int Priority = 0;
  bool operator==(const Campaign&) const = default;
};
void Campaign::Reflect(Platform::TypeBuilder<Campaign>& type) {
  type.Field("AppName", &Campaign::AppName).Field("Priority", &Campaign::Priority);
}

TEST(JsonHelperTest, EmptyListIsAnEmptyDataArray) {
  EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{}), R"({"Data":[]})");
  EXPECT_EQ(JsonHelper::ToJson(std::vector<Campaign>{}), R"({"Data":[]})");
}

TEST(JsonHelperTest, WritesCompactOrIndentedAndReadsItBack) {
  const std::vector<Campaign> campaigns{{"Heist Nights", 2}, {"Night Drive", 1}};
  EXPECT_EQ(
      JsonHelper::ToJson(campaigns),
      R"({"Data":[{"AppName":"Heist Nights","Priority":2},{"AppName":"Night Drive","Priority":1}]})");
  // Leaving out the second argument means compact text, the same as passing false.
  EXPECT_EQ(JsonHelper::ToJson(campaigns, false), JsonHelper::ToJson(campaigns));

  const std::string pretty = JsonHelper::ToJson(std::vector<int>{4, 5}, true);
  EXPECT_EQ(pretty, "{\n    \"Data\": [\n        4,\n        5\n    ]\n}");

  // Both layouts have to read back to the same list, so the reader must not depend on whitespace.
  for (const std::string& text :
       {JsonHelper::ToJson(campaigns), JsonHelper::ToJson(campaigns, true)}) {
    const auto read = JsonHelper::FromJson<Campaign>(text);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, campaigns);
  }
}

// A missing Data key counts as an empty list, not as a failure; a Data value of the wrong type,
// like the 3 in the next test, does fail.
TEST(JsonHelperTest, ObjectWithoutDataIsAnEmptyList) {
  const auto read = JsonHelper::FromJson<int>(R"({"Other":[1]})");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_TRUE(read->empty());
}

TEST(JsonHelperTest, FailuresReachTheCallerWithWhereTheyAre) {
  struct Case {
    const char* text;
    const char* errorPart;
  };
  // The position depends on the kind of failure. Text that does not parse is located by line, so
  // input cut off after the line break gives :2:. A wrong element is located by its path with a
  // zero-based index, so "two" in second place gives /Data/1.
  for (const Case& c :
       {Case{"{\"Data\": [1,\n 2", ":2:"},  // not valid JSON: line 2
        Case{R"({"Data": [1, "two"]})", "/Data/1"}, Case{R"([1, 2])", "expected an object"},
        Case{R"({"Data": 3})", "expected a list"}}) {
    SCOPED_TRACE(c.text);
    const auto read = JsonHelper::FromJson<int>(c.text);
    ASSERT_FALSE(read.ok());
    EXPECT_THAT(read.error(), ::testing::HasSubstr(c.errorPart));
  }
}

}  // namespace
