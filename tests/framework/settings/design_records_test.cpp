// The level designer's records: read from scene data with their references, and their
// accessors.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/settings/generic_enums.h"
#include "framework/settings/level_data.h"
#include "framework/settings/player_attributes.h"
#include "framework/settings/sandbox_data.h"
#include "framework/settings/settings_enums.h"
#include "framework/settings/ui_records.h"
#include "platform/reflect/codec.h"
#include "settings_fixture.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using namespace Controllers;
using Generic::CurrencyTypes;
using Generic::ItemPurchaseTypes;
using ::Platform::GameObject;
using ::Platform::Json;

// Resolves {"$ref": id} to objects by name once everything is read, as the scene loader does.
class ObjectsByName : public ::Platform::ReferenceResolver {
 public:
  explicit ObjectsByName(::Platform::Engine& engine) : engine_(engine) {}
  // Keeps the id and its assignment without looking anything up, so no object is searched for
  // while a record is still being filled.
  void Defer(std::string id, std::function<void(GameObject*)> assign) override {
    pending_.emplace_back(std::move(id), std::move(assign));
  }
  // Runs the kept assignments in the order they were deferred, handing each one whatever the
  // engine finds under its id. Clearing the list afterwards means a second call does not assign
  // again.
  void ResolveAll() {
    for (auto& [id, assign] : pending_) assign(engine_.Find(id));
    pending_.clear();
  }

 private:
  ::Platform::Engine& engine_;
  std::vector<std::pair<std::string, std::function<void(GameObject*)>>> pending_;
};

// Reads one record from JSON text in two passes: Codec fills the plain values and defers the
// references, then ResolveAll fills the references in. A test must create the objects its text
// refers to before calling this, as the lookup is done before the record is returned.
template <class T>
T ReadRecord(::Platform::Engine& engine, const char* text) {
  ObjectsByName objects(engine);
  ::Platform::ReadContext context;
  // The context holds a plain pointer to a local resolver, so neither may be used after this
  // function returns.
  context.references = &objects;
  T record;
  ::Platform::Codec<T>::Read(Json::parse(text), record, context);
  // EXPECT and not ASSERT: a fatal assertion needs a function returning void. After a failed read
  // the test therefore carries on with a partly filled record, and the description printed here
  // explains the failures that follow.
  EXPECT_TRUE(context.ok()) << context.Describe();
  // Must come before the return: an assignment receives nothing but the found object, so it writes
  // to the place in the record that was noted during reading.
  objects.ResolveAll();
  return record;
}

// GoogleTest builds a new fixture for each test, so the engine starts afresh each time and objects
// made by one test cannot be found by another.
class DesignRecordsTest : public SettingsTest {
 protected:
  DesignRecordsTest() { StartEngine(THIEF_ASSETS_DIR); }
};

