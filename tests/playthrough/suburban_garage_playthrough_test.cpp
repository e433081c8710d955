// Level 4, the suburban garage, headless on the real scene files through the on-screen
// controls: the bot takes the iron rod, opens the garage, gets in the sports car and drives it
// to the marked spot; the walk/drive switch both ways and back, across a pause; getting in
// before the rod; getting out on a slope; the clock running out; the car zone; cars put back
// on their wheels; the level-9 car rule.

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bot/player_bot.h"
#include "framework/game_controller/game_manager.h"
#include "game_fixture.h"
#include "gameplay/detectors/car_detection.h"
#include "gameplay/detectors/collosion_detector.h"
#include "gameplay/mission/game_manager_level.h"
#include "gameplay/player/first_person_camera.h"
#include "gameplay/player/first_person_controller.h"
#include "gameplay/vehicles/car_player.h"
#include "gameplay/vehicles/car_recovery.h"
#include "gameplay/vehicles/car_wheels.h"
#include "gameplay/vehicles/switch_player.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/minimap/minimap_route.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle.h"

namespace Thief::Testing {
namespace {

using Bot::BotPlan;
using Bot::PlayerBot;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Generic::GameState;

// Steps of Level4.json: the one after the thief has got into the car.
constexpr std::size_t kAfterGetIn = 14;

BotPlan Plan(const std::string& file) {
  auto plan = Bot::LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans" / file);
  EXPECT_TRUE(plan.ok()) << plan.error();
  return plan.ok() ? std::move(plan).value() : BotPlan{};
}

std::vector<Bot::BotStep> Steps(const std::string& json) {
  auto plan = Bot::ParseBotPlan(R"({"name": "steps", "steps": )" + json + "}", "steps.json");
  EXPECT_TRUE(plan.ok()) << plan.error();
  return plan.ok() ? plan->steps : std::vector<Bot::BotStep>{};
}

float Yaw(const Platform::Transform& transform) {
  const glm::vec3 f = transform.forward();
  return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

float AngleApart(float a, float b) {
  float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
  return std::abs(d);
}

class SuburbanGaragePlaythroughTest : public GameFixture {
 protected:
  PlayerBot::Status Play(PlayerBot& bot, double seconds,
                         const std::function<void()>& onFrame = nullptr) {
    const double end = engine().time().unscaledTime + seconds;
    while (bot.status() == PlayerBot::Status::Running && engine().time().unscaledTime < end) {
      engine().Frame();
      if (onFrame) onFrame();
    }
    return bot.status();
  }
  void Run(BotPlan plan, double seconds = 120.0) {
    PlayerBot bot(engine(), std::move(plan));
    ASSERT_EQ(Play(bot, seconds), PlayerBot::Status::Succeeded) << bot.failure();
  }
  // The gameplay scene at `level`, its briefing up (the plans start by dismissing it).
  void StartLevel(int level) {
    Boot("MainMenu");
    Simulate(2.0);
    GameManager::Instance().SessionStartScene =
        MirelGames::Briskwork::Generic::Scenes::LevelSelection;
    GameManager::Instance().CurrentLevel = level;
    Platform::SceneManager::LoadScene("GamePlay");
    engine().RunFrames(2);
  }
  static BotPlan Prefix(BotPlan plan, std::size_t index, std::vector<Bot::BotStep> extra = {}) {
    plan.steps.resize(index);
    plan.steps.insert(plan.steps.end(), extra.begin(), extra.end());
    return plan;
  }
  Platform::GameObject& Player() {
    return engine().FindObjectOfType<FirstPersonController>(true)->gameObject();
  }
  CarPlayer& SportsCar() {
    Platform::GameObject* car = engine().Find("SportsCar");
    EXPECT_TRUE(car);
    return *car->GetComponent<CarPlayer>();
  }
  bool Shown(const char* name) { return engine().Find(name) != nullptr; }
  std::string MainCamera() {
    Platform::Camera* camera = Platform::Camera::FindMain(engine());
    return camera ? camera->gameObject().name : "";
  }
  // Exactly one of walking and driving shows: its HUD, its camera, its input.
  void ExpectOnFoot() {
    EXPECT_TRUE(Shown("Controls"));
    EXPECT_FALSE(Shown("DrivingControls"));
    EXPECT_EQ(MainCamera(), "Main Camera");
    EXPECT_TRUE(Shown("Crosshair"));
    EXPECT_TRUE(Player().activeInHierarchy());
    EXPECT_FALSE(SwitchPlayer::instance->IsDriving());
    EXPECT_FALSE(SportsCar().CanControl());
    EXPECT_TRUE(SportsCar().rcc_CarControllerV3->parked());
  }
  void ExpectDriving() {
    EXPECT_FALSE(Shown("Controls"));
    EXPECT_TRUE(Shown("DrivingControls"));
    EXPECT_EQ(MainCamera(), "ChaseCamera");
    EXPECT_FALSE(Player().activeInHierarchy());
    EXPECT_EQ(SwitchPlayer::instance->DrivenCar(), &SportsCar());
    EXPECT_TRUE(SportsCar().CanControl());
    EXPECT_FALSE(SportsCar().rcc_CarControllerV3->parked());
    EXPECT_TRUE(engine().Find("Driver")) << "a thief sits at the wheel";
    // Nothing of the walking view stays on screen.
    EXPECT_FALSE(Shown("Crosshair"));
    EXPECT_FALSE(Shown("SitInCarButton"));
    EXPECT_EQ(engine().Find("PromptText")->GetComponent<Platform::Text>()->text, "");
  }
  // Drops a car of `prefab` at `position`, simulated and left to fall.
  CarPlayer& DropCar(const char* prefab, glm::vec3 position) {
    auto loaded = Platform::Resources::LoadPrefab(prefab);
    EXPECT_TRUE(loaded);
    Platform::GameObject& car = Platform::Instantiate(*loaded);
    car.transform().SetPosition(position);
    engine().RunFrames(1);
    auto* player = car.GetComponent<CarPlayer>();
    player->SetKinematic(false);
    return *player;
  }
};

TEST_F(SuburbanGaragePlaythroughTest, TheBotStealsTheSportsCarAndDrivesItToTheMarkedSpot) {
  StartLevel(4);
  ASSERT_TRUE(engine().Find("Level04"));
  int bothOrNeither = 0;
  int arrivals = 0;
  int lastObjectives = -1;
  bool drove = false;
  bool won = false;
  std::size_t longestRoute = 0;  // the minimap's way to the marked spot, in corners
  PlayerBot bot(engine(), Plan("Level4.json"));
  const auto status = Play(bot, 150.0, [&] {
    if (!engine().Find("Level04")) return;  // the next level is loading
    if (Shown("Controls") == Shown("DrivingControls")) ++bothOrNeither;
    drove = drove || (SwitchPlayer::instance && SwitchPlayer::instance->IsDriving());
    if (auto* zone = engine().FindObjectOfType<CarDetection>(true); zone && zone->arrived()) {
      if (lastObjectives != GameManager::Instance().Objectives) ++arrivals;
      lastObjectives = GameManager::Instance().Objectives;
    }
    won = won || Shown("LevelComplete");
    if (auto* route = engine().FindObjectOfType<Platform::MinimapRoute>()) {
      const auto& corners = route->points();
      if (!corners.empty() && glm::distance(corners.back(), glm::vec3(45, 0, -18)) < 1.0f) {
        longestRoute = std::max(longestRoute, corners.size());
      }
    }
  });
  ASSERT_EQ(status, PlayerBot::Status::Succeeded) << bot.failure();
  EXPECT_TRUE(drove);
  EXPECT_TRUE(won);
  EXPECT_EQ(arrivals, 1);
  EXPECT_GE(longestRoute, 2u) << "the minimap showed the way to the spot";
  EXPECT_EQ(bothOrNeither, 0) << "frames with both HUDs or none";
  ASSERT_TRUE(WaitForScene("GamePlay"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 5);
}

TEST_F(SuburbanGaragePlaythroughTest, SwitchesToTheCarAndBackAcrossAPause) {
  StartLevel(4);
  Run(Prefix(Plan("Level4.json"), kAfterGetIn));
  ExpectDriving();

  // A pause leaves the driving controls and the chase camera as they were.
  ASSERT_TRUE(Tap("PauseButton"));
  EXPECT_TRUE(Shown("PauseScreen"));
  ExpectDriving();
  ASSERT_TRUE(Tap("ResumeButton"));
  ExpectDriving();

  ASSERT_TRUE(Tap("GetOutButton"));
  ExpectOnFoot();
  EXPECT_FALSE(engine().Find("Driver"));
  EXPECT_EQ(Player().transform().parent(), nullptr);

  // Getting out again on foot changes nothing.
  const glm::vec3 standing = Player().transform().position();
  SwitchPlayer::instance->ActiveTheFirstPerson();
  engine().RunFrames(2);
  ExpectOnFoot();
  EXPECT_LT(glm::distance(Player().transform().position(), standing), 0.05f);

  // Facing away from the car, a get-in (a stale button press) does nothing: the car is no
  // longer in focus, though it was the last thing focused.
  Run(Prefix(Plan("Level4.json"), 0, Steps(R"([{"lookAt": [6.9, -8]}, {"wait": 0.2}])")));
  ASSERT_EQ(Game_Manager::instance->CurrentGameManagerinteractable->gameObject().name, "SportsCar");
  SwitchPlayer::instance->ActiveTheVehicle();
  engine().RunFrames(2);
  ExpectOnFoot();

  // And back in.
  Run(Prefix(Plan("Level4.json"), 0,
             Steps(R"([{"lookAt": "SportsCar"}, {"getIn": "SitInCarButton", "timeout": 5}])")));
  ExpectDriving();
}

TEST_F(SuburbanGaragePlaythroughTest, GettingInBeforeTheIronRodDoesNothing) {
  StartLevel(4);
  // As if the garage had been left open: its handle is there without the rod.
  Run(Prefix(Plan("Level4.json"), 3));
  engine().Find("Level04")->transform().Find("GarageHandle")->gameObject().SetActive(true);
  Run(Prefix(Plan("Level4.json"), 0, Steps(R"([
      {"walk": [[5.2, -1.6]], "within": 0.3}, {"lookAt": "GarageHandle"},
      {"press": "Interact", "timeout": 5}, {"wait": 2.5},
      {"walk": [[5.2, 0.5]], "within": 0.3}, {"lookAt": "SportsCar"},
      {"tap": "SitInCarButton", "timeout": 5}, {"wait": 0.5}])")));
  EXPECT_FALSE(Game_Manager::instance->IsIronPlayerSelected);
  ExpectOnFoot();

  // With the rod taken from the tool chest the same button drives off.
  Run(Prefix(Plan("Level4.json"), 0, Steps(R"([
      {"walk": [[-2.5, -5.0]], "within": 0.3}, {"lookAt": "IronRod"},
      {"press": "Interact", "timeout": 5}, {"wait": 1.0},
      {"walk": [[5.2, 0.5]], "within": 0.3}, {"lookAt": "SportsCar"},
      {"getIn": "SitInCarButton", "timeout": 5}])")));
  EXPECT_TRUE(Game_Manager::instance->IsIronPlayerSelected);
  ExpectDriving();
}

TEST_F(SuburbanGaragePlaythroughTest, GettingOutOnASlopeStandsThePlayerUprightFacingTheCarsWay) {
  StartLevel(4);
  Run(Prefix(Plan("Level4.json"), kAfterGetIn));
  // The wheels spin with the speed and the front ones turn with the steering.
  auto* wheels = SportsCar().gameObject().GetComponent<CarWheels>();
  float worstSteerMismatch = 0.0f;
  float mostSteer = 0.0f;
  PlayerBot bot(engine(), Prefix(Plan("Level4.json"), 0, Steps(R"([
      {"drive": [[12, -9], [21, -10], [27, -10]], "within": 1.5, "timeout": 40},
      {"getOut": "GetOutButton", "timeout": 5}])")));
  ASSERT_EQ(Play(bot, 60.0,
                 [&] {
                   const Platform::Vehicle* car = SportsCar().rcc_CarControllerV3.Get();
                   // The axle turns only with the steering, whatever the spin.
                   const glm::vec3 axle =
                       wheels->frontLeft->localRotation.value() * glm::vec3(1, 0, 0);
                   const float wheelSteer = glm::degrees(std::atan2(-axle.z, axle.x));
                   worstSteerMismatch =
                       std::max(worstSteerMismatch, std::abs(wheelSteer - car->steerAngle()));
                   mostSteer = std::max(mostSteer, std::abs(car->steerAngle()));
                 }),
            PlayerBot::Status::Succeeded)
      << bot.failure();
  EXPECT_GT(mostSteer, 5.0f);
  EXPECT_LT(worstSteerMismatch, 0.5f);
  EXPECT_NE(wheels->spin(), 0.0f);

  ExpectOnFoot();
  const Platform::Transform& car = SportsCar().transform();
  const Platform::Transform& body = Player().transform();
  ASSERT_LT(car.up().y, std::cos(glm::radians(4.0f))) << "the car stands on the bank";
  EXPECT_GT(car.position().x, 24.0f);
  EXPECT_GT(glm::dot(body.up(), glm::vec3(0, 1, 0)), 0.9999f) << "upright";
  EXPECT_LT(AngleApart(Yaw(body), Yaw(car)), 1.0f) << "facing the car's way";
  const glm::vec2 apart(body.position().x - car.position().x, body.position().z - car.position().z);
  EXPECT_LT(glm::length(apart), 2.5f) << "beside the car";
  // The look goes on from there and the thief stands on the bank.
  Simulate(1.0);
  EXPECT_LT(AngleApart(Yaw(body), Yaw(car)), 1.0f);
  EXPECT_LT(glm::length(glm::vec2(body.position().x - car.position().x,
                                  body.position().z - car.position().z)),
            2.5f);
  EXPECT_GT(body.position().y, car.position().y - 1.5f);
}

TEST_F(SuburbanGaragePlaythroughTest, TheClockRunningOutWhileDrivingLosesTheLevel) {
  StartLevel(4);
  Run(Prefix(Plan("Level4.json"), kAfterGetIn));
  Simulate(185.0);
  ASSERT_TRUE(Shown("RevivalPanel")) << "the revival is offered once";
  ExpectDriving();  // the offer pauses the drive; it does not switch anything
  ASSERT_TRUE(Tap("DeclineButton"));
  Simulate(2.0);
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameLoose);
  EXPECT_TRUE(Shown("LevelFailed"));
}

TEST_F(SuburbanGaragePlaythroughTest, OnlyTheExpectedCarsArrivalCountsAndOnlyOnce) {
  StartLevel(4);
  Run(Prefix(Plan("Level4.json"), 3));
  auto* zone = engine().FindObjectOfType<CarDetection>();
  ASSERT_TRUE(zone);
  const glm::vec3 spot = zone->transform().position() + glm::vec3(0, 2.0f, 0);
  const int open = GameManager::Instance().Objectives;

  // A car with another tag passes without effect on the arrival.
  CarPlayer& stranger = DropCar("Prefabs/Cars/TecleTracer", spot);
  Simulate(1.5);
  EXPECT_FALSE(zone->arrived());
  EXPECT_EQ(GameManager::Instance().Objectives, open);
  // Out of the way, so each entry below is the expected car's alone.
  engine().Destroy(stranger.gameObject());
  engine().RunFrames(1);

  // The expected car counts once, however often it comes back.
  CarPlayer& car = SportsCar();
  for (int entry = 0; entry < 2; ++entry) {
    zone->gameObject().SetActive(true);  // the zone hides itself after the first car
    car.SetKinematic(true);
    car.transform().SetPosition(spot + glm::vec3(0, 0, 6.0f * entry - 3.0f));
    car.SetKinematic(false);
    Simulate(1.5);
  }
  EXPECT_TRUE(zone->arrived());
  EXPECT_EQ(GameManager::Instance().Objectives, open - 1);
}

TEST_F(SuburbanGaragePlaythroughTest, ACarThatTurnsOverOrFallsOutIsPutBackOnItsWheels) {
  StartLevel(4);
  Run(Prefix(Plan("Level4.json"), kAfterGetIn));
  CarPlayer& car = SportsCar();
  auto* recovery = car.gameObject().GetComponent<CarRecovery>();
  Platform::Transform& body = car.transform();
  Simulate(1.0);
  const glm::vec3 parked = body.position();

  struct Mishap {
    const char* what;
    std::function<void()> cause;
  };
  const Mishap mishaps[] = {
      {"on its roof",
       [&] {
         car.SetKinematic(true);
         body.SetPosition(parked + glm::vec3(0, 1.5f, 0));
         body.SetRotation(Platform::QuatFromEuler({0, 0, 180}));
         car.SetKinematic(false);
       }},
      {"out of the level",
       [&] {
         car.SetKinematic(true);
         body.SetPosition(glm::vec3(parked.x, -40.0f, parked.z));
         car.SetKinematic(false);
       }},
  };
  int expected = 0;
  for (const Mishap& mishap : mishaps) {
    SCOPED_TRACE(mishap.what);
    mishap.cause();
    Simulate(4.0);
    EXPECT_EQ(recovery->recoveries(), ++expected);
    EXPECT_GT(body.up().y, 0.95f);
    EXPECT_LT(glm::distance(body.position(), parked), 3.0f);
    ExpectDriving();  // still at the wheel, never without a player
  }
}

TEST_F(SuburbanGaragePlaythroughTest, LevelNineOffersOnlyTheTecleTracer) {
  struct Case {
    int level;
    std::vector<bool> shown;  // SportsCar, Sedan, TecleTracer
  };
  for (const Case& c : {Case{9, {false, false, true}}, Case{4, {true, true, true}}}) {
    SCOPED_TRACE(c.level);
    StartLevel(c.level);
    std::vector<Platform::Ref<Platform::GameObject>> cars;
    for (const char* prefab :
         {"Prefabs/Cars/SportsCar", "Prefabs/Cars/Sedan", "Prefabs/Cars/TecleTracer"}) {
      cars.emplace_back(&Platform::Instantiate(*Platform::Resources::LoadPrefab(prefab)));
    }
    engine().RunFrames(2);
    for (std::size_t i = 0; i < cars.size(); ++i) {
      ASSERT_TRUE(cars[i]);
      EXPECT_EQ(cars[i]->activeSelf(), c.shown[i]) << cars[i]->name;
    }
    Restart();
  }
}

TEST_F(SuburbanGaragePlaythroughTest, EnablingTheStoppedCarsControlSetsItOn) {
  StartLevel(4);
  Run(Prefix(Plan("Level4.json"), 3));
  CarPlayer& car = DropCar("Prefabs/Cars/Sedan", {10, 2, -18});
  auto& trigger = car.gameObject().AddComponent<Platform::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {3, 2, 6};
  auto& stopper = car.gameObject().AddComponent<CollosionDetector>();
  auto* input = car.gameObject().GetComponent<Platform::DrivingInput>();
  auto* body = car.gameObject().GetComponent<Platform::Rigidbody>();
  car.SetCanControlRCC_CarController(true);

  stopper.DisableControlsForAI();
  EXPECT_TRUE(stopper.missionEnded);
  EXPECT_FALSE(input->enabled());
  EXPECT_EQ(body->constraints, Platform::RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(trigger.enabled());
  EXPECT_TRUE(car.gameObject().GetComponent<Platform::BoxCollider>()->enabled())
      << "the car keeps its body";
  for (int time = 0; time < 2; ++time) {
    stopper.EnableAiController();
    EXPECT_TRUE(input->enabled()) << "enabled " << time + 1 << " times";
    EXPECT_EQ(body->constraints, Platform::RigidbodyConstraints::None);
    EXPECT_TRUE(trigger.enabled());
  }
}

}  // namespace
}  // namespace Thief::Testing
