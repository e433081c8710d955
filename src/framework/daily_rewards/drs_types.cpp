/*
 * Gives the daily reward records their reflected fields, and DRSData its hand-written copying.
 */
#include "framework/daily_rewards/drs_types.h"

#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {

// The members are copied one by one, so a new field of DRSData has to be added here and in
// operator= or copies will lack it.
DRSData::DRSData(const DRSData& other)
    : name(other.name), type(other.type), icon(other.icon), amount(other.amount) {
  customAction.persistentCalls = other.customAction.persistentCalls;
}

DRSData& DRSData::operator=(const DRSData& other) {
  if (this != &other) {
    name = other.name;
    type = other.type;
    icon = other.icon;
    amount = other.amount;
    // Only persistentCalls is replaced; whatever else the target's event holds stays as it was
    // before the assignment.
    customAction.persistentCalls = other.customAction.persistentCalls;
  }
  return *this;
}

void DRSData::Reflect(Platform::TypeBuilder<DRSData>& type) {
  type.Field("name", &DRSData::name)
      .Field("type", &DRSData::type)
      .Field("icon", &DRSData::icon, "sprite resource path")
      .Field("amount", &DRSData::amount)
      .Field("customAction", &DRSData::customAction, "raised when claimed");
}

void WebTime::Reflect(Platform::TypeBuilder<WebTime>& type) {
  type.Field("dateTime", &WebTime::dateTime).Field("utcOffset", &WebTime::utcOffset);
}

void NotificationTxt::Reflect(Platform::TypeBuilder<NotificationTxt>& type) {
  type.Field("title", &NotificationTxt::title).Field("description", &NotificationTxt::description);
}

}  // namespace MirelGames::Briskwork::Controllers
