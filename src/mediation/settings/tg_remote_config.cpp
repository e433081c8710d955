/*
 * Describes the remote values and their holder to the reflection layer.
 */
#include "mediation/settings/tg_remote_config.h"

#include "platform/reflect/codec.h"
#include "platform/reflect/type_builder.h"

void RemoteData::Reflect(::Platform::TypeBuilder<RemoteData>& type) {
  type.Field("premiumPackShowCounter", &RemoteData::premiumPackShowCounter, "default 3");
}

void TG_RemoteConfig::Reflect(::Platform::TypeBuilder<TG_RemoteConfig>& type) {
  type.Field("data", &TG_RemoteConfig::data);
}

RemoteData& TG_RemoteConfig::Data() {
  // Later calls find the record present, so changes made through the reference are kept.
  if (!data) data.emplace();
  return *data;
}
