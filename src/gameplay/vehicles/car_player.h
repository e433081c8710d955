#pragma once
// A car the thief can drive. It sits beside the kit's Vehicle and the car's Rigidbody: parked,
// the car takes no input and its body is kinematic (it neither rolls away nor gets pushed);
// driven, it takes the driving controls and is simulated. The car's Interactable focus lists
// show and hide the get-in button.
//
// The kit's can-control switch is the DrivingInput on the car: enabled, the driving buttons
// reach the Vehicle; disabled, the car lets go of its pedals and holds with its brakes.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/enum_traits.h"
#include "platform/vehicle/vehicle.h"

class CarPlayer : public Platform::Component {
  COMPONENT(CarPlayer, Platform::Component)

 public:
  enum class PlayerVehicleName : std::int32_t { Player1 = 0, player2 = 1, TecleTracer = 2 };
  // The only car offered in this level.
  static constexpr std::int32_t kTecleTracerOnlyLevel = 9;

  // ---- Fields, in the order of the scene data ----
  float distance = 6.0f;                                 // chase-camera distance for this car
  float height = 2.5f;                                   // chase-camera height for this car
  Platform::Ref<Platform::GameObject> sitIntoCarBtn;     // shown while the car is focused
  Platform::Ref<Platform::Vehicle> rcc_CarControllerV3;  // taken on creation
  Platform::Ref<Platform::Rigidbody> carRigidBody;       // taken on creation
  PlayerVehicleName vehicleName = PlayerVehicleName::Player1;
  // The figure at the wheel while this car is driven; none: the player switch's default one.
  Platform::Ref<Platform::GameObject> driverFigure;
  // Where the thief rides and gets out (beside the driver's door); none: where they stood.
  Platform::Ref<Platform::Transform> getOutPoint;

  // Car input off and the body parked.
  void InitPlayer();
  Platform::Vehicle* GetTheRccCarControllerObject() const { return rcc_CarControllerV3.Get(); }
  void OnFocusCarPlayer();
  void OnLooseFocusCarPlayer();
  void EnableRCC_CanControlTheCarPlayer() { SetTheControlAndIsKinematic(true); }
  void DisableRCC_CanControlTheCarPlayer() { SetTheControlAndIsKinematic(false); }
  // Driven (input on, body simulated) exactly when `isState`.
  void SetTheControlAndIsKinematic(bool isState);
  void SetCanControlRCC_CarController(bool canControl);
  void SetKinematic(bool isKinematic);
  // Whether the driving controls reach the car now.
  bool CanControl() const;

 protected:
  void Awake() override;
  void Start() override;
};

template <>
struct Platform::EnumTraits<CarPlayer::PlayerVehicleName> {
  using E = CarPlayer::PlayerVehicleName;
  static constexpr std::array entries{EnumEntry<E>{E::Player1, "Player1"},
                                      EnumEntry<E>{E::player2, "player2"},
                                      EnumEntry<E>{E::TecleTracer, "TecleTracer"}};
};
