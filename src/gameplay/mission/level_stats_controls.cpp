/*
 * Fills in the titles, status texts and lock images of a level list. Start waits briefly, then
 * InitializeLevelStats collects the entries into `levels` and ImplementLevelsStatus labels them
 * around the game manager's current level. Later clicks go through CheckCurrentLevelClicked, which
 * relabels the same list. Both labelling paths end in Label, which depends on `levels` having been
 * filled first.
 */
#include "gameplay/mission/level_stats_controls.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "framework/game_controller/game_manager.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using MirelGames::Briskwork::Controllers::GameManager;

namespace {

constexpr int kTitleChild = 0;
constexpr int kStatusChild = 1;
constexpr int kLockChild = 2;

template <class T>
T* ChildComponent(const Platform::Ref<Platform::GameObject>& entry, int child) {
  // An index past the last child gives null, so an entry with two children simply has no lock
  // image to set.
  if (!entry || entry->transform().childCount() <= child) return nullptr;
  return entry->transform().GetChild(child)->gameObject().GetComponentInChildren<T>(true);
}

// The whole number a name is, or none.
std::optional<int> LevelNumber(std::string_view name) {
  int value = 0;
  const char* end = name.data() + name.size();
  const auto [last, error] = std::from_chars(name.data(), end, value);
  // The whole name must be digits, with an optional leading minus: "7" gives 7, while "7a", " 7",
  // an empty name and a number too large for int give none. "-1" does parse, and Label then turns
  // it away as out of range.
  if (error != std::errc{} || last != end) return std::nullopt;
  return value;
}

}  // namespace

void LevelStatsControls::Reflect(Platform::TypeBuilder<LevelStatsControls>& type) {
  type.Field("levelsParent", &LevelStatsControls::levelsParent)
      .Field("levels", &LevelStatsControls::levels, "filled at start")
      .Operation("InitializeLevelStats", &LevelStatsControls::InitializeLevelStats)
      .Operation("ImplementLevelsStatus", &LevelStatsControls::ImplementLevelsStatus)
      .Operation("CheckCurrentLevelClicked", &LevelStatsControls::CheckCurrentLevelClicked);
}

void LevelStatsControls::Start() {
  StartCoroutine(InitializeAfterDelay());
}

Platform::Routine LevelStatsControls::InitializeAfterDelay() {
  co_await Platform::WaitForSeconds{kStartDelay};
  // The order matters: Label checks its index against `levels`, which is empty until this call has
  // filled it.
  InitializeLevelStats();
  ImplementLevelsStatus();
}

void LevelStatsControls::InitializeLevelStats() {
  if (!levelsParent) return;
  levels.clear();  // a second run relists rather than doubles the entries
  const Platform::Transform& parent = levelsParent->transform();
  for (int i = 0; i < parent.childCount(); ++i) {
    Platform::Ref<Platform::GameObject> entry = &parent.GetChild(i)->gameObject();
    levels.push_back(entry);
    if (Platform::Text* title = ChildComponent<Platform::Text>(entry, kTitleChild)) {
      title->SetEnabled(true);
      // The title comes from the position under the parent, while a click reads the object's name,
      // so the two agree only if the entries are named in order from 1.
      title->text = "LEVEL " + std::to_string(i + 1);
    }
  }
}

void LevelStatsControls::ImplementLevelsStatus() {
  const int current = GameManager::Instance().CurrentLevel;
  // Levels count from 1 and the list from 0, so current level 3 selects entry 2.
  Label(current - 1, "SELECTED", true, "ImplementLevelsStatus");
}

void LevelStatsControls::CheckCurrentLevelClicked(Platform::Ref<Platform::GameObject> obj) {
  if (!obj) return;
  const std::optional<int> number = LevelNumber(obj->name);
  if (!number) {
    Platform::LogError("LevelStatsControls: the level entry '" + obj->name +
                       "' is not named by its level number.");
    return;
  }
  // The first entry reads "SELECTED"; later ones "Selected", as the list has always shown.
  Label(*number - 1, *number == 1 ? "SELECTED" : "Selected", false, "CheckCurrentLevelClicked");
}

bool LevelStatsControls::Label(int selected, const std::string& selectedLabel, bool setLocks,
                               const char* operation) {
  const int count = static_cast<int>(levels.size());
  // Checked before anything is written, so a bad index leaves the whole list unchanged. The
  // message adds 1 back to show the level number.
  if (selected < 0 || selected >= count) {
    Platform::LogError(std::string("LevelStatsControls: level ") + std::to_string(selected + 1) +
                       " is not in the list of " + std::to_string(count) + " levels: " + operation +
                       "()");
    return false;
  }
  // With five entries and `selected` 2, entries 0 and 1 read "PLAYED", entry 2 gets the selected
  // label, and 3 and 4 read "LOCKED"; if locks are set, only 3 and 4 show theirs.
  for (int i = 0; i < count; ++i) {
    const bool played = i < selected;
    SetStatus(i, i == selected ? selectedLabel : played ? "PLAYED" : "LOCKED");
    if (setLocks) SetLock(i, i > selected);
  }
  return true;
}

void LevelStatsControls::SetStatus(int entry, const std::string& status) {
  // `entry` is not checked here; Label's loop keeps it within the list.
  if (Platform::Text* text = ChildComponent<Platform::Text>(levels[entry], kStatusChild)) {
    text->text = status;
  }
}

void LevelStatsControls::SetLock(int entry, bool locked) {
  if (Platform::Image* lock = ChildComponent<Platform::Image>(levels[entry], kLockChild)) {
    lock->SetEnabled(locked);
  }
}
