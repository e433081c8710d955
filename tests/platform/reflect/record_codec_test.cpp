// Reading and writing plain records: the engine's exact-key form and the lenient server form.

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/reflect/codec.h"
#include "platform/reflect/type_builder.h"

namespace Platform::Testing {
namespace {

// Writes small reflected records to JSON and reads them back, checking both the values and the
// errors. Each record names its fields in Reflect, and Codec works from that list: Write emits the
// fields, and Read fills an existing object in place, leaving absent or refused fields as they
// were. Problems are collected in a ReadContext instead of stopping the read, so the tests look at
// the context as well as the object. Progress mixes many kinds of field, while Pose holds only
// ones made of floats.
enum class Color : int { Red = 0, Green = 1, Blue = 5 };

}  // namespace
}  // namespace Platform::Testing

// A template can be specialised only in a namespace that encloses it, so Platform::Testing is
// closed above and reopened below. The specialisation must also come before the codec first uses
// Color.
template <>
struct Platform::EnumTraits<Platform::Testing::Color> {
  using E = Platform::Testing::Color;
  // The values jump from 1 to 5, which leaves 3 as a number without a name for the enumeration
  // test.
  static constexpr std::array entries{EnumEntry<E>{E::Red, "Red"}, EnumEntry<E>{E::Green, "Green"},
                                      EnumEntry<E>{E::Blue, "Blue"}};
};