TEST_F(DesignRecordsTest, LevelIsReadWithItsObjectsObjectivesAndRewards) {
  // The names given here are the ids used in the text below; a "$ref" is resolved by comparing
  // names, so the two have to be changed together.
  GameObject& level = engine().CreateObject("level1");
  GameObject& spawn = engine().CreateObject("spawn");
  GameObject& garage = engine().CreateObject("garage");
  GameObject& arrow = engine().CreateObject("arrow");
  // Inside the raw string the \n of LevelBrief stays a backslash and an n, which the JSON parser
  // turns into a line break. That is why the check below compares with an ordinary C++ "\n".
  const LevelData data = ReadRecord<LevelData>(engine(), R"({
    "LevelName": "The Garage Job",
    "LevelObject": {"$ref": "level1"},
    "LevelBrief": "Get in.\nTake the keys.",
    "PrimaryPlayer": {"PlayerIndex": 1, "SpawnPoint": {"$ref": "spawn"}},
    "Objectives": [
      {"Instruction": "Open the garage", "ObjectiveMarker": null, "Target": {"$ref": "garage"},
       "OnObjectiveComplete": [{"target": {"$ref": "arrow"}, "component": "GameObject",
                                "operation": "SetActive", "argument": false}]}
    ],
    "EnableTimer": true, "Minutes": 2, "Seconds": 30,
    "EnableRewards": true,
    "LevelRewards": [{"RewardType": "Gems",
                      "RewardConditions": [{"MinMaxTime": [50, 100], "RewardAmount": 300}]}],
    "isCutSceneObjective": true,
    "ArrowGameObject": [{"$ref": "arrow"}],
    "NewLevelTarget": [{"$ref": "spawn"}]
  })");
  EXPECT_EQ(data.GetLevelName(), "The Garage Job");
  EXPECT_EQ(data.LevelObject.Get(), &level);
  EXPECT_EQ(data.LevelBrief, "Get in.\nTake the keys.");
  EXPECT_EQ(data.PrimaryPlayer.PlayerIndex, 1);
  // The text refers to a game object, but this field holds a transform, so the reader has to take
  // the transform of the object it found. NewLevelTarget works the same way, while LevelObject and
  // ArrowGameObject keep the object itself.
  EXPECT_EQ(data.PrimaryPlayer.SpawnPoint.Get(), &spawn.transform());
  EXPECT_TRUE(data.IsTimerEnabled());
  EXPECT_EQ(data.Minutes, 2);
  EXPECT_EQ(data.Seconds, 30);
  EXPECT_EQ(data.RevivalSeconds, 1);  // not in the data: its default
  EXPECT_TRUE(data.IsRewardsEnabled());
  EXPECT_TRUE(data.IsCutScene());
  // Neither this flag nor the one for secondary players is set in the text, so both have to come
  // out false.
  EXPECT_FALSE(data.isPlayerActiveFunc());
  EXPECT_FALSE(data.IsSecondaryPlayersEnabled());
  ASSERT_EQ(data.LevelRewards.size(), 1u);
  EXPECT_EQ(data.LevelRewards[0].RewardType, CurrencyTypes::Gems);
  ASSERT_EQ(data.LevelRewards[0].RewardConditions.size(), 1u);
  // A two-element array fills the vector in order: [50, 100] gives x = 50 and y = 100.
  EXPECT_FLOAT_EQ(data.LevelRewards[0].RewardConditions[0].MinMaxTime.x, 50.0f);
  EXPECT_FLOAT_EQ(data.LevelRewards[0].RewardConditions[0].MinMaxTime.y, 100.0f);
  EXPECT_EQ(data.LevelRewards[0].RewardConditions[0].RewardAmount, 300);
  ASSERT_EQ(data.ArrowGameObject.size(), 1u);
  EXPECT_EQ(data.ArrowGameObject[0].Get(), &arrow);
  ASSERT_EQ(data.NewLevelTarget.size(), 1u);
  EXPECT_EQ(data.NewLevelTarget[0].Get(), &spawn.transform());

  ASSERT_EQ(data.Objectives.size(), 1u);
  const ObjectivesInfo& objective = data.Objectives[0];
  EXPECT_EQ(objective.Instruction, "Open the garage");
  EXPECT_EQ(objective.Target.Get(), &garage);
  // The result is true when there is no marker: the text gives null for ObjectiveMarker, and the
  // answer is yes.
  EXPECT_TRUE(objective.ShowMarkerInfo());
  ObjectivesInfo running = objective;  // the designer's calls travel with a copy
  // The stored call is SetActive with the argument false on "arrow". Seeing the arrow switched off
  // shows that the target inside the event was resolved too, and that the copy took the resolved
  // target along.
  running.OnObjectiveComplete.Invoke();
  EXPECT_FALSE(arrow.activeSelf());
}

// Copying an objective carries over the calls stored with the event but drops listeners added in
// code. Otherwise a listener of one objective would also be run by each copy of it.
TEST_F(DesignRecordsTest, ObjectiveCopyKeepsDesignersCallsButNotRuntimeListeners) {
  ObjectivesInfo original;
  original.Instruction = "Crack the safe";
  original.ObjectiveMarker = ::Platform::Ref<GameObject>(&engine().CreateObject("marker"));
  // Two blank calls are enough here, since the event is never invoked and just their number is
  // compared.
  original.OnObjectiveComplete.persistentCalls.resize(2);
  int heard = 0;
  original.OnObjectiveComplete.AddListener([&heard] { ++heard; });

  ObjectivesInfo copy(original);
  EXPECT_EQ(copy.Instruction, "Crack the safe");
  EXPECT_FALSE(copy.ShowMarkerInfo());
  EXPECT_EQ(copy.OnObjectiveComplete.GetPersistentEventCount(), 2u);
  EXPECT_EQ(copy.OnObjectiveComplete.ListenerCount(), 0u);

  ObjectivesInfo assigned;
  // Assignment is checked apart from copy construction because they are separate operations that
  // must follow the same rule. The source keeps its own listener, so its count stays at 1.
  assigned = original;
  EXPECT_EQ(assigned.OnObjectiveComplete.GetPersistentEventCount(), 2u);
  EXPECT_EQ(original.OnObjectiveComplete.ListenerCount(), 1u);

  // The marker is destroyed through the original, yet the copy's answer changes from false to
  // true: both refer to the same object, and the copy does not keep it alive.
  engine().Destroy(*original.ObjectiveMarker);
  EXPECT_TRUE(copy.ShowMarkerInfo());  // a destroyed marker reads as none
}

