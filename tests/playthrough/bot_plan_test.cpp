// Reading the bot's plan files: the shipped plans read, and broken ones say what is wrong.

#include "bot/bot_plan.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace Bot {
namespace {

// Feeds plan text to ParseBotPlan and plan files to LoadBotPlan, and checks the result, which
// holds either a plan or one error text. Good plans are inspected step by step, down to the
// defaults of keys left out and the wording of Describe; bad ones come from a table whose rows
// each become a test. FillInLevel runs on a plan already parsed and changes it in place. Every
// test asserts ok() before it touches the plan or the error, since only one of them is there to
// read.
TEST(BotPlanTest, ReadsEveryKindOfStep) {
  const auto plan = ParseBotPlan(R"({"name": "all", "steps": [
      {"waitScene": "GamePlay"}, {"tap": "StartButton", "timeout": 5}, {"wait": 0.5},
      {"waitFor": "LevelComplete"}, {"walk": [[1, 2], "Till", [3, 0.5, 4]], "within": 0.3,
      "sprint": true}, {"walk": [4, 5]}, {"lookAt": "Till"}, {"press": "Interact"},
      {"hold": "Jump", "seconds": 0.25}, {"answer": "DialogueOkButton"},
      {"dial": "DialLockPanel"}, {"keypad": "KeypadPanel", "code": "CodeText"},
      {"waitAway": "Guard", "beyond": 7.5}, {"waitAway": "Dog"}]})",
                                 "all.json");
  ASSERT_TRUE(plan.ok()) << plan.error();
  // Fatal, because the checks below index steps up to 13; a shorter list would be read past its
  // end.
  ASSERT_EQ(plan->steps.size(), 14u);
  EXPECT_EQ(plan->name, "all");
  EXPECT_EQ(plan->steps[1].kind, StepKind::Tap);
  EXPECT_EQ(plan->steps[1].timeout, 5.0);
  EXPECT_EQ(plan->steps[2].seconds, 0.5);
  const BotStep& walk = plan->steps[4];
  ASSERT_EQ(walk.path.size(), 3u);
  // Two numbers are x and z: [1, 2] lands in the point as (1, 0, 2). The height of 0 is only a
  // filler, so hasHeight is what tells it from a height given as 0.
  EXPECT_EQ(walk.path[0].point, glm::vec3(1, 0, 2));
  EXPECT_FALSE(walk.path[0].hasHeight);
  EXPECT_EQ(walk.path[1].object, "Till");
  EXPECT_EQ(walk.path[2].point, glm::vec3(3, 0.5f, 4));
  EXPECT_TRUE(walk.path[2].hasHeight);
  EXPECT_FLOAT_EQ(walk.within, 0.3f);
  EXPECT_TRUE(walk.sprint);
  // Sprint turns "walk" into "run", and a height is printed only for a place that gave one.
  // Failure messages quote this text, so a change of wording reaches the tests that compare them.
  EXPECT_EQ(walk.Describe(), "run to (1, 2), Till, (3, 0.5, 4)");
  // A lone [x, z] is one point, not a list of two places.
  ASSERT_EQ(plan->steps[5].path.size(), 1u);
  EXPECT_EQ(plan->steps[5].path[0].point, glm::vec3(4, 0, 5));
  EXPECT_EQ(plan->steps[8].Describe(), "hold Jump for 0.25 s");
  EXPECT_EQ(plan->steps[0].timeout, 30.0);  // the default
  EXPECT_EQ(plan->steps[9].kind, StepKind::Answer);
  EXPECT_EQ(plan->steps[9].name, "DialogueOkButton");
  EXPECT_EQ(plan->steps[10].kind, StepKind::Dial);
  EXPECT_EQ(plan->steps[10].Describe(), "solve the dial lock DialLockPanel");
  const BotStep& keypad = plan->steps[11];
  EXPECT_EQ(keypad.kind, StepKind::Keypad);
  EXPECT_EQ(keypad.name, "KeypadPanel");
  EXPECT_EQ(keypad.code, "CodeText");
  EXPECT_EQ(keypad.Describe(), "type the code of CodeText into KeypadPanel");
  const BotStep& away = plan->steps[12];
  EXPECT_EQ(away.kind, StepKind::WaitAway);
  EXPECT_EQ(away.name, "Guard");
  EXPECT_FLOAT_EQ(away.beyond, 7.5f);
  EXPECT_EQ(away.Describe(), "wait until Guard walks away beyond 7.5 m");
  EXPECT_FLOAT_EQ(plan->steps[13].beyond, 6.0f);  // the default
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits only.
struct BrokenPlan {
  const char* name;
  const char* text;
  const char* error;  // the whole message: where, then why
};

