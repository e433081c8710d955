#pragma once
// Moves the thief between walking and driving. Getting in hides the first-person player and
// lets it ride as a child of the car, shows a driver at the wheel, and hands the camera and the
// on-screen controls over to the car; getting out puts the player back upright where the car
// stopped, facing the way the car faced.
//
// Getting in needs the iron rod and a car in the player's focus, and does nothing while already
// driving; getting out does nothing on foot.
//
// Scene singleton: `instance` is the first one created.

#include "gameplay/vehicles/car_player.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class FirstPersonController;

class SwitchPlayer : public Platform::Component {
  COMPONENT(SwitchPlayer, Platform::Component)

 public:
  static inline Platform::Ref<SwitchPlayer> instance;

  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::GameObject> firstPersonGameObject;   // the first-person player
  Platform::Ref<Platform::GameObject> secondPersonGameObject;  // default driver figure
  Platform::Ref<Platform::GameObject> ObjectedParent;  // the player's parent on foot; none: root

  // Get into the car the player focused.
  void ActiveTheVehicle();
  // Get out of the car being driven.
  void ActiveTheFirstPerson();

  // The car being driven, or none on foot.
  CarPlayer* DrivenCar() const { return driven_.Get(); }
  bool IsDriving() const { return static_cast<bool>(driven_); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void ShowCrosshair(const FirstPersonController& controller, bool shown);
  // The figure shown at the wheel of `car`.
  Platform::GameObject* DriverFigure(const CarPlayer& car) const;

  Platform::Ref<CarPlayer> driven_;
};
