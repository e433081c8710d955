/*
 * Runs a memory puzzle: it lights the digits of a sequence, collects the player's repetition and
 * moves on, retries or ends. Enabling resets the progress and schedules InitializeThePattern,
 * which picks a sequence and starts PlaySequence. The keys then feed AddInput, and once enough
 * characters are in, JudgeInput decides and may loop back to InitializeThePattern. The routines
 * share currentIndex, currentSequence and compareString, so the order of these steps matters.
 * Success unlocks a garage or door before the granted list runs; failure runs the denied list
 * after a delay.
 */
#include "gameplay/locks/lock_dial_sequence.h"

#include <charconv>

#include "gameplay/doors/door_controller.h"
#include "gameplay/doors/garage_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

namespace {

// The value of a whole decimal number, or nothing.
std::optional<int> ParseNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // Rejects partial matches and overflow as well as plain text: "7" gives 7, while "Enter" and
  // "7a" give nothing.
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

// The lock object of `owner` holds `lock`'s object (or is it).
template <class Owner>
bool Holds(const Owner& owner, const Platform::Component& lock) {
  return owner.lockObject && lock.transform().IsChildOf(owner.lockObject->transform());
}

}  // namespace

void LockDialSequence::DailKeyUI::Reflect(Platform::TypeBuilder<DailKeyUI>& type) {
  type.Field("keypadDisplayImage", &DailKeyUI::keypadDisplayImage)
      .Field("normalColor", &DailKeyUI::normalColor)
      .Field("successColor", &DailKeyUI::successColor)
      .Field("failColor", &DailKeyUI::failColor)
      .Field("keypadDisplayText", &DailKeyUI::keypadDisplayText)
      .Field("dialButtons", &DailKeyUI::dialButtons, "position d is digit d");
}

void LockDialSequence::DailAudio::Reflect(Platform::TypeBuilder<DailAudio>& type) {
  type.Field("isAudioUse", &DailAudio::isAudioUse, "clicks sound either way")
      .Field("dialAudio", &DailAudio::dialAudio, "resource path; the key click")
      .Field("successAudio", &DailAudio::successAudio, "resource path")
      .Field("failAudio", &DailAudio::failAudio, "resource path");
}

void LockDialSequence::Reflect(Platform::TypeBuilder<LockDialSequence>& type) {
  using C = LockDialSequence;
  type.Field("dailKeyUI", &C::dailKeyUI)
      .Field("dailAudio", &C::dailAudio)
      .Field("dailSequenceList", &C::dailSequenceList, "digit strings, in order")
      .Field("dialSequenceSpeed", &C::dialSequenceSpeed, "seconds lit per digit; 0.5")
      .Field("totalRounds", &C::totalRounds, "retries for the whole lock; 5")
      .Field("roundMessageText", &C::roundMessageText, "\"SEQUENCE : \"")
      .Operation("AccessGrantedInvoke", &C::AccessGrantedInvoke)
      .Operation("AccessDeniedInvoke", &C::AccessDeniedInvoke)
      .Operation("ActiveTheInteractableButton", &C::ActiveTheInteractableButton)
      .Operation("DeActiveTheInteractableButton", &C::DeActiveTheInteractableButton)
      .Operation("SetButtonInterable", &C::SetButtonInterable)
      .Operation("InitializeThePattern", &C::InitializeThePattern)
      .Operation("UpdateThePattern", &C::UpdateThePattern)
      .Operation("PlayButtonClickAudio", &C::PlayButtonClickAudio);
}

void LockDialSequence::OnEnable() {
  // Starts one before the first entry, because InitializeThePattern increments before it reads.
  currentIndex = -1;
  currentRound = 0;
  ShowOnDisplay(kWatchMessage);
  if (dailKeyUI.keypadDisplayImage) dailKeyUI.keypadDisplayImage->color = dailKeyUI.normalColor;
  isSequenceMatched = false;
  // Taken from the lock's own object; without a source there the puzzle still runs, silently.
  audioSource = gameObject().GetComponent<Platform::AudioSource>();
  Invoke("InitializeThePattern", 1.0);
}

