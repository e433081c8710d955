// Driving a car on a real Bullet world from the on-screen driving buttons, pressed by fingers
// through the UI or held by keys through the desktop mapping, as the window does.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "platform/input/desktop_touch_input.h"
#include "platform/input/touch_button.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle.h"

namespace Platform::Testing {
namespace {

// The driving HUD: five 100 x 100 buttons along the bottom of a 1280 x 720 screen.
class DrivingTest : public UiTest {
 protected:
  DrivingTest() : desktop(engine().System<DesktopTouchInput>()) {
    // The mapping receives a pointer to keys, so what Hold presses there is seen when the next
    // frame is stepped.
    desktop.UseInputState(&keys);
    // The batch stays open until the constructor returns, so the car and the whole HUD are built
    // inside it.
    Engine::LoadBatch batch(engine());
    GameObject& ground = engine().CreateObject("Ground");
    // A box one unit high centred at -0.5 puts the road surface at y = 0.
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.AddComponent<BoxCollider>().size = {400, 1, 400};
    GameObject& body = engine().CreateObject("Car");
    body.transform().localPosition = {0, 1.0f, 0};
    body.AddComponent<BoxCollider>().size = {1.8f, 0.6f, 4.0f};
    body.AddComponent<Rigidbody>().mass = 1200.0f;
    car = &body.AddComponent<Vehicle>();
    driver = &body.AddComponent<DrivingInput>();

    hud = &MakeCanvas("DrivingHud");
    float x = 20.0f;
    for (const char* name : {"Left", "Right", "Throttle", "Brake", "Handbrake"}) {
      GameObject& button = MakeRect(*hud, name, {{x, 20}, {x + 100, 120}});
      button.AddComponent<Image>();
      button.AddComponent<TouchButton>();
      // A width of 100 plus a gap of 20 puts the left edges at 20, 140, 260, 380 and 500.
      x += 120.0f;
    }
  }
  // Both lookups are dereferenced unchecked, so the name must be one of the five HUD buttons.
  glm::vec2 ButtonCentre(const std::string& name) {
    return CenterOf(*engine().Find(name)->GetComponent<TouchButton>());
  }
  // Runs `frames` frames holding exactly `held` on the keyboard.
  void Hold(const std::vector<KeyCode>& held, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      keys.BeginFrame();
      // Everything is released before the listed keys go down, so a key left out of held is let
      // go. The last frame's keys stay down after the loop until the next Hold.
      keys.ReleaseAll();
      for (KeyCode key : held) keys.PressKey(key);
      Step();
    }
  }
  glm::vec3 CarAt() const { return car->gameObject().transform().position(); }

  InputState keys;
  DesktopTouchInput& desktop;
  // These pointers only observe objects that the engine created.
  Vehicle* car = nullptr;
  DrivingInput* driver = nullptr;
  GameObject* hud = nullptr;
};

TEST_F(DrivingTest, KeysDriveTheCarThroughTheButtons) {
  struct Case {
    std::vector<KeyCode> held;
    float throttle;
    float steer;  // after a second of holding
    bool handbrake;
  };
  // Opposite keys cancel out: W with S gives no throttle, and A with D no steering. Letters and
  // arrows must act alike.
  const Case cases[] = {
      {{}, 0, 0, false},
      {{KeyCode::W}, 1, 0, false},
      {{KeyCode::UpArrow}, 1, 0, false},
      {{KeyCode::S}, -1, 0, false},
      {{KeyCode::DownArrow}, -1, 0, false},
      {{KeyCode::W, KeyCode::S}, 0, 0, false},
      {{KeyCode::D}, 0, 1, false},
      {{KeyCode::RightArrow}, 0, 1, false},
      {{KeyCode::A}, 0, -1, false},
      {{KeyCode::LeftArrow}, 0, -1, false},
      {{KeyCode::A, KeyCode::D}, 0, 0, false},
      {{KeyCode::Space}, 0, 0, true},
      {{KeyCode::W, KeyCode::D, KeyCode::Space}, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.held.size()) + " keys, throttle " +
                 ::testing::PrintToString(c.throttle) + " steer " +
                 ::testing::PrintToString(c.steer));
    // Sixty frames are one second. At 3 per second, full lock takes about 20 frames, so steering
    // has settled by the time it is checked.
    Hold(c.held, 60);
    EXPECT_EQ(car->throttle, c.throttle);
    EXPECT_NEAR(car->steer, c.steer, 1e-4f);
    EXPECT_EQ(car->handbrake, c.handbrake);
    Hold({}, 60);  // back to centre before the next case
    EXPECT_NEAR(car->steer, 0.0f, 1e-4f);
  }
}

