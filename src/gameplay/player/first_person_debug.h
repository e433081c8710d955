#pragma once
// The tuning panel of the first-person controls: look sensitivity and smoothing, walking and
// running speed, and the target frame rate, each a slider with its value text. It starts
// hidden, aims at 60 frames per second and shows the screen's dots per inch.
//
// While the panel fills its sliders from the live values it does so without notification, so
// the sliders' change handler (UpdateValues) never writes back a set of half-filled sliders.

#include "gameplay/player/first_person_camera.h"
#include "gameplay/player/first_person_controller.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class FirstPersonDebug : public Platform::Component {
  COMPONENT(FirstPersonDebug, Platform::Component)

 public:
  static constexpr int kTargetFrameRate = 60;

  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::Slider> SensitivitySlider;
  Platform::Ref<Platform::Text> SensitivityValue;
  Platform::Ref<Platform::Slider> SmoothingSlider;
  Platform::Ref<Platform::Text> SmoothingValue;
  Platform::Ref<Platform::Slider> MoveSpeedSlider;
  Platform::Ref<Platform::Text> MoveSpeedValue;
  Platform::Ref<Platform::Slider> RunSpeedSlider;
  Platform::Ref<Platform::Text> RunSpeedValue;
  Platform::Ref<Platform::Slider> TargetFPSSlider;
  Platform::Ref<Platform::Text> TargetFPSValue;
  Platform::Ref<Platform::Text> DPI_Text;
  Platform::Ref<Platform::GameObject> DebugPanel;
  Platform::Ref<FirstPersonController> _firstPersonMovement;  // found at start
  Platform::Ref<FirstPersonCamera> _firstPersonCamera;        // found at start

  // The sliders and texts take the live values.
  void InitValues();
  // The sliders' values become the live values; the texts show the result.
  void UpdateValues();
  // Each value text shows its slider's value.
  void UpdateSliderText();

 protected:
  void Start() override;

 private:
  int& TargetFrameRate() const;
  void ShowLiveValues();
};