namespace Platform::Testing {
namespace {

struct Item {
  RECORD(Item)
  bool isUnlocked = false;
};
void Item::Reflect(TypeBuilder<Item>& type) {
  type.Field("isUnlocked", &Item::isUnlocked);
}

struct Progress {
  RECORD(Progress)
  float Volume = 1.0f;
  int Level = 1;
  std::string Name;
  Color Tint = Color::Red;
  std::vector<Item> Items;
  std::optional<Item> Extra;
  glm::vec3 Where{0.0f};
};
// The order of these calls is the order of the keys in the output. The first test compares the
// whole text, so moving a field here changes its result.
void Progress::Reflect(TypeBuilder<Progress>& type) {
  type.Field("Volume", &Progress::Volume)
      .Field("Level", &Progress::Level)
      .Field("Name", &Progress::Name)
      .Field("Tint", &Progress::Tint)
      .Field("Items", &Progress::Items)
      .Field("Extra", &Progress::Extra)
      .Field("Where", &Progress::Where);
}

struct Pose {
  RECORD(Pose)
  float Speed = 1.0f;
  glm::vec3 Where{0.0f};
  // The glm constructor takes w first, so this is the identity rotation.
  glm::quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
  // Lets the range test compare a whole record with a fresh one and so notice a change to any
  // field.
  bool operator==(const Pose&) const = default;
};
void Pose::Reflect(TypeBuilder<Pose>& type) {
  type.Field("Speed", &Pose::Speed).Field("Where", &Pose::Where).Field("Turn", &Pose::Turn);
}

TEST(RecordCodecTest, WritesKeysInDeclarationOrderWithFloatsAlwaysDecimal) {
  Progress p;
  p.Volume = 0.1f;
  p.Items = {Item{true}};
  // 0.1f has to come out as 0.1. Widened to double and printed in full it would read
  // 0.10000000149011612. The enumeration is written as its number and the empty optional as null.
  EXPECT_EQ(Codec<Progress>::Write(p).dump(),
            R"({"Volume":0.1,"Level":1,"Name":"","Tint":0,"Items":[{"isUnlocked":true}],)"
            R"("Extra":null,"Where":[0.0,0.0,0.0]})");
  p.Volume = 1.0f;
  EXPECT_EQ(Codec<Progress>::Write(p)["Volume"].dump(), "1.0");
}

TEST(RecordCodecTest, ReadingLeavesAbsentFieldsAndIgnoresUnknownKeys) {
  Progress p;
  // These values differ from the defaults, 1 and an empty string, so a read that reset absent
  // fields would be noticed.
  p.Level = 9;
  p.Name = "kept";
  ReadContext ctx;
  Codec<Progress>::Read(Json::parse(R"({"Volume":0.5,"Unknown":[1,2],"Tint":"Blue"})"), p, ctx);
  EXPECT_TRUE(ctx.ok()) << ctx.Describe();
  EXPECT_FLOAT_EQ(p.Volume, 0.5f);
  EXPECT_EQ(p.Level, 9);
  EXPECT_EQ(p.Name, "kept");
  EXPECT_EQ(p.Tint, Color::Blue);
}

TEST(RecordCodecTest, KeysMatchExactlyUnlessAskedToIgnoreCase) {
  const Json j = Json::parse(R"({"level":4,"tint":1})");
  Progress exact;
  ReadContext exactCtx;
  Codec<Progress>::Read(j, exact, exactCtx);
  // "level" counts as an unknown key here and is skipped, so the default stays.
  EXPECT_EQ(exact.Level, 1);

  Progress lenient;
  ReadContext lenientCtx;
  lenientCtx.ignoreKeyCase = true;
  Codec<Progress>::Read(j, lenient, lenientCtx);
  EXPECT_EQ(lenient.Level, 4);
  EXPECT_EQ(lenient.Tint, Color::Green);
}

TEST(RecordCodecTest, EnumerationsByNameOrNumber) {
  struct Case {
    const char* json;
    Color expected;
    bool ok;
  };
  // A number is accepted even when no entry has it, as with 3, but a name has to match an entry
  // exactly, including its case. After a refused name the field keeps its default, Red.
  for (const Case& c :
       {Case{R"({"Tint":"Green"})", Color::Green, true}, Case{R"({"Tint":5})", Color::Blue, true},
        Case{R"({"Tint":3})", static_cast<Color>(3), true},
        Case{R"({"Tint":"Purple"})", Color::Red, false},
        Case{R"({"Tint":"green"})", Color::Red, false}}) {
    Progress p;
    ReadContext ctx;
    Codec<Progress>::Read(Json::parse(c.json), p, ctx);
    EXPECT_EQ(p.Tint, c.expected) << c.json;
    EXPECT_EQ(ctx.ok(), c.ok) << c.json;
  }
}

TEST(RecordCodecTest, WrongTypesAreErrorsWithTheirPointer) {
  Progress p;
  ReadContext ctx;
  Codec<Progress>::Read(
      Json::parse(R"({"Level":"three","Items":[{"isUnlocked":1}],"Where":[1,2],"Volume":2})"), p,
      ctx);
  // One read reports all three problems: a bad field does not end the reading of the others. Each
  // pointer leads to the innermost bad value, through the list index where there is one.
  ASSERT_EQ(ctx.errors.size(), 3u);
  EXPECT_EQ(ctx.errors[0].where.to_string(), "/Level");
  EXPECT_EQ(ctx.errors[1].where.to_string(), "/Items/0/isUnlocked");
  EXPECT_EQ(ctx.errors[2].where.to_string(), "/Where");
  EXPECT_EQ(p.Level, 1);            // left at its value
  EXPECT_FLOAT_EQ(p.Volume, 2.0f);  // a whole number is a fine float
}

TEST(RecordCodecTest, IntegersRejectFractionsAndOutOfRangeValues) {
  // The second value is 2 to the power 32, which would become 0 if it were cut to 32 bits. The
  // third would convert to 1, the same as the default, so there it is the check of ok() that tells
  // a refusal from a conversion.
  for (const char* text : {R"({"Level":1.5})", R"({"Level":4294967296})", R"({"Level":true})"}) {
    Progress p;
    ReadContext ctx;
    Codec<Progress>::Read(Json::parse(text), p, ctx);
    EXPECT_FALSE(ctx.ok()) << text;
    EXPECT_EQ(p.Level, 1) << text;
  }
  Progress p;
  ReadContext ctx;
  Codec<Progress>::Read(Json::parse(R"({"Level":2.0})"), p, ctx);
  // 2.0 has no fractional part, so it is accepted although it is written as a decimal.
  EXPECT_EQ(p.Level, 2);
}

// A number beyond the float range would read as infinity and be written back as null, which no
// longer reads: every field made of floats refuses it, and what it accepts reads back the same.
TEST(RecordCodecTest, FloatFieldsRefuseNumbersBeyondTheFloatRange) {
  struct Case {
    // Kept as text so that the parser gets exactly these digits, not a number already rounded by
    // C++.
    std::string number;
    bool ok;
    float speed;  // what Speed reads as
  };
  const float largest = std::numeric_limits<float>::max();
  // The border lies halfway between the largest float and 2 to the power 128, near 3.40282357e38.
  // What is below it rounds down to the largest float and is accepted; what is above would round
  // to infinity. 16777217 is one more than 2 to the power 24, where floats are 2 apart, so it
  // reads as 16777216.
  const std::vector<Case> cases = {
      {"1e39", false, 0.0f},
      {"-1e39", false, 0.0f},
      {"1e300", false, 0.0f},
      {"340282357000000000000000000000000000000", false, 0.0f},  // rounds to infinity
      {"3.4028236e38", false, 0.0f},
      {"3.4028235e38", true, largest},  // how the largest float is written
      {"-3.4028235e38", true, -largest},
      {"340282356000000000000000000000000000000", true, largest},  // still rounds down
      {"1e-50", true, 0.0f},
      {"16777217", true, 16777216.0f},
  };
  // Each form puts the tested number in place of its single # sign, to reach a different component
  // or a different way of writing the field.
  const std::vector<std::string> forms = {
      R"({"Speed": #})",        R"({"Where": [0, #, 0]})",   R"({"Where": {"z": #}})",
      R"({"Turn": [0, #, 0]})", R"({"Turn": [0, 0, #, 1]})", R"({"Turn": {"x": #}})",
  };
  for (const Case& c : cases) {
    for (const std::string& form : forms) {
      std::string text = form;
      text.replace(text.find('#'), 1, c.number);
      SCOPED_TRACE(text);
      Pose pose;
      ReadContext ctx;
      Codec<Pose>::Read(Json::parse(text), pose, ctx);
      ASSERT_EQ(ctx.ok(), c.ok) << ctx.Describe();
      if (!c.ok) {
        EXPECT_THAT(ctx.Describe(), ::testing::HasSubstr("is out of range"));
        EXPECT_EQ(pose, Pose{}) << "a refused number changes nothing";
        continue;
      }
      // c.speed is the expected value of Speed alone; the other forms are checked by the round
      // trip below.
      if (form.starts_with(R"({"Speed")")) {
        EXPECT_EQ(pose.Speed, c.speed);
      }
      const std::string written = Codec<Pose>::Write(pose).dump();
      EXPECT_EQ(written.find("null"), std::string::npos) << written;
      Pose again;
      ReadContext againCtx;
      Codec<Pose>::Read(Json::parse(written), again, againCtx);
      EXPECT_TRUE(againCtx.ok()) << againCtx.Describe();
      EXPECT_EQ(again.Speed, pose.Speed);
      EXPECT_EQ(again.Where, pose.Where);
    }
  }
}

TEST(RecordCodecTest, ReferencesOutsideAScenesAreRefused) {
  ReadContext ctx;
  Ref<GameObject> target;
  // This context was given no scene in which to look up "door", so the reference must end as one
  // recorded error.
  Codec<Ref<GameObject>>::Read(Json::parse(R"({"$ref":"door"})"), target, ctx);
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_THAT(ctx.errors[0].message, ::testing::HasSubstr("inside a scene or prefab"));
}

}  // namespace
}  // namespace Platform::Testing
