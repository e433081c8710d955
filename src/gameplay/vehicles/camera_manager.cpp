/*
 * Switches between a first-person camera object and a vehicle camera made of a parent, a camera
 * object and a camera component. Each activating call also turns the other camera off, and
 * isrcccamera records which was chosen. Start begins in first person. Unset references are
 * skipped, so a partly wired scene still switches what it has.
 */
#include "gameplay/vehicles/camera_manager.h"

#include "platform/reflect/type_builder.h"

namespace {
void SetActive(const Platform::Ref<Platform::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}
}  // namespace

void CameraManager::Reflect(Platform::TypeBuilder<CameraManager>& type) {
  type.Field("RccCameraParent", &CameraManager::RccCameraParent)
      .Field("rccCameraGameObject", &CameraManager::rccCameraGameObject)
      .Field("firstPersonCameraGameObject", &CameraManager::firstPersonCameraGameObject)
      .Field("rcc_CameraObject", &CameraManager::rcc_CameraObject)
      .Field("isrcccamera", &CameraManager::isrcccamera, "run time")
      .Operation("ActiveTheFirstPersonCamera", &CameraManager::ActiveTheFirstPersonCamera)
      .Operation("ActiveTheRccCamera", &CameraManager::ActiveTheRccCamera)
      .Operation("DeactiveTheFirstPersonCamera", &CameraManager::DeactiveTheFirstPersonCamera)
      .Operation("DeactiveTheRccCamera", &CameraManager::DeactiveTheRccCamera)
      .Operation("DeactiveAllCamera", &CameraManager::DeactiveAllCamera);
}

void CameraManager::Start() {
  ActiveTheFirstPersonCamera();
}

void CameraManager::ActiveTheFirstPersonCamera() {
  SetActive(firstPersonCameraGameObject, true);
  DeactiveTheRccCamera();
}

void CameraManager::ActiveTheRccCamera() {
  SetActive(RccCameraParent, true);
  SetActive(rccCameraGameObject, true);
  if (rcc_CameraObject) rcc_CameraObject->SetEnabled(true);
  DeactiveTheFirstPersonCamera();
  isrcccamera = true;
}

void CameraManager::DeactiveTheFirstPersonCamera() {
  SetActive(firstPersonCameraGameObject, false);
}

// The objects and the flag are handled before the null check, so they change even when no camera
// component is set.
void CameraManager::DeactiveTheRccCamera() {
  SetActive(RccCameraParent, false);
  SetActive(rccCameraGameObject, false);
  isrcccamera = false;
  if (!rcc_CameraObject) return;
  rcc_CameraObject->SetEnabled(false);
  // Puts a camera that sits on another object back under rccCameraGameObject; the comparison keeps
  // an object from being made its own parent.
  if (rccCameraGameObject && &rcc_CameraObject->gameObject() != rccCameraGameObject.Get()) {
    rcc_CameraObject->transform().SetParent(&rccCameraGameObject->transform());
  }
}

void CameraManager::SetTheRCC_Camera(Platform::Ref<Platform::Vehicle> rccPlayer, float distance,
                                     float height) {
  if (!rcc_CameraObject) return;
  // Without a vehicle the target is cleared, but distance and height are still stored.
  rcc_CameraObject->target = rccPlayer ? &rccPlayer->transform() : nullptr;
  rcc_CameraObject->distance = distance;
  rcc_CameraObject->height = height;
  // A new car: start right behind it rather than sweeping over from the last one.
  if (rccPlayer) rcc_CameraObject->SnapToTarget();
}

// Leaves RccCameraParent and isrcccamera as they were; either activating call sets them again.
void CameraManager::DeactiveAllCamera() {
  SetActive(firstPersonCameraGameObject, false);
  SetActive(rccCameraGameObject, false);
  if (rcc_CameraObject) rcc_CameraObject->SetEnabled(false);
}
