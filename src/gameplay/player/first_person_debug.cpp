/*
 * Couples the panel's sliders to the live tuning values: fields of the player's controller and
 * camera, and the engine's target frame rate. Start sets the frame rate, finds the two player
 * components and then loads the sliders from the live values. After that the flow reverses:
 * UpdateValues copies the sliders back into the live values. The panel keeps no copy of any value,
 * so both directions finish by printing what the live fields hold. Unwired sliders, texts or
 * player parts are skipped one by one.
 */
#include "gameplay/player/first_person_debug.h"

#include <charconv>
#include <string>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

namespace {

// The shortest plain decimal that reads back as `value`: 12, 0.5, 5.335.
std::string Plain(float value) {
  char buffer[64];
  // Even the longest finite float in fixed notation fits in 64 characters, so the error code needs
  // no check.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
  return std::string(buffer, result.ptr);
}

void Show(const Platform::Ref<Platform::Text>& text, float value) {
  if (text) text->text = Plain(value);
}

// Filling with notification would run UpdateValues after the first slider, and that would copy the
// still unfilled smoothing slider over the camera's real smoothing.
void Fill(const Platform::Ref<Platform::Slider>& slider, float value) {
  if (slider) slider->SetValueWithoutNotify(value);
}

}  // namespace

void FirstPersonDebug::Reflect(Platform::TypeBuilder<FirstPersonDebug>& type) {
  type.Field("SensitivitySlider", &FirstPersonDebug::SensitivitySlider)
      .Field("SensitivityValue", &FirstPersonDebug::SensitivityValue)
      .Field("SmoothingSlider", &FirstPersonDebug::SmoothingSlider)
      .Field("SmoothingValue", &FirstPersonDebug::SmoothingValue)
      .Field("MoveSpeedSlider", &FirstPersonDebug::MoveSpeedSlider)
      .Field("MoveSpeedValue", &FirstPersonDebug::MoveSpeedValue)
      .Field("RunSpeedSlider", &FirstPersonDebug::RunSpeedSlider)
      .Field("RunSpeedValue", &FirstPersonDebug::RunSpeedValue)
      .Field("TargetFPSSlider", &FirstPersonDebug::TargetFPSSlider)
      .Field("TargetFPSValue", &FirstPersonDebug::TargetFPSValue)
      .Field("DPI_Text", &FirstPersonDebug::DPI_Text)
      .Field("DebugPanel", &FirstPersonDebug::DebugPanel)
      .Field("_firstPersonMovement", &FirstPersonDebug::_firstPersonMovement, "found at start")
      .Field("_firstPersonCamera", &FirstPersonDebug::_firstPersonCamera, "found at start")
      .Operation("InitValues", &FirstPersonDebug::InitValues)
      .Operation("UpdateValues", &FirstPersonDebug::UpdateValues)
      .Operation("UpdateSliderText", &FirstPersonDebug::UpdateSliderText);
}

// Returns a reference into the engine's time settings, so assigning to the call changes the real
// frame rate target.
int& FirstPersonDebug::TargetFrameRate() const {
  return gameObject().engine().time().targetFrameRate;
}

void FirstPersonDebug::Start() {
  // Must come before InitValues, which reads this value back into the frame rate slider and its
  // text.
  TargetFrameRate() = kTargetFrameRate;
  Platform::Engine& engine = gameObject().engine();
  // A scene may wire them; otherwise the scene's player and the look among its children.
  if (!_firstPersonMovement)
    _firstPersonMovement = engine.FindObjectOfType<FirstPersonController>();
  // The camera is looked up through the controller, so this has to follow the controller search;
  // with no controller, only a camera wired in the scene is used.
  if (!_firstPersonCamera && _firstPersonMovement) {
    _firstPersonCamera =
        _firstPersonMovement->gameObject().GetComponentInChildren<FirstPersonCamera>(true);
  }
  if (!_firstPersonMovement || !_firstPersonCamera) {
    Platform::LogWarning(
        "FirstPersonDebug: no FirstPersonController with a FirstPersonCamera in the scene; the "
        "tuning panel shows the frame rate only.");
  }
  if (DebugPanel) DebugPanel->SetActive(false);
  if (DPI_Text) DPI_Text->text = "DPI: " + Plain(engine.display().dpi);
  InitValues();
}

// Each half stands alone: a missing camera leaves the look sliders untouched while the speed
// sliders are still filled.
void FirstPersonDebug::InitValues() {
  if (_firstPersonCamera) {
    Fill(SensitivitySlider, _firstPersonCamera->Sensitivity);
    Fill(SmoothingSlider, _firstPersonCamera->Smoothing);
  }
  if (_firstPersonMovement) {
    Fill(MoveSpeedSlider, _firstPersonMovement->MoveSpeed);
    Fill(RunSpeedSlider, _firstPersonMovement->SprintSpeed);
  }
  Fill(TargetFPSSlider, static_cast<float>(TargetFrameRate()));
  ShowLiveValues();
}

// Copies every wired slider, not just the one that moved, so all of them must already hold
// sensible values when it runs. A value without a slider keeps its current setting.
void FirstPersonDebug::UpdateValues() {
  if (_firstPersonCamera) {
    if (SensitivitySlider) _firstPersonCamera->Sensitivity = SensitivitySlider->value();
    if (SmoothingSlider) _firstPersonCamera->Smoothing = SmoothingSlider->value();
  }
  if (_firstPersonMovement) {
    if (MoveSpeedSlider) _firstPersonMovement->MoveSpeed = MoveSpeedSlider->value();
    if (RunSpeedSlider) _firstPersonMovement->SprintSpeed = RunSpeedSlider->value();
  }
  // The cast drops the fraction: a slider at 59.9 sets 59, and the text then shows 59 because it
  // reads the stored rate.
  if (TargetFPSSlider) TargetFrameRate() = static_cast<int>(TargetFPSSlider->value());
  ShowLiveValues();
}

// Reads the sliders and changes no live value, so a frame rate slider at 59.9 shows 59.9 here.
void FirstPersonDebug::UpdateSliderText() {
  for (const auto& [slider, text] :
       {std::pair{SensitivitySlider, SensitivityValue}, std::pair{SmoothingSlider, SmoothingValue},
        std::pair{MoveSpeedSlider, MoveSpeedValue}, std::pair{RunSpeedSlider, RunSpeedValue},
        std::pair{TargetFPSSlider, TargetFPSValue}}) {
    if (slider) Show(text, slider->value());
  }
}

// Reads the live fields rather than the sliders, so a text is right even when its slider is not
// wired.
void FirstPersonDebug::ShowLiveValues() {
  if (_firstPersonCamera) {
    Show(SensitivityValue, _firstPersonCamera->Sensitivity);
    Show(SmoothingValue, _firstPersonCamera->Smoothing);
  }
  if (_firstPersonMovement) {
    Show(MoveSpeedValue, _firstPersonMovement->MoveSpeed);
    Show(RunSpeedValue, _firstPersonMovement->SprintSpeed);
  }
  Show(TargetFPSValue, static_cast<float>(TargetFrameRate()));
}