class BrokenPlanTest : public testing::TestWithParam<BrokenPlan> {};

// Compares the whole message, so both wording and position are fixed. Lines, columns and step
// numbers count from 1: in {"steps": [{"tap"... the step's brace is the 12th character, hence
// 1:12. A fault in the plan's own keys points at the value (1:11 for an empty steps list) or, with
// steps absent, at the plan's start, 1:1. Text that is not JSON gets the JSON parser's own
// position and no step number.
TEST_P(BrokenPlanTest, SaysWhereAndWhy) {
  const auto plan = ParseBotPlan(GetParam().text, "p.json");
  ASSERT_FALSE(plan.ok());
  EXPECT_EQ(plan.error(), GetParam().error);
}

// Plans are written by hand over several lines: the place is the line and column of the step.
const BrokenPlan kBrokenPlans[] = {
    {"NotJson", "{\"steps\": [\n  {\"wait\": 1},\n  {\"tap\" \"A\"}]}",
     "p.json:3:12: syntax error while parsing object separator - unexpected string literal; "
     "expected ':'"},
    {"NotAnObject", "[]", "p.json:1:1: a plan is an object with \"steps\""},
    {"NoSteps", "{\"name\": \"x\"}", "p.json:1:1: \"steps\" is a list of at least one step"},
    {"EmptySteps", "{\"steps\": []}", "p.json:1:11: \"steps\" is a list of at least one step"},
    {"NameNotText", "{\"name\": 3, \"steps\": [{\"wait\": 1}]}", "p.json:1:10: \"name\" is a text"},
    {"UnknownAction", "{\"steps\": [\n  {\"wait\": 1},\n  {\"jump\": 2}]}",
     "p.json:3:3: step 2: unknown key 'jump'"},
    {"TwoActions", "{\"steps\": [{\"tap\": \"A\", \"press\": \"B\"}]}",
     "p.json:1:12: step 1: has two actions, 'tap' and 'press'"},
    {"NoAction", "{\"steps\": [{\"timeout\": 3}]}",
     "p.json:1:12: step 1: has no action (tap, waitScene, wait, waitFor, walk, lookAt, press, "
     "hold, holdOn, answer, dial, keypad, waitAway, getIn, drive, getOut)"},
    {"StepNotObject", "{\"steps\": [\"tap\"]}",
     "p.json:1:12: step 1: a step is an object with one action"},
    {"EmptyName", "{\"steps\": [{\"tap\": \"\"}]}", "p.json:1:12: step 1: 'tap' expects a name"},
    {"NegativeWait", "{\"steps\": [{\"wait\": -1}]}",
     "p.json:1:12: step 1: 'wait' expects seconds, a number not below 0"},
    {"HoldWithoutSeconds", "{\"steps\": [{\"hold\": \"Jump\"}]}",
     "p.json:1:12: step 1: 'hold' needs 'seconds', a positive number"},
    {"HoldOnWithoutSeconds", "{\"steps\": [{\"holdOn\": \"GreenButton\", \"seconds\": 0}]}",
     "p.json:1:12: step 1: 'holdOn' needs 'seconds', a positive number"},
    {"SecondsOnATap", "{\"steps\": [{\"tap\": \"A\", \"seconds\": 1}]}",
     "p.json:1:12: step 1: 'seconds' belongs to a hold"},
    {"ShortPlace", "{\"steps\": [{\"walk\": [[1, 2], [3]]}]}",
     "p.json:1:12: step 1: 'walk' a place is an object name, [x, z] or [x, y, z]"},
    {"EmptyWalk", "{\"steps\": [{\"walk\": []}]}",
     "p.json:1:12: step 1: 'walk' expects a place or a list of places"},
    {"PlaceNotNumbers", "{\"steps\": [{\"lookAt\": [\"a\", 1]}]}",
     "p.json:1:12: step 1: 'lookAt' a place's coordinates are numbers"},
    {"WithinOffAWalk", "{\"steps\": [{\"tap\": \"A\", \"within\": 1}]}",
     "p.json:1:12: step 1: 'within' belongs to a walk or a drive"},
    {"SprintOnADrive", "{\"steps\": [{\"drive\": \"A\", \"sprint\": true}]}",
     "p.json:1:12: step 1: 'sprint' belongs to a walk"},
    {"EmptyDrive", "{\"steps\": [{\"drive\": []}]}",
     "p.json:1:12: step 1: 'drive' expects a place or a list of places"},
    {"GetInWithoutButton", "{\"steps\": [{\"getIn\": 3}]}",
     "p.json:1:12: step 1: 'getIn' expects a name"},
    {"SprintNotBool", "{\"steps\": [{\"walk\": \"A\", \"sprint\": 1}]}",
     "p.json:1:12: step 1: 'sprint' is true or false"},
    {"ZeroTimeout", "{\"steps\": [{\"walk\": \"A\", \"timeout\": 0}]}",
     "p.json:1:12: step 1: 'timeout' is a positive number of seconds"},
    {"NumberTooLargeForADouble", "{\"steps\": [{\"wait\": 1e400}]}",
     "p.json:1:21: number overflow parsing '1e400'"},
    {"CoordinateBeyondAFloat", "{\"steps\": [{\"walk\": [1, -1e39]}]}",
     "p.json:1:12: step 1: 'walk' a place's coordinate -1e+39 is out of range"},
    {"KeypadWithoutCode", "{\"steps\": [{\"keypad\": \"KeypadPanel\"}]}",
     "p.json:1:12: step 1: 'keypad' needs 'code', the name of the object whose text shows the "
     "code"},
    {"CodeOnADial", "{\"steps\": [{\"dial\": \"DialLockPanel\", \"code\": \"A\"}]}",
     "p.json:1:12: step 1: 'code' belongs to a keypad"},
    {"EmptyDialName", "{\"steps\": [{\"dial\": \"\"}]}",
     "p.json:1:12: step 1: 'dial' expects a name"},
    {"BeyondOffAWaitAway", "{\"steps\": [{\"walk\": \"A\", \"beyond\": 3}]}",
     "p.json:1:12: step 1: 'beyond' belongs to a waitAway"},
    {"NegativeBeyond", "{\"steps\": [{\"waitAway\": \"Guard\", \"beyond\": -1}]}",
     "p.json:1:12: step 1: 'beyond' is a positive distance"},
    {"EmptyWaitAwayName", "{\"steps\": [{\"waitAway\": \"\"}]}",
     "p.json:1:12: step 1: 'waitAway' expects a name"},
    {"WithinBeyondAFloat", "{\"steps\": [{\"walk\": \"A\", \"within\": 1e39}]}",
     "p.json:1:12: step 1: 'within' is a positive distance"},
};

