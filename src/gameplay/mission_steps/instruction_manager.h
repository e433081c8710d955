#pragma once
// A mission's chat dialogue: the boss's lines, each perhaps answered by the thief, typed out
// letter by letter into the dialogue panel. When the last line is shown the OK button
// appears; pressing it closes the panel and, for an objective dialogue, completes the level's
// current objective (once, however often OK is pressed).

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/reflect/enum_traits.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class InstructionManager : public Platform::Component {
  COMPONENT(InstructionManager, Platform::Component)

 public:
  enum class IsObjectiveBase : std::int32_t { Objective = 0, NonObjective = 1 };

  // One exchange: the boss's line and, when `isReplay`, one of the thief's answers.
  struct InstructionAttribute {
    RECORD(InstructionAttribute)
    std::string bossInstruction;
    bool isReplay = false;
    std::vector<std::string> replayMessage;  // one is chosen at random
  };

  static constexpr double kLinePause = 1.0;  // seconds a finished line stays alone

  // ---- Fields, in the order of the scene data ----
  IsObjectiveBase isObjectiveBase = IsObjectiveBase::Objective;
  Platform::Ref<Platform::GameObject> instructionGameObject;
  Platform::Ref<Platform::Image> instructionImage;
  Platform::Ref<Platform::Image> characterImage;
  Platform::Ref<Platform::Text> instructionText;
  Platform::Ref<Platform::Button> okButton;
  std::string bossSprite;  // sprite resource paths
  std::string thiefSprite;
  float instructionDelay = 0.0f;  // seconds before the dialogue starts
  std::vector<InstructionAttribute> instructionAttributeList;
  float delay = 0.1f;  // seconds per typed character
  std::string fullText;
  std::string currentText;
  Platform::Ref<Platform::AudioSource> audioSource;  // the typing sound

  // Runs the dialogue again from its start, dropping the one in progress.
  void StartTheObjectiveInstruction();
  // The dialogue is over: OK is offered.
  void StopChatCoroutine();
  void OkButtonOnClick();
  Platform::Routine ShowText(std::string TextString);
  Platform::Routine ChatDialogCoroutine();

 protected:
  void Start() override;

 private:
  void ShowPanel();
  void ShowPortrait(const std::string& sprite);
  void ShowLine(const std::string& line);

  Platform::RoutineHandle dialogue_;
  bool objectiveCounted_ = false;
  std::minstd_rand random_{20261225u};  // answer choice; seeded so runs repeat
};

template <>
struct Platform::EnumTraits<InstructionManager::IsObjectiveBase> {
  using E = InstructionManager::IsObjectiveBase;
  static constexpr std::array entries{EnumEntry<E>{E::Objective, "Objective"},
                                      EnumEntry<E>{E::NonObjective, "NonObjective"}};
};
