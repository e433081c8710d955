// The tuning panel: it fills its sliders from the live controls without writing anything back,
// applies moved sliders to the controls and the frame rate, and shows the numbers plainly.

#include <optional>
#include <string>

#include "../../framework/audio/sound_test_support.h"
#include "../../framework/framework_fixture.h"
#include "gameplay/player/first_person_camera.h"
#include "gameplay/player/first_person_controller.h"
#include "gameplay/player/first_person_debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Platform::GameObject;
using Platform::Slider;
using Platform::Text;

// Builds a small scene holding the tuning panel and, when asked, a player, then checks how values
// travel between them. On the first frame values flow from the controls into the sliders and their
// texts. After that a slider change flows back through UpdateValues to the camera, the controller
// and the engine's target frame rate. Each test therefore calls Build, then Step, and only then
// moves sliders. The pointers are borrowed from engine objects, and camera_ and controller_ stay
// null when Build gets false.
class FirstPersonDebugTest : public FrameworkTest {
 protected:
  FirstPersonDebugTest() { UseDummyAudioDriver(); }

  // The panel with its five sliders, each wired to UpdateValues as the scene wires them, and
  // optionally the player it tunes.
  void Build(bool withPlayer) {
    // The batch lives until Build returns, so it also covers the references and tuning values
    // assigned after each AddComponent.
    Platform::Engine::LoadBatch batch(engine());
    if (withPlayer) {
      GameObject& player = engine().CreateObject("FirstPersonPlayer");
      player.AddComponent<Platform::CharacterController>();
      camera_ = &player.AddComponent<FirstPersonCamera>();
      controller_ = &player.AddComponent<FirstPersonController>();
      // These four values differ from one another and lie inside the ranges of their sliders
      // below, such as 12 within 1 to 20, so each slider can hold its control's value unchanged.
      camera_->Sensitivity = 0.05f;
      camera_->Smoothing = 20.0f;
      controller_->MoveSpeed = 12.0f;
      controller_->SprintSpeed = 5.335f;
    }
    GameObject& object = engine().CreateObject("DebugCanvas");
    // The panel is an object apart from the one carrying FirstPersonDebug, so hiding the panel
    // leaves the component's own object active.
    panel_ = &engine().CreateObject("DebugPanel");
    debug_ = &object.AddComponent<FirstPersonDebug>();
    debug_->SensitivitySlider = MakeSlider(object, 0.0f, 1.0f);
    debug_->SmoothingSlider = MakeSlider(object, 1.0f, 50.0f);
    debug_->MoveSpeedSlider = MakeSlider(object, 1.0f, 20.0f);
    debug_->RunSpeedSlider = MakeSlider(object, 1.0f, 20.0f);
    debug_->TargetFPSSlider = MakeSlider(object, 10.0f, 120.0f);
    debug_->SensitivityValue = MakeText();
    debug_->SmoothingValue = MakeText();
    debug_->MoveSpeedValue = MakeText();
    debug_->RunSpeedValue = MakeText();
    debug_->TargetFPSValue = MakeText();
    debug_->DPI_Text = MakeText();
    debug_->DebugPanel = panel_;
  }

  // The range is set before the listener is attached, so setting it cannot call UpdateValues. The
  // target must be the object that carries FirstPersonDebug.
  Slider* MakeSlider(GameObject& target, float min, float max) {
    Slider& slider = engine().CreateObject("Slider").AddComponent<Slider>();
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    // Component and method are given as strings, so renaming either one in the game code means
    // changing it here too; the compiler will not notice.
    slider.onValueChanged.persistentCalls.push_back(
        {&target, "FirstPersonDebug", "UpdateValues", std::nullopt, {}, false});
    return &slider;
  }
  Text* MakeText() { return &engine().CreateObject("Value").AddComponent<Text>(); }

  FirstPersonCamera* camera_ = nullptr;
  FirstPersonController* controller_ = nullptr;
  FirstPersonDebug* debug_ = nullptr;
  GameObject* panel_ = nullptr;
};

