/*
 * Registers the level designer's records field by field and gives ObjectivesInfo its copy rules.
 * The records nest: a LevelData holds player spawns, items, objectives and rewards, and a
 * RewardData holds a list of RewardInfo. Copying a level therefore copies its objectives through
 * the operations defined here.
 */
#include "framework/settings/level_data.h"

#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {

void PlayerSpawn::Reflect(::Platform::TypeBuilder<PlayerSpawn>& type) {
  type.Field("PlayerIndex", &PlayerSpawn::PlayerIndex, "zero-based")
      .Field("SpawnPoint", &PlayerSpawn::SpawnPoint);
}

void ItemSpawner::Reflect(::Platform::TypeBuilder<ItemSpawner>& type) {
  type.Field("Item", &ItemSpawner::Item).Field("SpawnPoint", &ItemSpawner::SpawnPoint);
}

// OnObjectiveComplete starts out default-constructed and then receives the persistent calls alone.
// Because the copy operations are user-declared, the class has no implicit move: moving an
// objective, or a vector of them reallocating, also copies and leaves run-time listeners behind.
ObjectivesInfo::ObjectivesInfo(const ObjectivesInfo& other)
    : Instruction(other.Instruction), ObjectiveMarker(other.ObjectiveMarker), Target(other.Target) {
  OnObjectiveComplete.persistentCalls = other.OnObjectiveComplete.persistentCalls;
}

// Assigns the persistent calls alone, so listeners already added to the left-hand object are not
// replaced by this. A new field has to be added here, in the copy constructor and in Reflect().
ObjectivesInfo& ObjectivesInfo::operator=(const ObjectivesInfo& other) {
  if (this != &other) {
    Instruction = other.Instruction;
    ObjectiveMarker = other.ObjectiveMarker;
    OnObjectiveComplete.persistentCalls = other.OnObjectiveComplete.persistentCalls;
    Target = other.Target;
  }
  return *this;
}

void ObjectivesInfo::Reflect(::Platform::TypeBuilder<ObjectivesInfo>& type) {
  type.Field("Instruction", &ObjectivesInfo::Instruction, "a warning is logged when empty")
      .Field("ObjectiveMarker", &ObjectivesInfo::ObjectiveMarker, "may be none")
      .Field("OnObjectiveComplete", &ObjectivesInfo::OnObjectiveComplete)
      .Field("Target", &ObjectivesInfo::Target);
}

void RewardInfo::Reflect(::Platform::TypeBuilder<RewardInfo>& type) {
  type.Field("MinMaxTime", &RewardInfo::MinMaxTime, "[min, max] remaining time, percent 0-100")
      .Field("RewardAmount", &RewardInfo::RewardAmount);
}

void RewardData::Reflect(::Platform::TypeBuilder<RewardData>& type) {
  type.Field("RewardType", &RewardData::RewardType)
      .Field("RewardConditions", &RewardData::RewardConditions);
}

// The ranges in the notes are descriptions attached to the fields. The header's initialisers lie
// inside them, with minutes starting at 0 and seconds at 1. EnableTimer is a field of its own, so
// a level with the timer off still carries its time values.
void LevelData::Reflect(::Platform::TypeBuilder<LevelData>& type) {
  type.Field("LevelName", &LevelData::LevelName)
      .Field("LevelObject", &LevelData::LevelObject)
      .Field("LevelBrief", &LevelData::LevelBrief, "several lines")
      .Field("PrimaryPlayer", &LevelData::PrimaryPlayer)
      .Field("EnableSecondaryPlayers", &LevelData::EnableSecondaryPlayers)
      .Field("SecondaryPlayers", &LevelData::SecondaryPlayers)
      .Field("Items", &LevelData::Items)
      .Field("Objectives", &LevelData::Objectives)
      .Field("EnableTimer", &LevelData::EnableTimer)
      .Field("Minutes", &LevelData::Minutes, "0 to 60")
      .Field("RevivalMinutes", &LevelData::RevivalMinutes, "0 to 60")
      .Field("Seconds", &LevelData::Seconds, "1 to 60")
      .Field("RevivalSeconds", &LevelData::RevivalSeconds, "1 to 60")
      .Field("EnableRewards", &LevelData::EnableRewards)
      .Field("LevelRewards", &LevelData::LevelRewards)
      .Field("isCutSceneObjective", &LevelData::isCutSceneObjective)
      .Field("SkipButton", &LevelData::SkipButton)
      .Field("isPlayerCarActive", &LevelData::isPlayerCarActive)
      .Field("Playercar", &LevelData::Playercar)
      .Field("ArrowGameObject", &LevelData::ArrowGameObject)
      .Field("levelno", &LevelData::levelno, "not read by the framework")
      .Field("NewLevelTarget", &LevelData::NewLevelTarget, "filled in the level editor");
}

}  // namespace MirelGames::Briskwork::Controllers
