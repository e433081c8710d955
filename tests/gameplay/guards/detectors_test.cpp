// The devices of a mission: a security camera's cone (through walls by default, or only with
// a clear line), its alarm and the loss two seconds later, a blinded camera; the laptop hacked
// by holding its button; the room spray's smoke and bar; the spray can at the camera.

#include "gameplay/detectors/laptop_hacking.h"
#include "gameplay/detectors/room_sprayer.h"
#include "gameplay/detectors/security_camera_detector.h"
#include "gameplay/detectors/spray_maker.h"
#include "guard_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/render/shape_renderer.h"

namespace GuardTesting {
namespace {

// Each test builds a small scene on the guard scene, drives one device by moving the thief or
// calling the device's own methods, and reads the result after stepping time. `MakeCamera`
// supplies the camera tests and counts their events in `seen`, which every camera of a test
// shares. A test first steps with the thief outside the cone, so that entering it is a change the
// camera must notice. The laptop and spray tests wire their objects inside a load batch and act
// only after it has closed.
class Detectors : public GuardScene {
 protected:
  // A cone volume 4 m deep in front of a lens at (0, 2.5, 10), looking toward -z.
  SecurityCameraDetector& MakeCamera(bool lineOfSight) {
    // The batch holds back waking until the function returns, so the detector starts with its lens
    // and sight option already set.
    Platform::Engine::LoadBatch batch(engine());
    GameObject& cone = engine().CreateObject("CameraCone");
    // Centred at z 8 and 4 m deep, the volume spans z 6 to 10 and x -1.5 to 1.5. A thief at z 8 is
    // inside it, one at z 0 well outside.
    cone.transform().localPosition = {0, 1.5f, 8};
    auto& volume = cone.AddComponent<Platform::BoxCollider>();
    volume.size = {3, 3, 4};
    volume.isTrigger = true;
    cone.AddComponent<Platform::ShapeRenderer>();
    GameObject& lens = engine().CreateObject("Lens");
    lens.transform().localPosition = {0, 2.5f, 10};
    auto& camera = cone.AddComponent<SecurityCameraDetector>();
    camera.requireLineOfSight = lineOfSight;
    camera.lens = &lens.transform();
    camera.actionToInvoke.AddListener([this] { ++seen; });
    return camera;
  }
  int seen = 0;
};

// The checks bracket the two seconds: 0.5 + 0.5 + 0.8 = 1.8 s is still too early, and 0.3 s more
// makes 2.1 s. If coming back at 0.5 s restarted the wait, the loss would fall at about 2.5 s and
// the last checks would fail.
TEST_F(Detectors, AThiefInTheConeSoundsTheAlarmAndLosesTheLevelTwoSecondsLater) {
  MakePlayer({0, 0.05f, 0});
  SecurityCameraDetector& camera = MakeCamera(false);
  Step(2);
  auto* cone = camera.gameObject().GetComponent<Platform::ShapeRenderer>();
  EXPECT_EQ(cone->color, SecurityCameraDetector::kWatchingColor);
  PlaceThief({0, 0.05f, 8});
  Step(2);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(cone->color, SecurityCameraDetector::kAlarmedColor);
  EXPECT_TRUE(AlarmSounding());
  PlaceThief({0, 0.05f, 0});  // leaving at once changes nothing
  Simulate(0.5);
  PlaceThief({0, 0.05f, 8});  // nor does coming back: one alarm
  Simulate(0.5);
  PlaceThief({0, 0.05f, 0});
  Simulate(0.8);
  EXPECT_FALSE(Lost());
  Simulate(0.3);
  EXPECT_TRUE(Lost());
  // The loss ends the looping alarm as well.
  EXPECT_FALSE(AlarmSounding());
  EXPECT_EQ(seen, 1);
}

// `alarms` is the expected outcome, for the event and for the camera's own state.
struct WallCase {
  const char* name;
  bool lineOfSight;
  bool wall;
  bool alarms;
};

TEST_F(Detectors, ACameraSeesThroughAWallUnlessItNeedsAClearLine) {
  MakePlayer({0, 0.05f, 0});
  // The wall stands at z 9.2, between the lens at z 10 and the thief's spot at z 7.5. It lies
  // within the cone volume, so it can block the line of sight but not keep the thief out of the
  // trigger.
  GameObject& wall = AddWall("Wall", {0, 0, 9.2f}, {3, 3, 0.2f});
  for (const WallCase& c :
       {WallCase{"default, wall", false, true, true}, WallCase{"sight, wall", true, true, false},
        WallCase{"sight, clear", true, false, true}}) {
    SCOPED_TRACE(c.name);
    wall.SetActive(c.wall);
    SecurityCameraDetector& camera = MakeCamera(c.lineOfSight);
    // Each case makes its own camera, but the counter belongs to the fixture and would carry the
    // previous case's alarm over.
    seen = 0;
    Step(2);
    PlaceThief({0, 0.05f, 7.5f});
    Step(3);
    EXPECT_EQ(seen > 0, c.alarms);
    EXPECT_EQ(camera.alarmed(), c.alarms);
    // The thief leaves and the old camera goes before the next case begins, so the next camera
    // starts with an empty cone and no neighbour that could raise `seen`.
    PlaceThief({0, 0.05f, 0});
    engine().Destroy(camera.gameObject());
    Step(2);
  }
}

TEST_F(Detectors, ABlindedCameraFailsNothingAndStopsItsAlarm) {
  MakePlayer({0, 0.05f, 0});
  SecurityCameraDetector& camera = MakeCamera(false);
  Step(2);
  PlaceThief({0, 0.05f, 8});
  Step(2);
  ASSERT_TRUE(camera.alarmed());
  // One second in, the loss is still pending. The 3 s after the cone goes off run far past the
  // moment it was due, so a countdown that survived would show.
  Simulate(1.0);
  camera.gameObject().SetActive(false);  // the spray's scene list switches the cone off
  Simulate(3.0);
  EXPECT_FALSE(Lost());
  EXPECT_FALSE(AlarmSounding());
}

TEST_F(Detectors, BlindingACameraThatSawNothingLeavesAnotherCamerasAlarm) {
  MakePlayer({0, 0.05f, 0});
  SecurityCameraDetector& watching = MakeCamera(false);
  SecurityCameraDetector& quiet = MakeCamera(false);
  // Moved 20 m aside, this cone covers x 18.5 to 21.5 and never holds the thief.
  quiet.transform().SetPosition({20, 1.5f, 8});
  Step(2);
  PlaceThief({0, 0.05f, 8});
  Step(2);
  ASSERT_TRUE(watching.alarmed());
  ASSERT_FALSE(quiet.alarmed());
  // Both cameras sound the alarm through the scene's one sound helper, so a camera that raised
  // nothing must not silence it when switched off.
  quiet.gameObject().SetActive(false);
  EXPECT_TRUE(AlarmSounding());
  Simulate(2.1);
  EXPECT_TRUE(Lost());
}

TEST_F(Detectors, TheLaptopHackKeepsItsProgressAndFinishesOnce) {
  LaptopHacking* laptop = nullptr;
  Platform::Text* text = nullptr;
  {
    // The block closes the batch before the first step, so the laptop wakes with its text field
    // set.
    Platform::Engine::LoadBatch batch(engine());
    GameObject& textObject = engine().CreateObject("HackText");
    textObject.AddComponent<Platform::RectTransform>();
    text = &textObject.AddComponent<Platform::Text>();
    laptop = &engine().CreateObject("GreenButton").AddComponent<LaptopHacking>();
    laptop->hackingProgressText = text;
  }
  int hacked = 0;
  laptop->eventToInvokeAfterHack.AddListener([&] { ++hacked; });
  Step();
  laptop->OnMouseDown();
  // Progress grows per frame held: 60 frames give 6.0, or 0.1 a frame.
  Step(60);
  EXPECT_NEAR(laptop->val, 6.0f, 1e-3f);
  laptop->OnMouseUp();
  EXPECT_EQ(text->text, "Please Press And Hold The Green Button To Hack The Laptop.");
  Step(30);
  EXPECT_NEAR(laptop->val, 6.0f, 1e-3f) << "progress never decays";
  laptop->OnMouseDown();
  EXPECT_EQ(text->text, "");
  // With the first 60 this makes 119 frames held, just short of the end. Two more pass it, which
  // leaves a frame of slack for rounding in the summed float.
  Step(59);
  EXPECT_EQ(hacked, 0);
  Step(2);
  EXPECT_EQ(hacked, 1);
  EXPECT_TRUE(laptop->missionDone);
  EXPECT_EQ(text->text, "Laptop Hacked");
  Step(30);
  // Pressing again after the end must neither bring the prompt back nor run the event a second
  // time.
  laptop->OnMouseUp();
  laptop->OnMouseDown();
  Step(30);
  EXPECT_EQ(hacked, 1);
  EXPECT_EQ(text->text, "Laptop Hacked");
}

struct SprayCase {
  // Counted from the start of the spraying, not from the previous case; the loop steps only the
  // difference.
  int framesHeld;
  float fill;
  int afterSmokeRuns;
};

TEST_F(Detectors, TheRoomSprayFillsItsBarPerFrameAndKeepsRunningItsListUntilTheSmokeIsFull) {
  RoomSprayer* spray = nullptr;
  {
    Platform::Engine::LoadBatch batch(engine());
    GameObject& smoke = engine().CreateObject("Smoke");
    smoke.AddComponent<Platform::RectTransform>();
    auto& smokeImage = smoke.AddComponent<Platform::Image>();
    // Smoke and bar start hidden, so the checks after `ActivateSprayBar(true)` prove that the call
    // shows them.
    smoke.SetActive(false);
    GameObject& bar = engine().CreateObject("SprayBar");
    bar.AddComponent<Platform::RectTransform>();
    auto& barImage = bar.AddComponent<Platform::Image>();
    barImage.SetFillAmount(0.0f);
    bar.SetActive(false);
    GameObject& button = engine().CreateObject("SprayButton");
    spray = &engine().CreateObject("RoomSprayer").AddComponent<RoomSprayer>();
    spray->smokeImage = &smokeImage;
    spray->sprayBar = &barImage;
    spray->btnPressing = &button;
    // Smoke grows by 10 a frame up to 200, hence 20 frames. The bar grows by 0.125, which a float
    // holds exactly, so the eighth frame reaches 1 without rounding.
    spray->sprayEffectSpeed = 10.0f;
    spray->maxAlpha = 200.0f;         // 20 frames of smoke
    spray->fillAmountSpeed = 0.125f;  // 8 frames of bar
  }
  int runs = 0;
  spray->eventAfterSmokeEffect.AddListener([&] { ++runs; });
  Step();
  spray->ActivateSprayBar(true);
  EXPECT_TRUE(spray->smokeImage->gameObject().activeSelf());
  EXPECT_TRUE(spray->sprayBar->gameObject().activeSelf());
  int held = 0;
  // The list runs on every frame from the one that fills the bar to the one that fills the smoke:
  // once by frame 8, 5 times by frame 12, 13 times by frame 20 (20 - 8 + 1), and no more by frame
  // 30.
  for (const SprayCase& c :
       {SprayCase{4, 0.5f, 0}, SprayCase{7, 0.875f, 0}, SprayCase{8, 1.0f, 1},
        SprayCase{12, 1.0f, 5}, SprayCase{20, 1.0f, 13}, SprayCase{30, 1.0f, 13}}) {
    SCOPED_TRACE(c.framesHeld);
    Step(c.framesHeld - held);
    held = c.framesHeld;
    EXPECT_FLOAT_EQ(spray->sprayBar->fillAmount(), c.fill);
    EXPECT_EQ(runs, c.afterSmokeRuns);
  }
  EXPECT_FALSE(spray->sprayBar->gameObject().activeSelf());
  EXPECT_FALSE(spray->btnPressing->activeSelf());
  EXPECT_FLOAT_EQ(spray->_spraySmokeValue, 200.0f);
  // The smoke value counts in 255ths, so 200 becomes an alpha of about 0.784.
  EXPECT_NEAR(spray->smokeImage->color.w, 200.0f / 255.0f, 1e-5f);
  spray->ActivateSprayBar(false);
  Step(5);
  EXPECT_EQ(runs, 13);
}

TEST_F(Detectors, TheSprayCanShowsTheLaptopAfterItsSprayingTime) {
  SprayMaker* can = nullptr;
  GameObject* spot = nullptr;
  {
    Platform::Engine::LoadBatch batch(engine());
    GameObject& particles = engine().CreateObject("SprayParticles");
    auto& system = particles.AddComponent<Platform::ParticleSystem>();
    particles.SetActive(false);
    GameObject& logo = engine().CreateObject("SprayLogo");
    spot = &engine().CreateObject("SpraySpot");
    spot->AddComponent<Platform::BoxCollider>().isTrigger = true;
    GameObject& laptop = engine().CreateObject("Laptop");
    // The laptop starts hidden; showing it is the result the test waits for.
    laptop.SetActive(false);
    GameObject& canvas = engine().CreateObject("SprayCanvas");
    canvas.SetActive(false);
    can = &engine().CreateObject("SprayCan").AddComponent<SprayMaker>();
    can->SprayParticle = &system;
    can->SprayParticleObject = &particles;
    can->SprayLogo = &logo;
    can->SprayLocationObject = spot;
    can->Laptop = &laptop;
    can->SprayCanvas = &canvas;
    can->StopParticletime = 1.5f;
  }
  Step();
  can->ActiveSprayLocationButton();
  EXPECT_TRUE(can->SprayLogo->activeSelf());
  can->RunParticleSystem();
  EXPECT_TRUE(can->SprayParticle->isPlaying());
  EXPECT_TRUE(can->SprayCanvas->activeSelf());
  // The spraying time is 1.5 s, so nothing may change at 1.4 s and everything must have changed at
  // 1.6 s.
  Simulate(1.4);
  EXPECT_FALSE(can->Laptop->activeSelf());
  EXPECT_TRUE(spot->activeSelf());
  Simulate(0.2);
  EXPECT_TRUE(can->Laptop->activeSelf());
  EXPECT_FALSE(spot->activeSelf());
  // The spot's collider is switched off in its own right, besides the object that carries it.
  EXPECT_FALSE(spot->GetComponent<Platform::BoxCollider>()->enabled());
  EXPECT_FALSE(can->SprayLogo->activeSelf());
  EXPECT_FALSE(can->SprayCanvas->activeSelf());
  EXPECT_FALSE(can->SprayParticleObject->activeSelf());
}

}  // namespace
}  // namespace GuardTesting
