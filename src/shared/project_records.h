#pragma once
// The project server's records. Replies are read with keys matched without regard to case
// (ReadProject); absent keys leave a field empty. Written back, the keys are exactly the field
// names. Lists the server may leave out are optional: "absent" and "empty" read differently.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/reflect/type_info.h"

namespace MirelGames::Shared {

struct ProjectConfig {
  RECORD(ProjectConfig)
  bool IsTestAdsEnabled = false;
  bool IsShowAdsEnabled = false;
  bool IsShowCrossPromoEnabled = false;
  bool IsLogsEnabled = false;
  bool IsUniversalCampaignPoolActive = false;
  std::int32_t CampaignTypeToRunInProject = 0;  // a CampaignType number
};

struct AdPlacement {
  RECORD(AdPlacement)
  bool IsEnabled = false;
  std::string PlacementName;          // a PlacementNames member name
  std::int32_t PlacementNetwork = 0;  // a Networks number
};

struct ConfigData {
  RECORD(ConfigData)
  float AdTimer = 0.0f;         // seconds
  std::string NetworkPriority;  // a JSON array as text, e.g. "[1,0]"
  std::int32_t BannerSize = 0;
  std::int32_t BannerPosition = 0;
  std::int32_t MRECPosition = 0;  // counted from 0
};

struct AdIds {
  RECORD(AdIds)
  std::string ISKey;
  std::string ISBannerId;
  std::string ISInterstitialId;
  std::string ISRewardedId;
  std::string AdmobAppId;
  std::string AdmobAppOpenid;
  std::string AdmobBannerId;
  std::string AdmobMrecid;
  std::string AdmobInterstitialid;
  std::string AdmobRewardedid;
  std::string FacebookAppId;
  std::string GAGameKey;
  std::string GASecretKey;  // a credential: never logged
  std::string GadsmeAPIKey;
};

struct AdConfig {
  RECORD(AdConfig)
  std::string Platform;  // "Google", "Apple" or "Amazon"
  std::optional<Shared::ConfigData> ConfigData;
  std::optional<Shared::AdIds> AdIds;
};

struct CampaignData {
  RECORD(CampaignData)
  std::int32_t ProjectId = 0;
  std::string ProjectName;
  std::string DownloadURL;
  std::string VideoURL;
};

// The body of the project request.
struct Project {
  RECORD(Project)
  std::optional<Shared::ProjectConfig> ProjectConfig;  // required in a reply that is applied
  std::optional<std::vector<AdPlacement>> AdPlacements;
  std::optional<std::vector<AdConfig>> AdConfigs;
  std::optional<std::vector<CampaignData>> CampaignsData;
};

// The body of the settings tooling's ads-configuration request.
struct AdConfigsData {
  RECORD(AdConfigsData)
  std::optional<std::vector<AdConfig>> AdConfigs;
};

struct ErrorResponse {
  RECORD(ErrorResponse)
  std::string detail;
};

struct MessageResponse {
  RECORD(MessageResponse)
  std::string message;
  std::string detail;
};

// ---- The editor-side sync record "ProjectMeta.asset" ----

struct ProjectComplete {
  RECORD(ProjectComplete)
  ProjectComplete() = default;
  ProjectComplete(std::string platform, std::string syncType, bool isSynced)
      : Platform(std::move(platform)), SyncType(std::move(syncType)), IsSynced(isSynced) {}
  std::string Platform;
  std::string SyncType;  // a SyncTypes member name
  bool IsSynced = false;
};

struct AdComplete {
  RECORD(AdComplete)
  AdComplete() = default;
  AdComplete(std::string platform, std::string syncType, bool isSynced)
      : Platform(std::move(platform)), SyncType(std::move(syncType)), IsSynced(isSynced) {}
  std::string Platform;
  std::string SyncType;
  bool IsSynced = false;
  std::int32_t SyncCounter = 0;
  std::vector<std::string> FileName;
};

struct ProjectMeta {
  RECORD(ProjectMeta)
  ProjectMeta() = default;
  ProjectMeta(std::int32_t projectId, std::string projectVersion,
              std::optional<std::vector<ProjectComplete>> checkList,
              std::optional<std::vector<AdComplete>> adCompleted)
      : ProjectId(projectId),
        ProjectVersion(std::move(projectVersion)),
        CheckList(std::move(checkList)),
        AdCompleted(std::move(adCompleted)) {}
  // CheckList starts as an empty list; AdCompleted stays absent.
  ProjectMeta(std::int32_t projectId, std::string projectVersion)
      : ProjectId(projectId),
        ProjectVersion(std::move(projectVersion)),
        CheckList(std::vector<ProjectComplete>{}) {}
  std::int32_t ProjectId = 0;
  std::string ProjectVersion;
  std::optional<std::vector<ProjectComplete>> CheckList;
  std::optional<std::vector<AdComplete>> AdCompleted;
};

// Reads a reply body of the project request. Fails with the line and column of text that is
// not JSON, with the JSON pointer of a value of the wrong type, and when ProjectConfig is
// absent (the switches are required).
Platform::Result<Project> ReadProject(std::string_view body);

// Reads the sync record "ProjectMeta.asset", whose keys are exact (the tooling writes it).
Platform::Result<ProjectMeta> ReadProjectMeta(std::string_view text);

// Reads any server record with keys matched without regard to case.
template <class T>
Platform::Result<T> ReadServerRecord(std::string_view body);

}  // namespace MirelGames::Shared