TEST_F(DrivingTest, SteeringEasesTowardsLockAndBack) {
  Hold({KeyCode::D}, 6);  // 0.1 s at 3 per second
  // Six frames at 3 per second give 0.3. The tolerance is smaller than one frame's step of 0.05,
  // so being a frame off fails.
  EXPECT_NEAR(car->steer, 0.3f, 0.02f);
  Hold({KeyCode::D}, 30);
  // After 36 frames the plain sum would be 1.8, so an exact 1 shows the clamp.
  EXPECT_EQ(car->steer, 1.0f);
  Hold({}, 6);  // 0.1 s back at 5 per second
  EXPECT_NEAR(car->steer, 0.5f, 0.02f);
  // Switching sides goes back through centre at the return rate.
  Hold({KeyCode::A}, 6);
  // From 0.5, six frames at 5 per second reach 0. At the slower steering rate the wheel would
  // still be at 0.2.
  EXPECT_NEAR(car->steer, 0.0f, 0.02f);
  Hold({KeyCode::A}, 60);
  EXPECT_EQ(car->steer, -1.0f);
}

TEST_F(DrivingTest, AFingerOnThrottleDrivesForwardAndOnBrakeStops) {
  // The car starts one unit up, so it gets half a second to settle before its position is noted.
  Simulate(0.5);
  const glm::vec3 start = CarAt();
  // The last argument identifies the finger. It keeps holding the button until PointerUp is called
  // with the same number.
  ui().PointerDown(ButtonCentre("Throttle"), 1);
  Simulate(3.0);
  EXPECT_GT(car->speedKmh(), 20.0f);
  EXPECT_GT(CarAt().z, start.z + 10.0f);
  ui().PointerUp(ButtonCentre("Throttle"), 1);
  ui().PointerDown(ButtonCentre("Brake"), 2);
  // Gives the car at most eight seconds, but stops once it has slowed to 0.5, so the next check
  // sees it near rest.
  for (int i = 0; i < 60 * 8 && car->speedKmh() > 0.5f; ++i) Step();
  EXPECT_LT(std::abs(car->speedKmh()), 1.0f);
  ui().PointerUp(ButtonCentre("Brake"), 2);

  // A finger on Right turns it towards +x.
  ui().PointerDown(ButtonCentre("Throttle"), 1);
  ui().PointerDown(ButtonCentre("Right"), 3);
  Simulate(3.0);
  // The car began facing +z, where this component is 0. For a level car, 0.3 means a turn of about
  // 17 degrees.
  EXPECT_GT(car->gameObject().transform().forward().x, 0.3f);
}

TEST_F(DrivingTest, NoDrivingButtonsOnScreenMeansNoInput) {
  hud->SetActive(false);
  // With the HUD shown, these same keys give full throttle, full right lock and the handbrake, so
  // zeros here prove that keys act only through the buttons.
  Hold({KeyCode::W, KeyCode::D, KeyCode::Space}, 60);
  EXPECT_EQ(car->throttle, 0.0f);
  EXPECT_EQ(car->steer, 0.0f);
  EXPECT_FALSE(car->handbrake);
}

TEST_F(DrivingTest, GettingOutLetsGoAndHoldsTheBrakeAndGettingInReleasesIt) {
  Hold({KeyCode::W, KeyCode::D, KeyCode::Space}, 60);
  // The handbrake must be on first, or finding it off later would prove nothing.
  ASSERT_TRUE(car->handbrake);
  driver->SetEnabled(false);
  // One frame is enough because letting go is immediate. Eased at 5 per second, the steering would
  // have dropped by only about 0.08.
  Hold({KeyCode::W, KeyCode::D, KeyCode::Space}, 1);
  EXPECT_EQ(car->throttle, 0.0f);
  EXPECT_EQ(car->steer, 0.0f);
  EXPECT_FALSE(car->handbrake);
  EXPECT_EQ(car->brake, 1.0f);

  driver->SetEnabled(true);
  // A single frame must both release the brake and apply the throttle, or the car would start off
  // against its own brake.
  Hold({KeyCode::W}, 1);
  EXPECT_EQ(car->brake, 0.0f);
  EXPECT_EQ(car->throttle, 1.0f);
}

}  // namespace
}  // namespace Platform::Testing
