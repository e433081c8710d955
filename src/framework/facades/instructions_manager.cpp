/*
 * Shows the current level's instruction lines one at a time. Each call of UpdateInstructions
 * writes the next line into instText and pops up the text's parent panel, while instructionIndex
 * keeps the place and moves on only after a line has been written.
 */
#include "framework/facades/instructions_manager.h"

#include "framework/game_controller/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_builder.h"
#include "platform/tween/tweens.h"

namespace MirelGames::Briskwork::Controllers {

void Instructions::Reflect(Platform::TypeBuilder<Instructions>& type) {
  type.Field("_instructions", &Instructions::_instructions, "the level's lines, in order");
}

void InstructionsManager::Reflect(Platform::TypeBuilder<InstructionsManager>& type) {
  type.Field("instText", &InstructionsManager::instText)
      .Field("currentLevel", &InstructionsManager::currentLevel, "zero-based; set at start")
      .Field("instructionIndex", &InstructionsManager::instructionIndex, "next line; 0")
      .Field("InstructionsList", &InstructionsManager::InstructionsList, "index = level - 1")
      .Operation("UpdateInstructions", &InstructionsManager::UpdateInstructions);
}

void InstructionsManager::Start() {
  // CurrentLevel counts from one, so level 1 is stored as 0. UpdateInstructions works the level
  // out again on each call.
  currentLevel = GameManager::Instance().CurrentLevel - 1;
}

void InstructionsManager::UpdateInstructions() {
  if (InstructionsList.empty()) return;
  // A level without an entry, or with all its lines shown, has nothing more to show.
  const std::int32_t level = GameManager::Instance().CurrentLevel - 1;
  // With three entries, levels 1 to 3 give 0 to 2; level 4 gives 3 and stops here.
  if (level < 0 || level >= static_cast<std::int32_t>(InstructionsList.size())) return;
  const std::vector<std::string>& lines = InstructionsList[level]._instructions;
  if (instructionIndex < 0 || instructionIndex >= static_cast<std::int32_t>(lines.size())) return;
  const std::string& line = lines[instructionIndex];
  // Returning before the index moves means that the next call tries the same line again.
  if (line.empty() || !instText) return;

  instText->text = line;
  instructionIndex += 1;

  Platform::Transform* panel = instText->transform().parent();
  // Without a parent the line is already written and counted; only the pop-in is left out.
  if (!panel) return;
  panel->gameObject().SetActive(true);
  // Shrinking the panel first lets the tween play in full for each line, even when the panel is
  // already at full size.
  panel->localScale = glm::vec3(0.1f);
  // A UI pop-in: it plays out while the briefing holds the game time still.
  Platform::Tweens::Scale(*panel, 1.0f, 0.5f).SetUpdate(true);
}

}  // namespace MirelGames::Briskwork::Controllers
