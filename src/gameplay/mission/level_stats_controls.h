#pragma once
// The labels of a level list. Each child of `levelsParent` is a level entry with three
// children: 0 the title text ("LEVEL 3"), 1 the status text ("PLAYED", "SELECTED" or
// "LOCKED"), 2 the lock image. The entry object's name is its level number.
//
// A current level beyond the list, or an entry whose name is not a level number, is reported
// in the log and the labels are left as they were.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

class LevelStatsControls : public Platform::Component {
  COMPONENT(LevelStatsControls, Platform::Component)

 public:
  static constexpr double kStartDelay = 0.15;  // seconds of game time after the first frame

  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::GameObject> levelsParent;
  std::vector<Platform::Ref<Platform::GameObject>> levels;  // filled at start

  // Collects the entries and titles them "LEVEL 1", "LEVEL 2", ...
  void InitializeLevelStats();
  // Labels the entries around GameManager.CurrentLevel and sets their locks.
  void ImplementLevelsStatus();
  // Relabels the entries around the clicked one; the locks stay as they are.
  void CheckCurrentLevelClicked(Platform::Ref<Platform::GameObject> obj);

 protected:
  void Start() override;

 private:
  Platform::Routine InitializeAfterDelay();
  // Labels entries before `selected` (zero-based) "PLAYED", it `selectedLabel`, later ones
  // "LOCKED"; false (and a message) when `selected` is not an entry.
  bool Label(int selected, const std::string& selectedLabel, bool setLocks, const char* operation);
  void SetStatus(int entry, const std::string& status);
  void SetLock(int entry, bool locked);
};