void LockDialSequence::OnDisable() {
  // Routines stop with the component; the delayed calls go too.
  CancelInvoke();
}

void LockDialSequence::InitializeThePattern() {
  currentSequence.clear();
  compareString.clear();
  // The size is cast to signed because the index can be -1. With an empty list the test is -1 <
  // -1, so nothing starts; with three sequences the last step is from 1 to 2.
  if (currentIndex < static_cast<std::int32_t>(dailSequenceList.size()) - 1) {
    ++currentIndex;
    currentSequence = dailSequenceList[currentIndex];
    StartCoroutine(PlaySequence());
  }
}

Platform::Routine LockDialSequence::PlaySequence() {
  co_await Platform::WaitForSeconds{1.0};
  ShowOnDisplay(roundMessageText + std::to_string(currentIndex + 1));
  // The keys stay disabled through the whole demonstration, until the end of this routine enables
  // them.
  DeActiveTheInteractableButton();
  co_await Platform::WaitForSeconds{1.0};
  // A local copy, since the member can be cleared or replaced while the loop is suspended in a
  // wait.
  const std::string sequence = currentSequence;
  for (const char c : sequence) {
    const int digit = c - '0';
    // The digit is an index into the buttons: '7' gives 7 and needs at least eight entries with
    // that one assigned. The range test comes first to keep the index valid.
    const bool known = c >= '0' && c <= '9' &&
                       digit < static_cast<int>(dailKeyUI.dialButtons.size()) &&
                       dailKeyUI.dialButtons[digit];
    if (!known) {
      Platform::LogWarning("LockDialSequence on '" + gameObject().name + "': '" + c +
                           "' in sequence '" + sequence + "' has no dial button; skipped.");
      continue;
    }
    PlayButtonClickAudio(std::string(1, c));
    Platform::Image* light =
        dailKeyUI.dialButtons[digit]->gameObject().GetComponent<Platform::Image>();
    if (light) light->color = kLitColor;
    // Each digit stays lit for this long and the next follows without a gap, so a repeated digit
    // such as "33" is told apart mainly by its second click.
    co_await Platform::WaitForSeconds{dialSequenceSpeed};
    if (light) light->color = kUnlitColor;
  }
  ShowOnDisplay(kEnterMessage);
  ActiveTheInteractableButton();
}

void LockDialSequence::AddInput(std::string value) {
  if (!ParseNumber(value)) return;  // only digit keys count
  PlayButtonClickAudio(value);
  // Drops digits beyond the sequence length, including those pressed in the second before
  // JudgeInput disables the keys. Before a pattern has been chosen both strings are empty, so
  // nothing is accepted then either.
  if (compareString.size() >= currentSequence.size()) return;
  compareString += value;
  ShowOnDisplay(compareString);
  // Judged as soon as the lengths agree, without a confirm key. This lock compares text, so
  // leading zeros count: "012" and "12" differ.
  if (compareString.size() == currentSequence.size()) {
    isSequenceMatched = compareString == currentSequence;
    StartCoroutine(JudgeInput());
  }
}

Platform::Routine LockDialSequence::JudgeInput() {
  co_await Platform::WaitForSeconds{1.0};
  DeActiveTheInteractableButton();
  // With three sequences this is true from index 2 on, and a correct answer there solves the lock.
  const bool last = currentIndex >= static_cast<std::int32_t>(dailSequenceList.size()) - 1;
  if (isSequenceMatched && !last) {
    InitializeThePattern();
  } else if (isSequenceMatched) {
    co_await Platform::WaitForSeconds{1.0};
    if (dailKeyUI.keypadDisplayImage) {
      dailKeyUI.keypadDisplayImage->color = dailKeyUI.successColor;
    }
    ShowOnDisplay(successMessageText);
    isAccessGuarenteed = true;
    // Leaves the success message visible before the unlocking, which may hide the panel. Access is
    // granted about three seconds after the last digit.
    co_await Platform::WaitForSeconds{1.0};
    AccessGranted();
  } else if (currentRound < totalRounds) {
    // The count is not reset between sequences. With totalRounds at 5, five mistakes are forgiven
    // across the whole lock and the sixth ends it.
    ++currentRound;
    ShowOnDisplay(kRetryMessage + std::to_string(currentIndex + 1));
    // InitializeThePattern adds one again: at index 1 this goes to 0 and back to 1, which replays
    // the second sequence.
    --currentIndex;  // the same sequence again
    InitializeThePattern();
  } else {
    co_await Platform::WaitForSeconds{1.0};
    if (dailKeyUI.keypadDisplayImage) dailKeyUI.keypadDisplayImage->color = dailKeyUI.failColor;
    ShowOnDisplay(failMessageText);
    co_await Platform::WaitForSeconds{1.0};
    AccessDenied();
  }
}