TEST_F(FirstPersonDebugTest, StartingFillsTheSlidersWithoutChangingTheControls) {
  // Set before the first frame, because the DPI text is checked after a single step.
  engine().display().dpi = 326.0f;
  Build(true);
  Step();  // first frame
  EXPECT_EQ(debug_->_firstPersonMovement, controller_);
  EXPECT_EQ(debug_->_firstPersonCamera, camera_);
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_EQ(engine().time().targetFrameRate, 60);
  EXPECT_EQ(debug_->DPI_Text->text, "DPI: 326");

  // Every control keeps its value: no slider wrote back while the others were still unset.
  EXPECT_FLOAT_EQ(camera_->Sensitivity, 0.05f);
  EXPECT_FLOAT_EQ(camera_->Smoothing, 20.0f);
  EXPECT_FLOAT_EQ(controller_->MoveSpeed, 12.0f);
  EXPECT_FLOAT_EQ(controller_->SprintSpeed, 5.335f);

  EXPECT_FLOAT_EQ(debug_->SensitivitySlider->value(), 0.05f);
  EXPECT_FLOAT_EQ(debug_->SmoothingSlider->value(), 20.0f);
  EXPECT_FLOAT_EQ(debug_->MoveSpeedSlider->value(), 12.0f);
  EXPECT_FLOAT_EQ(debug_->RunSpeedSlider->value(), 5.335f);
  EXPECT_FLOAT_EQ(debug_->TargetFPSSlider->value(), 60.0f);

  // Texts carry no padding zeros: 20.0f reads "20" and 5.335f reads "5.335".
  EXPECT_EQ(debug_->SensitivityValue->text, "0.05");
  EXPECT_EQ(debug_->SmoothingValue->text, "20");
  EXPECT_EQ(debug_->MoveSpeedValue->text, "12");
  EXPECT_EQ(debug_->RunSpeedValue->text, "5.335");
  EXPECT_EQ(debug_->TargetFPSValue->text, "60");
}

TEST_F(FirstPersonDebugTest, MovingASliderAppliesEverySliderAndShowsTheLiveValues) {
  Build(true);
  Step();
  // SetValue notifies the listener, so UpdateValues has run by the time the next line checks the
  // controller, with no further Step.
  debug_->MoveSpeedSlider->SetValue(8.5f);
  EXPECT_FLOAT_EQ(controller_->MoveSpeed, 8.5f);
  EXPECT_FLOAT_EQ(controller_->SprintSpeed, 5.335f);  // the other sliders held the live values
  EXPECT_FLOAT_EQ(camera_->Sensitivity, 0.05f);
  EXPECT_EQ(debug_->MoveSpeedValue->text, "8.5");

  debug_->RunSpeedSlider->SetValue(15.0f);
  EXPECT_FLOAT_EQ(controller_->SprintSpeed, 15.0f);
  debug_->SmoothingSlider->SetValue(7.25f);
  EXPECT_FLOAT_EQ(camera_->Smoothing, 7.25f);
  debug_->SensitivitySlider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(camera_->Sensitivity, 0.5f);
  EXPECT_EQ(debug_->SensitivityValue->text, "0.5");

  debug_->TargetFPSSlider->SetValue(45.7f);  // truncated to a whole frame rate
  EXPECT_EQ(engine().time().targetFrameRate, 45);
  // This text shows the applied rate, 45, and not the slider's 45.7; UpdateSliderText in the next
  // test prints the slider's fraction instead.
  EXPECT_EQ(debug_->TargetFPSValue->text, "45");
}

TEST_F(FirstPersonDebugTest, TheSliderTextsShowTheSlidersOwnValues) {
  Build(true);
  Step();
  // Changing the sliders without notifying keeps UpdateValues out, so slider and control disagree
  // (3 against 12) and the texts reveal which of them was read.
  debug_->MoveSpeedSlider->SetValueWithoutNotify(3.0f);
  debug_->TargetFPSSlider->SetValueWithoutNotify(30.5f);
  debug_->UpdateSliderText();
  EXPECT_EQ(debug_->MoveSpeedValue->text, "3");
  EXPECT_EQ(debug_->TargetFPSValue->text, "30.5");
  EXPECT_FLOAT_EQ(controller_->MoveSpeed, 12.0f);  // nothing applied
  EXPECT_EQ(engine().time().targetFrameRate, 60);
}

TEST_F(FirstPersonDebugTest, WithoutAPlayerOnlyTheFrameRateIsTuned) {
  Build(false);
  Step();
  EXPECT_EQ(Count("[Warning] FirstPersonDebug: no FirstPersonController with a "
                  "FirstPersonCamera in the scene; the tuning panel shows the frame rate only."),
            1);
  EXPECT_EQ(debug_->TargetFPSValue->text, "60");
  // This still calls UpdateValues, which has to cope with the missing controller and camera and go
  // on to apply the frame rate.
  debug_->MoveSpeedSlider->SetValue(8.0f);
  debug_->TargetFPSSlider->SetValue(90.0f);
  EXPECT_EQ(engine().time().targetFrameRate, 90);
  EXPECT_EQ(debug_->MoveSpeedValue->text, "");
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
