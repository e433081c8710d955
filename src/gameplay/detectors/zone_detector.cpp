/*
 * Closes a drive in a fixed order: out of the car, minimap onward, cars closed to entry, zone off.
 * The two singletons are looked up at the moment of entry and skipped when null, so the remaining
 * steps still run.
 */
#include "gameplay/detectors/zone_detector.h"

#include "gameplay/mission/game_manager_level.h"
#include "gameplay/vehicles/switch_player.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_builder.h"

void zoneDetector::Reflect(Platform::TypeBuilder<zoneDetector>& type) {
  type.Field("DistantObject", &zoneDetector::DistantObject)
      .Field("MinimapCamera", &zoneDetector::MinimapCamera)
      .Field("MinimapDistanceSettter", &zoneDetector::MinimapDistanceSettter)
      .Field("MinimapRequirnment", &zoneDetector::MinimapRequirnment);
}

void zoneDetector::OnTriggerEnter(Platform::Collider& other) {
  const Platform::GameObject& entrant = other.gameObject();
  if (!entrant.CompareTag("PlayerCar") && !entrant.CompareTag("GoldenPlayerCar")) return;
  if (SwitchPlayer* switcher = SwitchPlayer::instance.Get()) switcher->ActiveTheFirstPerson();
  // Only a missing MinimapRequirnment is logged. If one of the other three references is unset,
  // the minimap quietly stays as it is.
  if (!MinimapRequirnment) {
    Platform::LogError("Minimap Requirement is null");
  } else if (MinimapDistanceSettter && DistantObject && MinimapCamera) {
    MinimapRequirnment->SetMinmapDistance(DistantObject.Get(), MinimapCamera.Get());
  }
  if (Game_Manager* manager = Game_Manager::instance.Get()) manager->DeActivateLayer();
  // There is no separate flag: firing once rests on this deactivation.
  gameObject().SetActive(false);
}
