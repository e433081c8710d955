#pragma once
// Which eye the scene is drawn from: the first-person camera on foot, the chase camera behind
// the car while driving. Hiding the first-person camera's object hands the main camera over to
// the chase camera (the main camera is the first enabled one when the tagged one is hidden).
//
// Scene singleton through Singleton<CameraManager>: the first one found.

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle.h"
#include "shared/singleton.h"

class CameraManager : public Singleton<CameraManager> {
  COMPONENT(CameraManager, Singleton<CameraManager>)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::GameObject> RccCameraParent;
  Platform::Ref<Platform::GameObject> rccCameraGameObject;
  Platform::Ref<Platform::GameObject> firstPersonCameraGameObject;
  Platform::Ref<Platform::ChaseCamera> rcc_CameraObject;
  bool isrcccamera = false;  // the chase camera is the active one

  void ActiveTheFirstPersonCamera();
  void ActiveTheRccCamera();
  void DeactiveTheFirstPersonCamera();
  void DeactiveTheRccCamera();
  // The chase camera follows `rccPlayer` at that distance and height.
  void SetTheRCC_Camera(Platform::Ref<Platform::Vehicle> rccPlayer, float distance, float height);
  void DeactiveAllCamera();

 protected:
  void Start() override;
};
