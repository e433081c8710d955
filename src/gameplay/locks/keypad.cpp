/*
 * Gathers key presses into a string, compares it with the combination as a number and shows the
 * outcome through a timed routine. AddInput receives the keys, Enter leads to CheckCombo, and
 * ShowResult calls AccessGranted or AccessDenied before it waits. Two flags hold back input:
 * displayingResult while a result is on show, and accessWasGranted after a right code.
 */
#include "gameplay/locks/keypad.h"

#include <charconv>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

void Keypad::Reflect(Platform::TypeBuilder<Keypad>& type) {
  using C = Keypad;
  type.Field("keypadCombo", &C::keypadCombo, "the code that opens it")
      .Field("displayResultTime", &C::displayResultTime, "seconds; 1")
      .Field("screenIntensity", &C::screenIntensity, "header colour factor; 2.5")
      .Field("screenNormalColor", &C::screenNormalColor)
      .Field("screenDeniedColor", &C::screenDeniedColor)
      .Field("screenGrantedColor", &C::screenGrantedColor)
      .Field("buttonClickedSfx", &C::buttonClickedSfx, "resource path")
      .Field("accessDeniedSfx", &C::accessDeniedSfx, "resource path")
      .Field("accessGrantedSfx", &C::accessGrantedSfx, "resource path")
      .Field("headerImage", &C::headerImage)
      .Field("keypadDisplayText", &C::keypadDisplayText)
      .Field("audioSource", &C::audioSource, "its own clip plays when the keypad shows")
      .Operation("CheckCombo", &C::CheckCombo)
      .Operation("ClearInput", &C::ClearInput)
      .Operation("AccessGrantedInvoke", &C::AccessGrantedInvoke);
}

void Keypad::OnEnable() {
  ClearInput();
  ChangeTheHeaderImageColor(screenNormalColor);
  if (audioSource) audioSource->Play();
}

void Keypad::ClearInput() {
  currentInput.clear();
  ShowOnDisplay(currentInput);
}

void Keypad::ChangeTheHeaderImageColor(glm::vec4 currentColor) {
  // The factor scales all four components, so results may exceed 1: at 2.5, a green of 0.5 becomes
  // 1.25.
  if (headerImage) headerImage->color = currentColor * screenIntensity;
}

void Keypad::AddInput(std::string input) {
  // Played before the checks, so keys that are then ignored still click.
  SetAudioClipAndPlayAudio(buttonClickedSfx);
  if (displayingResult || accessWasGranted) return;
  // Tested before the length limit, otherwise a full nine-digit entry could not be confirmed.
  if (input == kEnterKey) {
    CheckCombo();
    return;
  }
  if (currentInput.size() >= kMaxDigits) return;
  currentInput += input;
  ShowOnDisplay(currentInput);
}

void Keypad::CheckCombo() {
  std::int64_t number = 0;
  const char* end = currentInput.data() + currentInput.size();
  const auto [at, error] = std::from_chars(currentInput.data(), end, number);
  // The whole text must parse, so an empty entry starts no result and costs nothing. Comparing
  // numbers means that leading zeros do not matter: "012345" matches 12345.
  if (currentInput.empty() || error != std::errc() || at != end) {
    Platform::LogWarning("Keypad on '" + gameObject().name + "': the input '" + currentInput +
                         "' was not processed: it is not a number.");
    return;
  }
  // AddInput has its own guard, but CheckCombo is also a named operation and can be called
  // directly.
  if (displayingResult) return;
  StartCoroutine(ShowResult(number == keypadCombo));
}

Platform::Routine Keypad::ShowResult(bool granted) {
  displayingResult = true;
  if (granted) {
    AccessGranted();
  } else {
    AccessDenied();
  }
  co_await Platform::WaitForSeconds{displayResultTime};
  displayingResult = false;
  // A granted result ends here, which leaves its message and colour in place.
  if (granted) co_return;
  ClearInput();
  ChangeTheHeaderImageColor(screenNormalColor);
  Platform::Transform* holder = transform().parent();
  Platform::Transform* panel = holder ? holder->parent() : nullptr;
  if (!panel) {
    Platform::LogWarning("Keypad on '" + gameObject().name + "': no panel two levels up to close.");
    co_return;
  }
  // Comes last because the keypad sits inside this panel and is disabled with it; the display has
  // already been reset.
  panel->gameObject().SetActive(false);
}

void Keypad::AccessGranted() {
  accessWasGranted = true;
  ShowOnDisplay(successMessageText);
  SetAudioClipAndPlayAudio(accessGrantedSfx);
  ChangeTheHeaderImageColor(screenGrantedColor);
  // This delay is fixed at one second and does not follow displayResultTime.
  Invoke("AccessGrantedInvoke", 1.0);
}

void Keypad::AccessDenied() {
  ShowOnDisplay(failMessageText);
  SetAudioClipAndPlayAudio(accessDeniedSfx);
  ChangeTheHeaderImageColor(screenDeniedColor);
  onAccessDenied.Invoke();
}

void Keypad::AccessGrantedInvoke() {
  onAccessGranted.Invoke();
}

void Keypad::SetAudioClipAndPlayAudio(const std::string& audioClip) {
  if (!audioSource || audioClip.empty()) return;
  audioSource->PlayOneShot(
      gameObject().engine().System<Platform::AudioSystem>().LoadClip(audioClip));
}

void Keypad::ShowOnDisplay(const std::string& message) {
  if (keypadDisplayText) keypadDisplayText->SetText(message);
}
