// Reading the bot's plan files: the shipped plans read, and broken ones say what is wrong.

#include "bot/bot_plan.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace Bot {
namespace {

TEST(BotPlanTest, ReadsEveryKindOfStep) {
  const auto plan = ParseBotPlan(R"({"name": "all", "steps": [
      {"waitScene": "GamePlay"}, {"tap": "StartButton", "timeout": 5}, {"wait": 0.5},
      {"waitFor": "LevelComplete"}, {"walk": [[1, 2], "Till", [3, 0.5, 4]], "within": 0.3,
      "sprint": true}, {"walk": [4, 5]}, {"lookAt": "Till"}, {"press": "Interact"},
      {"hold": "Jump", "seconds": 0.25}]})",
                                 "all.json");
  ASSERT_TRUE(plan.ok()) << plan.error();
  ASSERT_EQ(plan->steps.size(), 9u);
  EXPECT_EQ(plan->name, "all");
  EXPECT_EQ(plan->steps[1].kind, StepKind::Tap);
  EXPECT_EQ(plan->steps[1].timeout, 5.0);
  EXPECT_EQ(plan->steps[2].seconds, 0.5);
  const BotStep& walk = plan->steps[4];
  ASSERT_EQ(walk.path.size(), 3u);
  EXPECT_EQ(walk.path[0].point, glm::vec3(1, 0, 2));
  EXPECT_FALSE(walk.path[0].hasHeight);
  EXPECT_EQ(walk.path[1].object, "Till");
  EXPECT_EQ(walk.path[2].point, glm::vec3(3, 0.5f, 4));
  EXPECT_TRUE(walk.path[2].hasHeight);
  EXPECT_FLOAT_EQ(walk.within, 0.3f);
  EXPECT_TRUE(walk.sprint);
  EXPECT_EQ(walk.Describe(), "run to (1, 2), Till, (3, 0.5, 4)");
  // A lone [x, z] is one point, not a list of two places.
  ASSERT_EQ(plan->steps[5].path.size(), 1u);
  EXPECT_EQ(plan->steps[5].path[0].point, glm::vec3(4, 0, 5));
  EXPECT_EQ(plan->steps[8].Describe(), "hold Jump for 0.25 s");
  EXPECT_EQ(plan->steps[0].timeout, 30.0);  // the default
}

TEST(BotPlanTest, BrokenPlansSayWhereAndWhy) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"steps": [)", "p.json: not valid JSON: "},
      {R"([])", "p.json: a plan is an object with \"steps\""},
      {R"({"steps": []})", "p.json: \"steps\" is a list of at least one step"},
      {R"({"steps": [{"wait": 1}, {"jump": 2}]})", "p.json: step 2: unknown key 'jump'"},
      {R"({"steps": [{"tap": "A", "press": "B"}]})",
       "p.json: step 1: has two actions, 'tap' and 'press'"},
      {R"({"steps": [{"timeout": 3}]})", "p.json: step 1: has no action"},
      {R"({"steps": [{"tap": ""}]})", "p.json: step 1: 'tap' expects a name"},
      {R"({"steps": [{"wait": -1}]})", "p.json: step 1: 'wait' expects seconds"},
      {R"({"steps": [{"hold": "Jump"}]})", "p.json: step 1: 'hold' needs 'seconds'"},
      {R"({"steps": [{"walk": [[1, 2], [3]]}]})",
       "p.json: step 1: 'walk' a place is an object name, [x, z] or [x, y, z]"},
      {R"({"steps": [{"walk": []}]})", "p.json: step 1: 'walk' expects a place or a list"},
      {R"({"steps": [{"lookAt": ["a", 1]}]})",
       "p.json: step 1: 'lookAt' a place's coordinates are numbers"},
      {R"({"steps": [{"tap": "A", "within": 1}]})", "p.json: step 1: 'within' belongs to a walk"},
      {R"({"steps": [{"walk": "A", "timeout": 0}]})",
       "p.json: step 1: 'timeout' is a positive number"},
  };
  for (const Case& c : cases) {
    const auto plan = ParseBotPlan(c.text, "p.json");
    ASSERT_FALSE(plan.ok()) << c.text;
    EXPECT_EQ(plan.error().rfind(c.error, 0), 0u) << c.text << "\n  gave: " << plan.error();
  }
}

TEST(BotPlanTest, FillsInTheLevelNumber) {
  auto plan = ParseBotPlan(R"({"steps": [{"tap": "{level}"}, {"waitFor": "Level{level}/{level}"},
                                         {"wait": 1}]})",
                           "p.json");
  ASSERT_TRUE(plan.ok()) << plan.error();
  FillInLevel(*plan, 12);
  EXPECT_EQ(plan->steps[0].name, "12");
  EXPECT_EQ(plan->steps[1].name, "Level12/12");
}

TEST(BotPlanTest, TheShippedPlansRead) {
  const std::filesystem::path folder = std::filesystem::path(THIEF_ASSETS_DIR) / "Plans";
  int plans = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const auto plan = LoadBotPlan(entry.path());
    EXPECT_TRUE(plan.ok()) << plan.error();
    ++plans;
  }
  EXPECT_EQ(plans, 11);  // the menus and ten levels
  const auto missing = LoadBotPlan(folder / "Level99.json");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("Level99.json: can't be read"), std::string::npos);
}

}  // namespace
}  // namespace Bot