void LockDialSequence::AccessGranted() {
  PlayAudio(dailAudio.successAudio);
  // The panel may be hidden by the unlocking: keep this lock alive through the list.
  const Platform::Ref<LockDialSequence> self = this;
  // The door is unlocked before the list runs, so the wired actions find it already unlocked.
  UnlockWiredDoor();
  if (self) onAccessGranted.Invoke();
}

void LockDialSequence::UnlockWiredDoor() {
  Platform::Engine& engine = gameObject().engine();
  for (GarageController* garage : engine.FindObjectsOfType<GarageController>()) {
    // Garages are searched first and a match ends the search, so a lock held by a garage never
    // reaches the house doors.
    if (Holds(*garage, *this)) {
      garage->UnlockTheDoor();
      return;
    }
  }
  DoorController* wired = nullptr;
  for (DoorController* door : engine.FindObjectsOfType<DoorController>()) {
    if (Holds(*door, *this)) {
      wired = door;
      break;
    }
  }
  // No door claims this lock through its lockObject, so the shared door instance is used instead.
  if (!wired) wired = DoorController::Instance();
  if (!wired) {
    Platform::LogWarning("LockDialSequence on '" + gameObject().name +
                         "': solved, but there is no door to unlock.");
    return;
  }
  wired->UnlockTheDoor();
}

void LockDialSequence::AccessDenied() {
  PlayAudio(dailAudio.failAudio);
  // The denied list runs a second after the sound starts. Disabling the lock in that time cancels
  // it through OnDisable.
  Invoke("AccessDeniedInvoke", 1.0);
}

void LockDialSequence::AccessGrantedInvoke() {
  // AccessGranted runs the same list directly, so this operation is a separate way in for callers
  // by name and does not unlock the door.
  onAccessGranted.Invoke();
}

void LockDialSequence::AccessDeniedInvoke() {
  onAccessDenied.Invoke();
}

void LockDialSequence::SetButtonInterable(bool buttonState) {
  for (const auto& button : dailKeyUI.dialButtons) {
    // Unassigned positions are skipped, just as PlaySequence skips their digits.
    if (button) button->SetInteractable(buttonState);
  }
}

void LockDialSequence::PlayButtonClickAudio(std::string value) {
  const std::optional<int> digit = ParseNumber(value);
  if (!digit || !audioSource) return;
  // Raises the pitch with the digit so that each key has its own tone: 0 gives 0.8, 4 gives 1.0
  // and 9 gives 1.25. PlaySequence uses the same tones, so the player can also follow by ear.
  audioSource->pitch = 0.8f + 0.05f * static_cast<float>(*digit);
  if (dailAudio.dialAudio.empty()) return;
  audioSource->PlayOneShot(
      gameObject().engine().System<Platform::AudioSystem>().LoadClip(dailAudio.dialAudio));
}

void LockDialSequence::PlayAudio(const std::string& audioClip) {
  if (!dailAudio.isAudioUse || !audioSource || audioClip.empty()) return;
  audioSource->SetClip(audioClip);
  // Stops whatever is still sounding so that the result clip starts afresh.
  if (audioSource->isPlaying()) audioSource->Stop();
  audioSource->Play();
}

void LockDialSequence::ShowOnDisplay(const std::string& message) {
  if (dailKeyUI.keypadDisplayText) dailKeyUI.keypadDisplayText->SetText(message);
}