// A new row in the table is a new test with no further wiring. The lambda names each test after
// its row; without it they would be numbered, and a failure would not say which plan broke.
INSTANTIATE_TEST_SUITE_P(BotPlanTest, BrokenPlanTest, testing::ValuesIn(kBrokenPlans),
                         [](const testing::TestParamInfo<BrokenPlan>& info) {
                           return std::string(info.param.name);
                         });

// This plan has no "name", which is allowed.
TEST(BotPlanTest, ReadsTheDrivingSteps) {
  const auto plan = ParseBotPlan(R"({"steps": [{"getIn": "SitInCarButton"},
      {"drive": [[5, -6], "Destination"]}, {"drive": [1, 2], "within": 1.5},
      {"getOut": "GetOutButton"}]})",
                                 "p.json");
  ASSERT_TRUE(plan.ok()) << plan.error();
  ASSERT_EQ(plan->steps.size(), 4u);
  EXPECT_EQ(plan->steps[0].kind, StepKind::GetIn);
  EXPECT_EQ(plan->steps[0].Describe(), "get in with SitInCarButton");
  const BotStep& drive = plan->steps[1];
  EXPECT_EQ(drive.kind, StepKind::Drive);
  ASSERT_EQ(drive.path.size(), 2u);
  EXPECT_EQ(drive.path[0].point, glm::vec3(5, 0, -6));
  EXPECT_EQ(drive.path[1].object, "Destination");
  EXPECT_FLOAT_EQ(drive.within, BotStep::kDriveWithin);  // a car stops less precisely
  EXPECT_EQ(drive.Describe(), "drive to (5, -6), Destination");
  // An explicit "within" replaces the drive's wider default.
  EXPECT_FLOAT_EQ(plan->steps[2].within, 1.5f);
  EXPECT_EQ(plan->steps[3].kind, StepKind::GetOut);
  EXPECT_EQ(plan->steps[3].name, "GetOutButton");
}

