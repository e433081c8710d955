/*
 * Switches one car between parked and driven by keeping two settings opposed: the driving input's
 * enabled flag and the vehicle's parked state. Awake fetches the vehicle and the body from the
 * same object, and Start then parks the car, so it waits for a driver. The focus methods touch the
 * get-in button alone and leave the driving state as it is.
 */
#include "gameplay/vehicles/car_player.h"

#include "framework/game_controller/game_manager.h"
#include "platform/reflect/type_builder.h"
#include "platform/vehicle/driving_input.h"

using MirelGames::Briskwork::Controllers::GameManager;

void CarPlayer::Reflect(Platform::TypeBuilder<CarPlayer>& type) {
  type.Field("distance", &CarPlayer::distance, "metres")
      .Field("height", &CarPlayer::height, "metres")
      .Field("sitIntoCarBtn", &CarPlayer::sitIntoCarBtn)
      .Field("rcc_CarControllerV3", &CarPlayer::rcc_CarControllerV3, "taken on creation")
      .Field("carRigidBody", &CarPlayer::carRigidBody, "taken on creation")
      .Field("vehicleName", &CarPlayer::vehicleName)
      .Field("driverFigure", &CarPlayer::driverFigure, "none: the default driver")
      .Field("getOutPoint", &CarPlayer::getOutPoint, "none: where the thief stood")
      .Operation("InitPlayer", &CarPlayer::InitPlayer)
      .Operation("OnFocusCarPlayer", &CarPlayer::OnFocusCarPlayer)
      .Operation("OnLooseFocusCarPlayer", &CarPlayer::OnLooseFocusCarPlayer)
      .Operation("EnableRCC_CanControlTheCarPlayer", &CarPlayer::EnableRCC_CanControlTheCarPlayer)
      .Operation("DisableRCC_CanControlTheCarPlayer", &CarPlayer::DisableRCC_CanControlTheCarPlayer)
      .Operation("SetTheControlAndIsKinematic", &CarPlayer::SetTheControlAndIsKinematic)
      .Operation("SetCanControlRCC_CarController", &CarPlayer::SetCanControlRCC_CarController)
      .Operation("SetKinematic", &CarPlayer::SetKinematic);
}

void CarPlayer::Awake() {
  // SetKinematic reaches the vehicle through this reference, so parking has no effect while it is
  // empty.
  rcc_CarControllerV3 = gameObject().GetComponent<Platform::Vehicle>();
  carRigidBody = gameObject().GetComponent<Platform::Rigidbody>();
}

void CarPlayer::Start() {
  InitPlayer();
  // In level 9 a car named Player1 or player2 is first parked and then deactivates its own object,
  // while a TecleTracer stays. In other levels the name is not looked at.
  if (GameManager::Instance().CurrentLevel == kTecleTracerOnlyLevel &&
      vehicleName != PlayerVehicleName::TecleTracer) {
    gameObject().SetActive(false);
  }
}

void CarPlayer::InitPlayer() {
  SetTheControlAndIsKinematic(false);
}

void CarPlayer::OnFocusCarPlayer() {
  if (sitIntoCarBtn) sitIntoCarBtn->SetActive(true);
}

void CarPlayer::OnLooseFocusCarPlayer() {
  if (sitIntoCarBtn) sitIntoCarBtn->SetActive(false);
}

void CarPlayer::SetTheControlAndIsKinematic(bool isState) {
  SetCanControlRCC_CarController(isState);
  // The flag is inverted here: true gives input on and not parked, false gives input off and
  // parked.
  SetKinematic(!isState);
}

void CarPlayer::SetCanControlRCC_CarController(bool canControl) {
  // The input is looked up on each call instead of being cached, and a car without one is passed
  // over.
  if (auto* input = gameObject().GetComponent<Platform::DrivingInput>()) {
    input->SetEnabled(canControl);
  }
}

void CarPlayer::SetKinematic(bool isKinematic) {
  // The kit parks a car by making its body kinematic and taking it off the wheels.
  if (Platform::Vehicle* vehicle = rcc_CarControllerV3.Get()) vehicle->SetParked(isKinematic);
}

bool CarPlayer::CanControl() const {
  const auto* input = gameObject().GetComponent<Platform::DrivingInput>();
  // A car without the component counts as not controllable. The parked state is not consulted.
  return input && input->enabled();
}
