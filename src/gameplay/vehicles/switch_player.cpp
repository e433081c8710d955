/*
 * Moves control between a walking player and a car, with `driven_` recording which side is active.
 * Getting in makes its checks first, then switches the car, the player object, the driver figure,
 * the camera and the on-screen controls. Getting out clears the record and reverses those steps,
 * detaching and straightening the player before showing it again. An unset player, driver, camera
 * manager or canvas manager is skipped, and the rest of the switch still goes ahead.
 */
#include "gameplay/vehicles/switch_player.h"

#include <cmath>

#include "gameplay/interaction/interactable.h"
#include "gameplay/mission/game_manager_level.h"
#include "gameplay/player/first_person_camera.h"
#include "gameplay/player/first_person_controller.h"
#include "gameplay/vehicles/camera_manager.h"
#include "gameplay/vehicles/canvas_manager.h"
#include "gameplay/vehicles/car_player.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/image.h"

void SwitchPlayer::Reflect(Platform::TypeBuilder<SwitchPlayer>& type) {
  type.Field("firstPersonGameObject", &SwitchPlayer::firstPersonGameObject)
      .Field("secondPersonGameObject", &SwitchPlayer::secondPersonGameObject)
      .Field("ObjectedParent", &SwitchPlayer::ObjectedParent)
      .Operation("ActiveTheVehicle", &SwitchPlayer::ActiveTheVehicle)
      .Operation("ActiveTheFirstPerson", &SwitchPlayer::ActiveTheFirstPerson);
}

void SwitchPlayer::Awake() {
  if (!instance) instance = this;
}

void SwitchPlayer::OnDestroy() {
  // Only the registered object clears the reference, so destroying a second one leaves the first
  // registered.
  if (instance.Get() == this) instance.Reset();
}

void SwitchPlayer::ShowCrosshair(const FirstPersonController& controller, bool shown) {
  if (Platform::Image* crosshair = controller.crosshairObject.Get()) {
    crosshair->gameObject().SetActive(shown);
  }
}

// The manager's two flags come before the car's own figure, and the first flag wins if both are
// set. A flagged driver is returned even when unset, with no fallback to the figures below.
// Getting out asks again, so the flags must hold during the drive for the same figure to be
// hidden.
Platform::GameObject* SwitchPlayer::DriverFigure(const CarPlayer& car) const {
  if (Game_Manager* manager = Game_Manager::instance.Get()) {
    if (manager->IsCHeifCarSelected) return manager->IsCheifCarDriverSelected.Get();
    if (manager->IsSeconCarSelected) return manager->SecondCarDriver.Get();
  }
  if (car.driverFigure) return car.driverFigure.Get();
  return secondPersonGameObject.Get();
}

void SwitchPlayer::ActiveTheVehicle() {
  Game_Manager* manager = Game_Manager::instance.Get();
  // The checks come before any change, so a refused call leaves the scene as it was. A set
  // `driven_` blocks getting into a second car.
  if (!manager || !manager->IsIronPlayerSelected || driven_) return;
  Interactable* focused = manager->CurrentGameManagerinteractable.Get();
  // The CarPlayer must be on the same object as the focused Interactable. Focus on something else
  // gives null and ends the call.
  CarPlayer* car = focused ? focused->gameObject().GetComponent<CarPlayer>() : nullptr;
  if (!car || !car->gameObject().activeInHierarchy()) return;
  // The last focus is remembered after the ray has left it: the car must be in focus now.
  if (Platform::GameObject* player = firstPersonGameObject.Get()) {
    const auto* controller = player->GetComponent<FirstPersonController>();
    // A player object without a controller skips this test, and the remembered focus is enough.
    if (controller && controller->currentInteractable.Get() != focused) return;
  }
  driven_ = car;

  car->SetTheControlAndIsKinematic(true);
  if (Platform::GameObject* player = firstPersonGameObject.Get()) {
    // The car's prompt, its button and the crosshair go with the walking view.
    if (auto* controller = player->GetComponent<FirstPersonController>()) {
      controller->ResetInteraction();
      ShowCrosshair(*controller, false);
    }
    player->SetActive(false);
    Platform::Transform& body = player->transform();
    // As a child of the car the hidden player travels with it, so getting out needs no position of
    // its own.
    body.SetParent(&car->transform());
    // Riding in the seat by the driver's door: that is where the thief gets out again.
    if (Platform::Transform* seat = car->getOutPoint.Get()) {
      body.SetPosition(seat->position());
      body.SetRotation(seat->rotation());
    }
  }
  if (Platform::GameObject* driver = DriverFigure(*car)) driver->SetActive(true);
  if (auto cameras = CameraManager::Instance()) {
    cameras->ActiveTheRccCamera();
    cameras->SetTheRCC_Camera(car->rcc_CarControllerV3, car->distance, car->height);
  }
  if (auto canvases = CanvasManager::Instance()) canvases->ActiveRccCanvas();
}

void SwitchPlayer::ActiveTheFirstPerson() {
  // The car is taken before the reset because the steps below still need it. From here on
  // IsDriving() is false, even while those steps run.
  CarPlayer* car = driven_.Get();
  driven_.Reset();
  if (!car) return;

  if (Platform::GameObject* player = firstPersonGameObject.Get()) {
    Platform::Transform& body = player->transform();
    // Upright whatever the slope: only the heading is kept.
    const glm::vec3 forward = body.forward();
    // Only x and z count, so a car pointing along +x with its nose up still gives 90 degrees.
    const float yaw = std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
    body.SetRotation(Platform::QuatFromEuler({0.0f, yaw, 0.0f}));
    // Detaching ends the ride: later movement of the car no longer carries the player along.
    body.SetParent(ObjectedParent ? &ObjectedParent->transform() : nullptr);
  }
  car->SetTheControlAndIsKinematic(false);
  if (Platform::GameObject* player = firstPersonGameObject.Get()) {
    player->SetActive(true);
    if (auto* controller = player->GetComponent<FirstPersonController>()) {
      ShowCrosshair(*controller, true);
    }
    // The look starts from the new heading instead of turning back to the old one.
    if (auto* look = player->GetComponent<FirstPersonCamera>()) look->OnLookAtComplete();
  }
  if (auto cameras = CameraManager::Instance()) cameras->ActiveTheFirstPersonCamera();
  if (auto canvases = CanvasManager::Instance()) canvases->ActiveFPCSCanvas();
  if (Platform::GameObject* driver = DriverFigure(*car)) driver->SetActive(false);
}
