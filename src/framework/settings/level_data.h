#pragma once
// The level designer's records for the level mode (and the single survival level): the level,
// where its players and items start, its objectives and the rewards it pays.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/settings/generic_enums.h"
#include "platform/core/event_list.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Controllers {

// Which player starts where.
struct PlayerSpawn {
  RECORD(PlayerSpawn)
  std::int32_t PlayerIndex = 0;  // zero-based, into the level controller's players
  ::Platform::Ref<::Platform::Transform> SpawnPoint;
};

// An object moved to its spawn point when the level starts.
struct ItemSpawner {
  RECORD(ItemSpawner)
  ::Platform::Ref<::Platform::GameObject> Item;
  ::Platform::Ref<::Platform::Transform> SpawnPoint;
};

struct ObjectivesInfo {
  RECORD(ObjectivesInfo)

  ObjectivesInfo() = default;
  // A copy carries the designer's calls of OnObjectiveComplete; listeners added at run time
  // stay with the original.
  ObjectivesInfo(const ObjectivesInfo& other);
  ObjectivesInfo& operator=(const ObjectivesInfo& other);

  std::string Instruction;
  ::Platform::Ref<::Platform::GameObject> ObjectiveMarker;  // may be none
  ::Platform::EventList<> OnObjectiveComplete;
  ::Platform::Ref<::Platform::GameObject> Target;

  // True when no marker is set (the editor shows a hint then).
  bool ShowMarkerInfo() const { return ObjectiveMarker.IsNone(); }
};

// One amount paid for a range of the remaining-time percentage.
struct RewardInfo {
  RECORD(RewardInfo)
  glm::vec2 MinMaxTime{0.0f, 0.0f};  // x: minimum, y: maximum, percent 0 to 100
  std::int32_t RewardAmount = 0;
};

struct RewardData {
  RECORD(RewardData)
  Generic::CurrencyTypes RewardType = Generic::CurrencyTypes::Coins;
  std::vector<RewardInfo> RewardConditions;
};

struct LevelData {
  RECORD(LevelData)
  std::string LevelName;
  ::Platform::Ref<::Platform::GameObject> LevelObject;  // only the current level's root stays
  std::string LevelBrief;                               // several lines
  PlayerSpawn PrimaryPlayer;
  bool EnableSecondaryPlayers = false;
  std::vector<PlayerSpawn> SecondaryPlayers;
  std::vector<ItemSpawner> Items;
  std::vector<ObjectivesInfo> Objectives;
  bool EnableTimer = false;
  std::int32_t Minutes = 0;         // 0 to 60
  std::int32_t RevivalMinutes = 0;  // 0 to 60
  std::int32_t Seconds = 1;         // 1 to 60
  std::int32_t RevivalSeconds = 1;  // 1 to 60
  bool EnableRewards = false;
  std::vector<RewardData> LevelRewards;
  bool isCutSceneObjective = false;
  ::Platform::Ref<::Platform::GameObject> SkipButton;
  bool isPlayerCarActive = false;
  ::Platform::Ref<::Platform::GameObject> Playercar;
  std::vector<::Platform::Ref<::Platform::GameObject>> ArrowGameObject;
  std::int32_t levelno = 0;                                            // not read by the framework
  std::vector<::Platform::Ref<::Platform::Transform>> NewLevelTarget;  // filled in the editor

  const std::string& GetLevelName() const { return LevelName; }
  bool IsSecondaryPlayersEnabled() const { return EnableSecondaryPlayers; }
  bool IsTimerEnabled() const { return EnableTimer; }
  bool IsRewardsEnabled() const { return EnableRewards; }
  bool IsCutScene() const { return isCutSceneObjective; }
  bool isPlayerActiveFunc() const { return isPlayerCarActive; }
};

}  // namespace MirelGames::Briskwork::Controllers
