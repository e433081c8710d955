/*
 * Completes one objective on the first entry by an object that shares its tag with the object of
 * carPlayer. The flag is set before the game manager is told, so an entry arriving during that
 * report is already ignored.
 */
#include "gameplay/detectors/car_detection.h"

#include "framework/game_controller/game_manager.h"
#include "gameplay/vehicles/car_player.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_builder.h"

using MirelGames::Briskwork::Controllers::GameManager;

void CarDetection::Reflect(Platform::TypeBuilder<CarDetection>& type) {
  type.Field("carPlayer", &CarDetection::carPlayer);
}

void CarDetection::OnTriggerEnter(Platform::Collider& other) {
  if (arrived_) return;
  const CarPlayer* expected = carPlayer.Get();
  if (!expected) {
    Platform::LogError("CarDetection on '" + gameObject().name + "': no carPlayer to wait for.");
    return;
  }
  // The match is by tag, not identity: another object with the same tag also counts as the
  // arrival.
  if (!other.gameObject().CompareTag(expected->gameObject().tag)) return;
  arrived_ = true;
  GameManager::Instance().ObjectiveComplete();
}