TEST_F(DesignRecordsTest, SandboxDataDefaultsAndReading) {
  // Checked on a fresh record first, so that the same 4.0 after reading shows that a key absent
  // from the text leaves the default untouched.
  EXPECT_FLOAT_EQ(SandboxData{}.GameplayMinutes, 4.0f);
  GameObject& task = engine().CreateObject("stealTv");
  const SandboxData data = ReadRecord<SandboxData>(engine(), R"({
    "TaskSequence": "Random",
    "TaskData": [{"TaskObject": {"$ref": "stealTv"}, "TaskBrief": "Steal the TV"}],
    "GameTime": "21:30",
    "hours": 21.5
  })");
  // Enumerations are read by member name, so renaming a member would stop existing data from being
  // read.
  EXPECT_EQ(data.TaskSequence, Sequences::Random);
  ASSERT_EQ(data.TaskData.size(), 1u);
  EXPECT_EQ(data.TaskData[0].TaskObject.Get(), &task);
  EXPECT_EQ(data.TaskData[0].TaskBrief, "Steal the TV");
  EXPECT_FLOAT_EQ(data.GameplayMinutes, 4.0f);
  EXPECT_EQ(data.GameTime, "21:30");
  // 21:30 and 21.5 describe the same time of day, but the text gives each under its own key, one
  // as words and one as a number.
  EXPECT_DOUBLE_EQ(data.hours, 21.5);
}

// Each purchase type is checked against the three unlock questions at once. VirtualOrCurrencyItem
// is the one type that answers yes to two of them, so the answers must not be treated as
// exclusive.
TEST_F(DesignRecordsTest, PlayerUnlockKindsFollowThePurchaseType) {
  struct Case {
    ItemPurchaseTypes type;
    bool level, virtualItem, currency;
  };
  for (const Case& c : {Case{ItemPurchaseTypes::None, false, false, false},
                        Case{ItemPurchaseTypes::LevelBased, true, false, false},
                        Case{ItemPurchaseTypes::VirtualItem, false, true, false},
                        Case{ItemPurchaseTypes::CurrencyItem, false, false, true},
                        Case{ItemPurchaseTypes::VirtualOrCurrencyItem, false, true, true}}) {
    // Adds the name of the purchase type to a failure message, as the checks below share the same
    // lines for the five cases.
    SCOPED_TRACE(::Platform::EnumName(c.type));
    PlayerAttributes player;
    player.PurchaseType = c.type;
    EXPECT_EQ(player.LevelBasedUnlock(), c.level);
    EXPECT_EQ(player.VirtualItemBasedUnlock(), c.virtualItem);
    EXPECT_EQ(player.CurrencyBasedUnlock(), c.currency);
  }
  const PlayerAttributes read =
      ReadRecord<PlayerAttributes>(engine(), R"({"PlayerName": "Shade", "Attributes": [80, 45, 60],
                    "PurchaseType": "VirtualItem", "VirtualItemPrice": 1500})");
  EXPECT_EQ(read.GetPlayerName(), "Shade");
  // ElementsAre compares both length and order, so a missing, extra or swapped attribute fails.
  EXPECT_THAT(read.Attributes, ::testing::ElementsAre(80, 45, 60));
  EXPECT_EQ(read.VirtualItemPrice, 1500);
}

// The name is worked out from PlayerObject at the time of the call and not stored, which is why it
// follows the object through being unset, set and destroyed.
TEST_F(DesignRecordsTest, GameplayPlayerIsNamedAfterItsObject) {
  PlayerAttributesGameplay player;
  EXPECT_EQ(player.GetPlayerName(), "No Player Assigned !");
  GameObject& thief = engine().CreateObject("Thief");
  player.PlayerObject = ::Platform::Ref<GameObject>(&thief);
  EXPECT_EQ(player.GetPlayerName(), "Thief");
  // PlayerObject is still set after this, but a reference to a destroyed object counts as empty,
  // so the placeholder text returns.
  engine().Destroy(thief);
  EXPECT_EQ(player.GetPlayerName(), "No Player Assigned !");
}

