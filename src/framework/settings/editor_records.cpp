/*
 * Registers the fields of three plain records under their names, so that the reflection layer can
 * handle them by name.
 */
#include "framework/settings/editor_records.h"

#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Settings {

// Platform and Brand are plain strings in this record, not the enumerations that BriskSettings
// uses, so a name without an enumerator can still be held.
void ProjectData::Reflect(::Platform::TypeBuilder<ProjectData>& type) {
  type.Field("Id", &ProjectData::Id)
      .Field("Platform", &ProjectData::Platform)
      .Field("Name", &ProjectData::Name)
      .Field("Brand", &ProjectData::Brand)
      .Field("Category", &ProjectData::Category)
      .Field("BundleId", &ProjectData::BundleId)
      .Field("AppleId", &ProjectData::AppleId)
      .Field("Version", &ProjectData::Version)
      .Field("AccountURL", &ProjectData::AccountURL);
}

void MoreFunURL::Reflect(::Platform::TypeBuilder<MoreFunURL>& type) {
  type.Field("Platform", &MoreFunURL::Platform).Field("Link", &MoreFunURL::Link);
}

void SocialMediaURL::Reflect(::Platform::TypeBuilder<SocialMediaURL>& type) {
  type.Field("SMName", &SocialMediaURL::SMName).Field("Link", &SocialMediaURL::Link);
}

}  // namespace MirelGames::Briskwork::Settings
