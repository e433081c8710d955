/*
 * Maps the project records to JSON keys and turns JSON text into those records. Each Reflect binds
 * keys to members, and the codec uses that binding for reading and writing alike. The readers
 * share one path: parse the text, let the codec fill a fresh record while a context collects
 * problems, then return either the record or an error. ReadProject adds one check on top of
 * ReadServerRecord, while ReadProjectMeta repeats the path with exact keys.
 */
#include "shared/project_records.h"

#include "platform/json/json_locator.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/type_builder.h"

namespace MirelGames::Shared {

// The switches are plain bools that start false, so a reply that leaves out IsShowAdsEnabled reads
// as ads off, not as an error.
void ProjectConfig::Reflect(::Platform::TypeBuilder<ProjectConfig>& type) {
  type.Field("IsTestAdsEnabled", &ProjectConfig::IsTestAdsEnabled)
      .Field("IsShowAdsEnabled", &ProjectConfig::IsShowAdsEnabled)
      .Field("IsShowCrossPromoEnabled", &ProjectConfig::IsShowCrossPromoEnabled)
      .Field("IsLogsEnabled", &ProjectConfig::IsLogsEnabled)
      .Field("IsUniversalCampaignPoolActive", &ProjectConfig::IsUniversalCampaignPoolActive)
      .Field("CampaignTypeToRunInProject", &ProjectConfig::CampaignTypeToRunInProject,
             "0 local, 1 brand, 2 category, 3 universal");
}

// The name is read as plain text and the network as a plain number, so reading does not reject an
// unknown name or a number such as 5. Whoever converts them to the enums has to check.
void AdPlacement::Reflect(::Platform::TypeBuilder<AdPlacement>& type) {
  type.Field("IsEnabled", &AdPlacement::IsEnabled)
      .Field("PlacementName", &AdPlacement::PlacementName, "a PlacementNames member name")
      .Field("PlacementNetwork", &AdPlacement::PlacementNetwork, "0 ADMOB, 1 MEDIATION, 10 AUTO");
}

// NetworkPriority arrives as a JSON string, so "[1,0]" is still text after this read and needs a
// second parse to become a list.
void ConfigData::Reflect(::Platform::TypeBuilder<ConfigData>& type) {
  type.Field("AdTimer", &ConfigData::AdTimer, "seconds")
      .Field("NetworkPriority", &ConfigData::NetworkPriority, "a JSON array as text")
      .Field("BannerSize", &ConfigData::BannerSize)
      .Field("BannerPosition", &ConfigData::BannerPosition)
      .Field("MRECPosition", &ConfigData::MRECPosition, "counted from 0");
}

// The endings "Id" and "id" are mixed on purpose of the key spelling: replies match either way,
// but written text uses exactly these keys.
void AdIds::Reflect(::Platform::TypeBuilder<AdIds>& type) {
  type.Field("ISKey", &AdIds::ISKey)
      .Field("ISBannerId", &AdIds::ISBannerId)
      .Field("ISInterstitialId", &AdIds::ISInterstitialId)
      .Field("ISRewardedId", &AdIds::ISRewardedId)
      .Field("AdmobAppId", &AdIds::AdmobAppId)
      .Field("AdmobAppOpenid", &AdIds::AdmobAppOpenid)
      .Field("AdmobBannerId", &AdIds::AdmobBannerId)
      .Field("AdmobMrecid", &AdIds::AdmobMrecid)
      .Field("AdmobInterstitialid", &AdIds::AdmobInterstitialid)
      .Field("AdmobRewardedid", &AdIds::AdmobRewardedid)
      .Field("FacebookAppId", &AdIds::FacebookAppId)
      .Field("GAGameKey", &AdIds::GAGameKey)
      .Field("GASecretKey", &AdIds::GASecretKey, "credential; never logged")
      .Field("GadsmeAPIKey", &AdIds::GadsmeAPIKey);
}

// ConfigData and AdIds are optional, so a configuration may name a platform and carry neither;
// test each before use.
void AdConfig::Reflect(::Platform::TypeBuilder<AdConfig>& type) {
  type.Field("Platform", &AdConfig::Platform, "Google, Apple or Amazon")
      .Field("ConfigData", &AdConfig::ConfigData)
      .Field("AdIds", &AdConfig::AdIds);
}

void CampaignData::Reflect(::Platform::TypeBuilder<CampaignData>& type) {
  type.Field("ProjectId", &CampaignData::ProjectId)
      .Field("ProjectName", &CampaignData::ProjectName)
      .Field("DownloadURL", &CampaignData::DownloadURL)
      .Field("VideoURL", &CampaignData::VideoURL);
}

// Only the binding is stated here. That ProjectConfig must be present is enforced in ReadProject,
// so reading a Project through ReadServerRecord directly skips that check.
void Project::Reflect(::Platform::TypeBuilder<Project>& type) {
  type.Field("ProjectConfig", &Project::ProjectConfig)
      .Field("AdPlacements", &Project::AdPlacements)
      .Field("AdConfigs", &Project::AdConfigs)
      .Field("CampaignsData", &Project::CampaignsData);
}

void AdConfigsData::Reflect(::Platform::TypeBuilder<AdConfigsData>& type) {
  type.Field("AdConfigs", &AdConfigsData::AdConfigs);
}

// A body such as {} still reads successfully, with detail empty, so success alone does not show
// that the server sent an error text.
void ErrorResponse::Reflect(::Platform::TypeBuilder<ErrorResponse>& type) {
  type.Field("detail", &ErrorResponse::detail);
}

void MessageResponse::Reflect(::Platform::TypeBuilder<MessageResponse>& type) {
  type.Field("message", &MessageResponse::message).Field("detail", &MessageResponse::detail);
}

// SharedUtils::IsSynced compares Platform and SyncType as exact text, so the stored spelling must
// equal the enum's member name.
void ProjectComplete::Reflect(::Platform::TypeBuilder<ProjectComplete>& type) {
  type.Field("Platform", &ProjectComplete::Platform)
      .Field("SyncType", &ProjectComplete::SyncType, "a SyncTypes member name")
      .Field("IsSynced", &ProjectComplete::IsSynced);
}

// Platform and SyncType share their names with ProjectComplete's, which lets IsSynced search both
// lists with one matcher.
void AdComplete::Reflect(::Platform::TypeBuilder<AdComplete>& type) {
  type.Field("Platform", &AdComplete::Platform)
      .Field("SyncType", &AdComplete::SyncType)
      .Field("IsSynced", &AdComplete::IsSynced)
      .Field("SyncCounter", &AdComplete::SyncCounter)
      .Field("FileName", &AdComplete::FileName);
}

void ProjectMeta::Reflect(::Platform::TypeBuilder<ProjectMeta>& type) {
  type.Field("ProjectId", &ProjectMeta::ProjectId)
      .Field("ProjectVersion", &ProjectMeta::ProjectVersion)
      .Field("CheckList", &ProjectMeta::CheckList)
      .Field("AdCompleted", &ProjectMeta::AdCompleted);
}

// The template is defined in this source file, so other files can link only against the types
// instantiated below it.
template <class T>
Platform::Result<T> ReadServerRecord(std::string_view body) {
  auto parsed = Platform::ParseJsonWithLocation(body, "the server's reply");
  if (!parsed.ok()) return Platform::Error{parsed.error()};
  T record;
  Platform::ReadContext context;
  // Must be set before Read, which consults the context while it matches keys.
  context.ignoreKeyCase = true;
  Platform::Codec<T>::Read(*parsed, record, context);
  // Read reports through the context and returns nothing here, so a partly filled record is
  // dropped at this point instead of reaching the caller.
  if (!context.ok()) return Platform::Error{context.Describe()};
  return record;
}

// A new reply type needs its own line here; without it, callers compile but fail to link.
template Platform::Result<Project> ReadServerRecord<Project>(std::string_view);
template Platform::Result<AdConfigsData> ReadServerRecord<AdConfigsData>(std::string_view);
template Platform::Result<ErrorResponse> ReadServerRecord<ErrorResponse>(std::string_view);
template Platform::Result<MessageResponse> ReadServerRecord<MessageResponse>(std::string_view);

Platform::Result<Project> ReadProject(std::string_view body) {
  auto project = ReadServerRecord<Project>(body);
  if (!project.ok()) return project;
  // A body such as {"AdConfigs":[]} is valid JSON and reads without error, yet is refused here, so
  // callers may use ProjectConfig after success.
  if (!project->ProjectConfig) return Platform::Error{"the reply has no ProjectConfig"};
  return project;
}

Platform::Result<ProjectMeta> ReadProjectMeta(std::string_view text) {
  auto parsed = Platform::ParseJsonWithLocation(text, "ProjectMeta.asset");
  if (!parsed.ok()) return Platform::Error{parsed.error()};
  ProjectMeta meta;
  Platform::ReadContext context;
  // The context keeps its default key matching, unlike in ReadServerRecord, because this record is
  // not a server reply.
  Platform::Codec<ProjectMeta>::Read(*parsed, meta, context);
  if (!context.ok()) return Platform::Error{context.Describe()};
  return meta;
}

}  // namespace MirelGames::Shared
