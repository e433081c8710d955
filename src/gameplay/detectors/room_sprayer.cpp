/*
 * Advances two separate counters in step: the smoke value towards maxAlpha and the bar's fill
 * towards 1. With the default rates the bar is full after about 100 frames, when the smoke is only
 * halfway to its limit of 200. Update drives both while isSprayActive is set, and releasing the
 * button pauses them without resetting either.
 */
#include "gameplay/detectors/room_sprayer.h"

#include "framework/save_system/save_data.h"
#include "platform/audio/audio_source.h"
#include "platform/reflect/type_builder.h"

using MirelGames::Briskwork::Controllers::SaveData;

void RoomSprayer::Reflect(Platform::TypeBuilder<RoomSprayer>& type) {
  type.Field("smokeImage", &RoomSprayer::smokeImage)
      .Field("sprayBar", &RoomSprayer::sprayBar, "fill 0..1, with an audio source")
      .Field("isSprayActive", &RoomSprayer::isSprayActive)
      .Field("sprayEffectSpeed", &RoomSprayer::sprayEffectSpeed, "per frame, 0..255")
      .Field("maxAlpha", &RoomSprayer::maxAlpha, "0..255")
      .Field("fillAmountSpeed", &RoomSprayer::fillAmountSpeed, "per frame")
      .Field("btnPressing", &RoomSprayer::btnPressing)
      .Field("eventAfterSmokeEffect", &RoomSprayer::eventAfterSmokeEffect)
      .Field("_spraySmokeValue", &RoomSprayer::_spraySmokeValue, "0..255")
      .Operation("ActivateSprayBar", &RoomSprayer::ActivateSprayBar)
      .Operation("LerpSprayValue", &RoomSprayer::LerpSprayValue);
}

void RoomSprayer::ActivateSprayBar(bool val) {
  const bool smokeShown = smokeImage && smokeImage->gameObject().activeSelf();
  const bool barShown = sprayBar && sprayBar->gameObject().activeSelf();
  // Both images are shown only if both are hidden. Once a full bar has been hidden, the smoke
  // image is still active, so another press does not bring the bar back.
  if (!smokeShown && !barShown) {
    if (smokeImage) smokeImage->gameObject().SetActive(true);
    if (sprayBar) sprayBar->gameObject().SetActive(true);
  }
  isSprayActive = val;
}

void RoomSprayer::Update() {
  if (isSprayActive) LerpSprayValue(sprayEffectSpeed);
}

void RoomSprayer::LerpSprayValue(float valuesToAdd) {
  // The smoke limit ends the whole step, bar and volume included. It is tested before adding, so
  // the last step may pass it: 199.5 plus 1 gives 200.5.
  if (_spraySmokeValue >= maxAlpha) return;
  _spraySmokeValue += valuesToAdd;
  // Converts the 0..255 scale to an alpha of 0..1: 127.5 / 2.55 / 100 is 0.5, and the default
  // limit of 200 gives about 0.78.
  if (smokeImage) smokeImage->color = {0.0f, 0.0f, 0.0f, _spraySmokeValue / 2.55f / 100.0f};
  if (!sprayBar) return;
  if (sprayBar->fillAmount() <= 1.0f)
    sprayBar->SetFillAmount(sprayBar->fillAmount() + fillAmountSpeed);
  if (sprayBar->fillAmount() >= 1.0f) {
    sprayBar->gameObject().SetActive(false);
    if (btnPressing) btnPressing->SetActive(false);
    eventAfterSmokeEffect.Invoke();
  }
  // The volume is set again on every step that gets this far, so a changed SFXVolume is picked up
  // while spraying. Without save data it is full.
  if (auto* source = sprayBar->gameObject().GetComponent<Platform::AudioSource>()) {
    source->volume = SaveData::Instance ? SaveData::Instance->SFXVolume : 1.0f;
  }
}
