#pragma once
// The dial lock, a memory game: it lights its digit buttons one after another and the player
// repeats the sequence; every sequence of the list must be repeated in turn. Misses replay the
// same sequence and draw on one budget of retries for the whole lock, reset only when the
// panel is shown again. Solved, it unlocks the door or garage whose lock object holds it (the
// level's door when none does) and runs `onAccessGranted`.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "gameplay/locks/lock_system_call_back.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class LockDialSequence : public LockSystemCallBack {
  COMPONENT(LockDialSequence, LockSystemCallBack)

 public:
  struct DailKeyUI {
    RECORD(DailKeyUI)
    Platform::Ref<Platform::Image> keypadDisplayImage;
    glm::vec4 normalColor{1.0f};
    glm::vec4 successColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 failColor{1.0f, 0.0f, 0.0f, 1.0f};
    Platform::Ref<Platform::Text> keypadDisplayText;
    std::vector<Platform::Ref<Platform::Button>> dialButtons;  // position d is digit d
  };
  struct DailAudio {
    RECORD(DailAudio)
    bool isAudioUse = true;
    std::string dialAudio;  // resource paths of the clips
    std::string successAudio;
    std::string failAudio;
  };

  static constexpr const char* kWatchMessage = "Watch The Sequence, then Repeat it.";
  static constexpr const char* kEnterMessage = "Enter the sequence.";
  static constexpr const char* kRetryMessage = "Try again sequence: ";
  static constexpr glm::vec4 kLitColor{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kUnlitColor{1.0f};

  // ---- Fields, in the order of the scene data ----
  DailKeyUI dailKeyUI;
  DailAudio dailAudio;
  std::vector<std::string> dailSequenceList;  // digit strings, played in order
  float dialSequenceSpeed = 0.5f;             // seconds each button stays lit
  std::int32_t totalRounds = 5;               // retries for the whole lock
  std::string roundMessageText = "SEQUENCE : ";
  Platform::Ref<Platform::AudioSource> audioSource;
  std::string currentSequence;
  std::string compareString;
  std::int32_t currentIndex = -1;
  std::int32_t currentRound = 0;
  bool isSequenceMatched = false;

  void AddInput(std::string value) override;
  void AccessGranted() override;
  void AccessDenied() override;
  void AccessGrantedInvoke();
  void AccessDeniedInvoke();
  void ActiveTheInteractableButton() { SetButtonInterable(true); }
  void DeActiveTheInteractableButton() { SetButtonInterable(false); }
  void SetButtonInterable(bool buttonState);
  void InitializeThePattern();
  void UpdateThePattern() { InitializeThePattern(); }
  void PlayButtonClickAudio(std::string value);
  void PlayAudio(const std::string& audioClip);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Platform::Routine PlaySequence();
  Platform::Routine JudgeInput();
  void ShowOnDisplay(const std::string& message);
  void UnlockWiredDoor();
};
