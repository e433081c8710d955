// The level list's labels: titles, played / selected / locked around the current level, the
// relabelling on a click, and design data that does not fit.

#include <string>
#include <vector>

#include "../../framework/framework_fixture.h"
#include "gameplay/mission/level_stats_controls.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Platform::GameObject;

// Builds a level list in the scene and reads it back as plain vectors, so a test can compare all
// labels or locks at once. The child order made by BuildList (0 title, 1 status, 2 lock) is what
// the readers below rely on.
class LevelStatsControlsTest : public FrameworkTest {
 protected:
  // A list of `count` entries named "1", "2", ..., with title, status and lock children, its
  // titles switched off as a designer leaves them.
  LevelStatsControls& BuildList(int count) {
    // The whole list is built in one batch, so the component has its levelsParent when the batch
    // closes.
    Platform::Engine::LoadBatch batch(engine());
    GameObject& parent = engine().CreateObject("Levels");
    for (int i = 0; i < count; ++i) {
      // The name carries the level number, starting at 1, while the entry's index starts at 0:
      // entry 3 is level 4.
      GameObject& entry = engine().CreateObject(std::to_string(i + 1));
      entry.transform().SetParent(&parent.transform());
      GameObject& title = engine().CreateObject("Title");
      title.transform().SetParent(&entry.transform());
      Platform::Text& titleText = title.AddComponent<Platform::Text>();
      // Switched off so that the start-up test can show that titling an entry also enables its
      // text.
      titleText.SetEnabled(false);
      GameObject& status = engine().CreateObject("Status");
      status.transform().SetParent(&entry.transform());
      status.AddComponent<Platform::Text>();
      GameObject& lock = engine().CreateObject("Lock");
      lock.transform().SetParent(&entry.transform());
      lock.AddComponent<Platform::Image>();
      entries_.push_back(&entry);
    }
    list_ = &engine().CreateObject("LevelStats").AddComponent<LevelStatsControls>();
    list_->levelsParent = &parent;
    return *list_;
  }

  // Valid for children 0 and 1, which carry a Text. Child 2 has an Image and is read by Locks.
  Platform::Text& Child(int entry, int child) {
    return *entries_[entry]
                ->transform()
                .GetChild(child)
                ->gameObject()
                .GetComponent<Platform::Text>();
  }
  std::vector<std::string> Statuses() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < entries_.size(); ++i)
      out.push_back(Child(static_cast<int>(i), 1).text);
    return out;
  }
  // A lock counts as shown when its Image component is enabled. The object itself is not looked
  // at.
  std::vector<bool> Locks() {
    std::vector<bool> out;
    for (GameObject* entry : entries_) {
      out.push_back(
          entry->transform().GetChild(2)->gameObject().GetComponent<Platform::Image>()->enabled());
    }
    return out;
  }

  // Plain pointers into the engine's scene, kept in level order. The fixture does not own the
  // objects.
  std::vector<GameObject*> entries_;
  LevelStatsControls* list_ = nullptr;
};

// Here the component runs its own delayed set-up. The later tests call the set-up directly and
// simulate no time.
TEST_F(LevelStatsControlsTest, ShortlyAfterStartTheEntriesAreTitledAndLabelled) {
  game().CurrentLevel = 3;
  BuildList(5);
  Step();  // Start
  // 0.1 s and then 0.2 s in total enclose the delay of 0.15 s.
  Simulate(0.1);
  EXPECT_TRUE(list_->levels.empty());  // not yet: 0.15 s after the first frame
  Simulate(0.1);
  ASSERT_EQ(list_->levels.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list_->levels[static_cast<std::size_t>(i)], entries_[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(Child(i, 0).enabled());
    EXPECT_EQ(Child(i, 0).text, "LEVEL " + std::to_string(i + 1));
  }
  EXPECT_EQ(Statuses(),
            (std::vector<std::string>{"PLAYED", "PLAYED", "SELECTED", "LOCKED", "LOCKED"}));
  // Only levels above the current one are locked: with level 3 current, entries 4 and 5.
  EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(LevelStatsControlsTest, TheStatusFollowsTheCurrentLevel) {
  struct Case {
    int current;
    std::vector<std::string> statuses;
    std::vector<bool> locks;
  };
  const Case cases[] = {
      {1, {"SELECTED", "LOCKED", "LOCKED"}, {false, true, true}},
      {2, {"PLAYED", "SELECTED", "LOCKED"}, {false, false, true}},
      {3, {"PLAYED", "PLAYED", "SELECTED"}, {false, false, false}},
  };
  // One list serves all cases, so each rise of the current level must also overwrite old labels
  // and remove locks set by the case before.
  BuildList(3);
  list_->InitializeLevelStats();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    game().CurrentLevel = c.current;
    list_->ImplementLevelsStatus();
    EXPECT_EQ(Statuses(), c.statuses);
    EXPECT_EQ(Locks(), c.locks);
  }
}

TEST_F(LevelStatsControlsTest, AClickRelabelsTheListWithoutTouchingTheLocks) {
  game().CurrentLevel = 3;
  BuildList(5);
  list_->InitializeLevelStats();
  list_->ImplementLevelsStatus();
  // Index 3 is level 4, one above the current level. The labels move as if it were current, while
  // its lock image stays on, because locks follow the real current level.
  list_->CheckCurrentLevelClicked(entries_[3]);
  EXPECT_EQ(Statuses(),
            (std::vector<std::string>{"PLAYED", "PLAYED", "PLAYED", "Selected", "LOCKED"}));
  EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, true, true}));

  // Clicking level 1 relabels levels 2 and 3 as locked, although their lock images remain off.
  list_->CheckCurrentLevelClicked(entries_[0]);
  EXPECT_EQ(Statuses(),
            (std::vector<std::string>{"SELECTED", "LOCKED", "LOCKED", "LOCKED", "LOCKED"}));
  EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(LevelStatsControlsTest, RunningTheSetUpAgainDoesNotDoubleTheList) {
  BuildList(4);
  list_->InitializeLevelStats();
  list_->InitializeLevelStats();
  // A repeated set-up has to rebuild the list: appending would give 8 entries.
  EXPECT_EQ(list_->levels.size(), 4u);
}

TEST_F(LevelStatsControlsTest, DataThatDoesNotFitIsReportedAndChangesNothing) {
  BuildList(3);
  list_->InitializeLevelStats();
  // One past the end of a list of three. The level is checked before any label is written, so all
  // statuses are still empty.
  game().CurrentLevel = 4;
  list_->ImplementLevelsStatus();
  EXPECT_EQ(Count("[Error] LevelStatsControls: level 4 is not in the list of 3 levels: "
                  "ImplementLevelsStatus()"),
            1);
  EXPECT_EQ(Statuses(), (std::vector<std::string>{"", "", ""}));

  // The clicked level is read from the entry's name, not from its position, so a name that is not
  // a number cannot be resolved.
  entries_[1]->name = "Level2";
  list_->CheckCurrentLevelClicked(entries_[1]);
  EXPECT_EQ(Count("[Error] LevelStatsControls: the level entry 'Level2' is not named by its "
                  "level number."),
            1);
  // This name is a valid number but lies outside the list, so it passes the first check and is
  // caught by the range check.
  entries_[1]->name = "7";
  list_->CheckCurrentLevelClicked(entries_[1]);
  EXPECT_EQ(Count("[Error] LevelStatsControls: level 7 is not in the list of 3 levels: "
                  "CheckCurrentLevelClicked()"),
            1);
  // Neither rejected click may leave a partly relabelled list behind.
  EXPECT_EQ(Statuses(), (std::vector<std::string>{"", "", ""}));
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