TEST_F(DesignRecordsTest, InterfaceBundlesReadTheirObjects) {
  GameObject& pause = engine().CreateObject("pausePanel");
  GameObject& reward1 = engine().CreateObject("reward1");
  GameObject& reward2 = engine().CreateObject("reward2");
  const GamePlayUI ui = ReadRecord<GamePlayUI>(engine(), R"({"PauseScreen": {"$ref": "pausePanel"},
                    "RewardsText": [{"$ref": "reward1"}, {"$ref": "reward2"}]})");
  EXPECT_EQ(ui.PauseScreen.Get(), &pause);
  ASSERT_EQ(ui.RewardsText.size(), 2u);
  EXPECT_EQ(ui.RewardsText[0].Get(), &reward1);
  EXPECT_EQ(ui.RewardsText[1].Get(), &reward2);
  // GameTimer has no key in the text, so its reference stays empty and reads as false.
  EXPECT_FALSE(ui.GameTimer);

  GameObject& levels = engine().CreateObject("levelsButton");
  const MainMenu_UI menu =
      ReadRecord<MainMenu_UI>(engine(), R"({"LevelsButton": {"$ref": "levelsButton"}})");
  EXPECT_EQ(menu.LevelsButton.Get(), &levels);

  GameObject& bar = engine().CreateObject("bar");
  // The key has the same spelling as the field, "Atrribute" included; correcting one without the
  // other and the data would break the reading.
  const Selection_UI selection =
      ReadRecord<Selection_UI>(engine(), R"({"AtrributeFillBars": [{"$ref": "bar"}]})");
  ASSERT_EQ(selection.AtrributeFillBars.size(), 1u);
  EXPECT_EQ(selection.AtrributeFillBars[0].Get(), &bar);
}

// Uses plain TEST without a fixture, as enum names and numbers can be checked without an engine.
TEST(FrameworkEnumsTest, MembersAreNamedAndNumberedAsStored) {
  using namespace Generic;
  using Settings::BuildLocations;
  using Settings::BuildTypes;
  using Settings::CampaignType;
  using Settings::Stage;
  // A few members of each, read by name and written by number as the data files do.
  EXPECT_EQ(::Platform::EnumFromName<Scenes>("GamePlay"), Scenes::GamePlay);
  // Stored numbers depend on these values. A member inserted ahead of GamePlay that moved it from
  // 5 to 6 would change the meaning of data already written.
  EXPECT_EQ(static_cast<int>(Scenes::GamePlay), 5);
  EXPECT_EQ(::Platform::EnumName(GameState::GameLoose), "GameLoose");
  EXPECT_EQ(static_cast<int>(GameState::GameLoose), 4);
  EXPECT_EQ(::Platform::EnumName(GameMode::SandboxMode), "SandboxMode");
  EXPECT_EQ(static_cast<int>(SoundType::CurrencyItemPurchase), 8);
  EXPECT_EQ(::Platform::EnumName(SoundType::CurrencyItemPurchase), "CurrencyItemPurchase");
  EXPECT_EQ(::Platform::EnumName(ItemPurchaseTypes::VirtualOrCurrencyItem),
            "VirtualOrCurrencyItem");
  EXPECT_EQ(::Platform::EnumName(CurrencyTypes::Gems), "Gems");
  EXPECT_EQ(::Platform::EnumName(CampaignType::UniversalCampaign), "UniversalCampaign");
  EXPECT_EQ(::Platform::EnumFromName<Stage>("PRODUCTION"), Stage::PRODUCTION);
  EXPECT_EQ(::Platform::EnumName(BuildLocations::LOCAL), "LOCAL");
  EXPECT_EQ(::Platform::EnumName(BuildTypes::APK), "APK");
  EXPECT_EQ(::Platform::EnumName(Controllers::Sequences::Random), "Random");
  // The entry counts make this test fail when a member is added or removed, a reminder that stored
  // data depends on the list.
  EXPECT_EQ(::Platform::EnumTraits<Scenes>::entries.size(), 6u);
  EXPECT_EQ(::Platform::EnumTraits<SoundType>::entries.size(), 9u);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
