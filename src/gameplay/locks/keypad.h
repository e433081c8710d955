#pragma once
// A numeric keypad: up to nine digits confirmed with "Enter" and compared with its
// combination. A right code stays on the display and runs `onAccessGranted` a second later; a
// wrong one shows for `displayResultTime` seconds, runs `onAccessDenied` at once and then
// closes the keypad's panel (the object two levels above this component).

#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "gameplay/locks/lock_system_call_back.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class Keypad : public LockSystemCallBack {
  COMPONENT(Keypad, LockSystemCallBack)

 public:
  static constexpr std::size_t kMaxDigits = 9;
  static constexpr const char* kEnterKey = "Enter";

  // ---- Fields, in the order of the scene data ----
  std::int32_t keypadCombo = 12345;
  float displayResultTime = 1.0f;  // seconds
  float screenIntensity = 2.5f;    // applied to every header colour
  glm::vec4 screenNormalColor{0.98f, 0.5f, 0.032f, 1.0f};
  glm::vec4 screenDeniedColor{1.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 screenGrantedColor{0.0f, 0.62f, 0.07f, 1.0f};
  std::string buttonClickedSfx;  // resource paths of the clips
  std::string accessDeniedSfx;
  std::string accessGrantedSfx;
  Platform::Ref<Platform::Image> headerImage;
  Platform::Ref<Platform::Text> keypadDisplayText;
  Platform::Ref<Platform::AudioSource> audioSource;
  std::string currentInput;
  bool displayingResult = false;
  bool accessWasGranted = false;

  void AddInput(std::string input) override;
  void CheckCombo();
  void ClearInput();
  void ChangeTheHeaderImageColor(glm::vec4 currentColor);
  void SetAudioClipAndPlayAudio(const std::string& audioClip);
  void AccessGranted() override;
  void AccessDenied() override;
  void AccessGrantedInvoke();

 protected:
  void OnEnable() override;

 private:
  Platform::Routine ShowResult(bool granted);
  void ShowOnDisplay(const std::string& message);
};
