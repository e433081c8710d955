#pragma once
// Shows the next instruction line of the current level whenever an objective starts (and when
// the level scene moves the car target), with a short pop-in.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/reflect/type_info.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Controllers {

// One level's instruction lines, in order.
struct Instructions {
  RECORD(Instructions)
  std::vector<std::string> _instructions;  // each may have several lines
};

class InstructionsManager : public Platform::Component {
  COMPONENT(InstructionsManager, Platform::Component)

 public:
  Platform::Ref<Platform::Text> instText;
  std::int32_t currentLevel = 0;               // zero-based, set at start; not read afterwards
  std::int32_t instructionIndex = 0;           // the next line to show
  std::vector<Instructions> InstructionsList;  // index = level - 1

  // Shows line `instructionIndex` of the current level and pops its panel in. An empty line,
  // or none left, shows nothing.
  void UpdateInstructions();

 protected:
  void Start() override;
};

}  // namespace MirelGames::Briskwork::Controllers