// The placeholder is an ordinary name to the parser and is replaced afterwards, each time it
// occurs in a name: with 12, "Level{level}/{level}" becomes "Level12/12". The wait step has no
// name to fill in and just goes along.
TEST(BotPlanTest, FillsInTheLevelNumber) {
  auto plan = ParseBotPlan(R"({"steps": [{"tap": "{level}"}, {"waitFor": "Level{level}/{level}"},
                                         {"wait": 1}]})",
                           "p.json");
  ASSERT_TRUE(plan.ok()) << plan.error();
  FillInLevel(*plan, 12);
  EXPECT_EQ(plan->steps[0].name, "12");
  EXPECT_EQ(plan->steps[1].name, "Level12/12");
}

// Autoplay runs the menus' plan and one plan per level; a level's plan must leave the level
// through Next (the last level through the game-complete panel's Menu), or autoplay would wait
// there for ever.
class ShippedPlanTest : public testing::TestWithParam<std::string> {};

// The parameter is the file's name without its extension. The menus' plan only has to parse, as it
// has no level to leave.
TEST_P(ShippedPlanTest, Reads) {
  const auto plan =
      LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans" / (GetParam() + ".json"));
  ASSERT_TRUE(plan.ok()) << plan.error();
  if (GetParam() == "Menus") return;
  // back() needs a step to exist; a plan that read has one, since an empty list is an error.
  const BotStep& last = plan->steps.back();
  EXPECT_EQ(last.kind, StepKind::Tap);
  // Level10 is tied to the last level here: if a level is added after it, this condition has to
  // move along.
  EXPECT_EQ(last.name, GetParam() == "Level10" ? "MenuButton" : "NextButton");
}

// The list is kept by hand, so a new plan file goes unchecked until its name is added here.
INSTANTIATE_TEST_SUITE_P(BotPlanTest, ShippedPlanTest,
                         testing::Values("Menus", "Level1", "Level2", "Level3", "Level4", "Level5",
                                         "Level6", "Level7", "Level8", "Level9", "Level10"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

// The plan is valid JSON of 24 bytes followed by 1048576 spaces, which JSON allows after the
// value. Size is thus the only reason left to refuse it.
TEST(BotPlanTest, APlanFileAboveOneMebibyteIsNotRead) {
  // The process id keeps test processes running at the same time from sharing the file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("bot_plan_test_" + std::to_string(::getpid()) + ".json");
  {
    // The inner block closes the stream, which writes out its buffer, before the file is loaded.
    // Left open, the file could still be short of its last bytes.
    std::ofstream out(file, std::ios::binary);
    out << R"({"steps": [{"wait": 1}]})" << std::string(1 << 20, ' ');
  }
  const auto plan = LoadBotPlan(file);
  // Removed before the assertions, because a failed ASSERT returns at once and would leave the
  // file behind.
  std::filesystem::remove(file);
  ASSERT_FALSE(plan.ok());
  EXPECT_NE(plan.error().find("is larger than 1048576 bytes"), std::string::npos) << plan.error();
}

TEST(BotPlanTest, AMissingPlanSaysSo) {
  const auto missing =
      LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans" / "Level99.json");
  ASSERT_FALSE(missing.ok());
  // Searches for the end of the path only, as the folder in front of it depends on where the
  // assets lie.
  EXPECT_NE(missing.error().find("Level99.json: can't be read"), std::string::npos);
}

}  // namespace
}  // namespace Bot
