/*
 * Waits for one particular CarPlayer to enter the trigger, then invokes the event list and ignores
 * later entries.
 */
#include "gameplay/sandbox/car_delivery.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_builder.h"

void CarDelivery::Reflect(Platform::TypeBuilder<CarDelivery>& type) {
  type.Field("car", &CarDelivery::car).Field("onDelivered", &CarDelivery::onDelivered);
}

void CarDelivery::OnTriggerEnter(Platform::Collider& other) {
  if (delivered_) return;
  const CarPlayer* expected = car.Get();
  if (!expected) {
    Platform::LogError("CarDelivery on '" + gameObject().name + "': no car to wait for.");
    return;
  }
  // Compares component identity, so another object with a CarPlayer does not count.
  if (other.gameObject().GetComponent<CarPlayer>() != expected) return;
  // Set before the invoke, so a listener that causes another entry cannot deliver twice.
  delivered_ = true;
  onDelivered.Invoke();
}
