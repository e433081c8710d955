/*
 * Sorts each entrant into one of two paths: if Counts accepts it, the event list and the optional
 * switch-offs run; otherwise a car may be frozen after a delay. An entry never takes both paths,
 * so a counted car is not frozen by it. The flags are read at each entry, so a change made through
 * ToggleIsdetectplayer applies from the next one.
 */
#include "gameplay/detectors/general_detector.h"

#include "gameplay/player/first_person_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_builder.h"

void GeneralDetector::Reflect(Platform::TypeBuilder<GeneralDetector>& type) {
  type.Field("layerToDetect", &GeneralDetector::layerToDetect, "informational")
      .Field("eventOnTriggerEnter", &GeneralDetector::eventOnTriggerEnter)
      .Field("disableChildParticles", &GeneralDetector::disableChildParticles)
      .Field("disableCollider", &GeneralDetector::disableCollider, "fires once")
      .Field("ifDetectRcc", &GeneralDetector::ifDetectRcc)
      .Field("canDetectPlayerAndCar", &GeneralDetector::canDetectPlayerAndCar)
      .Field("freezCarAtLastTrigger", &GeneralDetector::freezCarAtLastTrigger)
      .Operation("ToggleIsdetectplayer", &GeneralDetector::ToggleIsdetectplayer);
}

// Despite its name, this stores the given value and does not flip the flag.
void GeneralDetector::ToggleIsdetectplayer(bool bolian) {
  canDetectPlayerAndCar = bolian;
}

bool GeneralDetector::IsCar(const Platform::GameObject& object) {
  return (object.CompareTag("PlayerCar") || object.CompareTag("GoldenPlayerCar")) &&
         object.GetComponent<Platform::Rigidbody>() != nullptr;
}

// The "FirstPersonPlayer" tag counts whatever the flags say. A car counts with either ifDetectRcc
// or canDetectPlayerAndCar, while an object known only by its FirstPersonController needs
// canDetectPlayerAndCar.
bool GeneralDetector::Counts(const Platform::GameObject& entrant) const {
  if (entrant.CompareTag("FirstPersonPlayer")) return true;
  const bool car = IsCar(entrant);
  if (ifDetectRcc && car) return true;
  return canDetectPlayerAndCar && (car || entrant.GetComponent<FirstPersonController>());
}

void GeneralDetector::OnTriggerEnter(Platform::Collider& other) {
  Platform::GameObject& entrant = other.gameObject();
  if (Counts(entrant)) {
    eventOnTriggerEnter.Invoke();
    // The child count is tested first because a detector without children has no child 0 to hide.
    if (disableChildParticles && transform().childCount() > 0) {
      transform().GetChild(0)->gameObject().SetActive(false);
    }
    if (disableCollider) {
      if (auto* own = gameObject().GetComponent<Platform::Collider>()) own->SetEnabled(false);
    }
    return;
  }
  if (freezCarAtLastTrigger && IsCar(entrant)) {
    StartCoroutine(FreezeCar(entrant.GetComponent<Platform::Rigidbody>()));
  }
}

Platform::Routine GeneralDetector::FreezeCar(Platform::Ref<Platform::Rigidbody> car) {
  co_await Platform::WaitForSeconds{kFreezeDelay};
  // The car may be destroyed during the wait, so the reference is tested again. Whether the car is
  // still inside the volume is not checked: one that has driven through is frozen wherever it is
  // by then.
  if (!car) co_return;
  car->SetVelocity(glm::vec3(0.0f));
  car->constraints = Platform::RigidbodyConstraints::FreezeAll;
  car->Refresh();
}
