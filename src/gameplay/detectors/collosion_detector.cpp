/*
 * Stops or releases a car by switching three things on its own object: the stopper trigger, the
 * driving input and the body's constraints. A trigger entry leads to DisableControlsForAI, which
 * records the stop in missionEnded. EnableAiController reverses the three switches but leaves
 * missionEnded as it stands.
 */
#include "gameplay/detectors/collosion_detector.h"

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_builder.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle.h"

void CollosionDetector::Reflect(Platform::TypeBuilder<CollosionDetector>& type) {
  type.Field("missionEnded", &CollosionDetector::missionEnded)
      .Operation("DisableControlsForAI", &CollosionDetector::DisableControlsForAI)
      .Operation("EnableAiController", &CollosionDetector::EnableAiController);
}

void CollosionDetector::OnTriggerEnter(Platform::Collider& other) {
  // While missionEnded is false, any entrant stops the car; once it is true, only one tagged
  // "PlayerCar" does.
  if (other.gameObject().CompareTag("PlayerCar") || !missionEnded) DisableControlsForAI();
}

Platform::BoxCollider* CollosionDetector::StopperBox() const {
  // Takes the first box marked as a trigger and passes over solid ones.
  for (Platform::BoxCollider* box : gameObject().GetComponents<Platform::BoxCollider>()) {
    if (box->isTrigger) return box;
  }
  return nullptr;
}

void CollosionDetector::DisableControlsForAI() {
  // The stopper goes off before the checks below, so it is disabled even when the rest is skipped.
  if (Platform::BoxCollider* box = StopperBox()) box->SetEnabled(false);
  auto* input = gameObject().GetComponent<Platform::DrivingInput>();
  // An input that is already off ends the call here, so a repeated stop does not touch the body
  // again.
  if (!gameObject().GetComponent<Platform::Vehicle>() || !input || !input->enabled()) return;
  missionEnded = true;
  input->SetEnabled(false);
  if (auto* body = gameObject().GetComponent<Platform::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->constraints = Platform::RigidbodyConstraints::FreezeAll;
    body->Refresh();
  }
}

void CollosionDetector::EnableAiController() {
  if (Platform::BoxCollider* box = StopperBox()) box->SetEnabled(true);
  // The control is set on, not flipped: enabling twice must not switch it off again.
  if (auto* input = gameObject().GetComponent<Platform::DrivingInput>()) input->SetEnabled(true);
  if (auto* body = gameObject().GetComponent<Platform::Rigidbody>()) {
    body->constraints = Platform::RigidbodyConstraints::None;
    body->Refresh();
  }
}
