#pragma once
// The house-ad module: promotes the publisher's other games with short "spotlight" videos. The
// core adds it to its own object and calls Initialize with the campaigns of the project
// record. It keeps the campaign list in "CampaignsData.json" in the persistent data folder,
// merges each new remote list into it, downloads each campaign's video once into
// "<data>/mirelads/<ProjectId>/", and shows the campaigns in turn in the spotlight panel.
// Loading, showing and hiding are reported to the core. Messages carry the prefix "MirelAds: ".
//
// The remote list and the campaigns file are not trusted: duplicate project ids keep their
// first entry, a hostile video name is replaced by a fixed one, and a local path is used (or
// deleted) only when it names a file in the campaign's own folder (see CampaignCache).
// Downloads are size-limited and replace the file atomically; a failed one is retried later.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mediation/house_ads/campaign_cache.h"
#include "platform/base/result.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "shared/project_records.h"

class TG_SpotlightAd;

class TG_MirelAds final : public Platform::Component {
  COMPONENT(TG_MirelAds, Platform::Component)

 public:
  using CampaignData = MirelGames::Shared::CampaignData;
  using RemoteList = std::optional<std::vector<CampaignData>>;

  // The local campaign list, as the campaigns file holds it: {"CampaignData": [...]}.
  struct CampaignDataList {
    RECORD(CampaignDataList)
    std::vector<MirelGames::Shared::CampaignData> CampaignData;
  };

  static constexpr std::string_view SpotlightResourcePath =
      "MirelGames/Tollgate/MirelAds/Prefabs/SpotlightAd (";
  // A larger video is refused: the download stops there.
  static constexpr std::size_t kMaxVideoBytes = 32u * 1024u * 1024u;
  // The whole download, in seconds.
  static constexpr double kDownloadTimeout = 120.0;
  // A campaigns file larger than this is not read.
  static constexpr std::size_t kMaxCampaignsFileBytes = 1024u * 1024u;

  // Reads the text of a campaigns file; keys are matched without regard to case.
  static Platform::Result<CampaignDataList> ReadCampaignsFile(std::string_view text);

  // ---- Fields, in declaration order ----
  CampaignDataList campaignsData;
  Platform::Ref<Platform::GameObject> SpotlightPrefab;  // the panel, made on first show
  Platform::Ref<TG_SpotlightAd> _SpotlightAd;
  std::string campaignDataPath;
  bool isInitialized = false;
  std::int32_t spotlightIndex = -1;
  bool isSpotlightRequestInQueue = false;
  bool isSpotlightAdAvailable = false;
  bool isSpotlightAdActive = false;
  // The largest video downloaded, in bytes (not saved; tests lower it).
  std::size_t maxVideoBytes = kMaxVideoBytes;

  void Initialize(RemoteList remoteData);
  void RequestSpotlightAd();
  void ShowSpotlightAd();
  void HideSpotlightAd();
  bool IsSpotlightAdAvailable() const { return isSpotlightAdAvailable; }

  // Failed downloads since the last one that succeeded; the next try waits
  // Tollgate::BackOffDelay(count) seconds of real time.
  std::int32_t downloadFailures() const { return downloadFailures_; }

 protected:
  void OnDestroy() override;

 private:
  // Merges `remote` into campaignsData and writes the campaigns file.
  void UpdateLocalData(const std::vector<CampaignData>& remote);
  void WriteCampaignsFile();
  // The local list from the campaigns file; none (and the reason logged) when it is unreadable.
  std::optional<CampaignDataList> LoadCampaignsFile();
  // A local VideoURL that names an existing file of the campaign's folder.
  bool IsCachedVideo(const CampaignData& campaign) const;
  void Ready();
  Platform::Routine DownloadRoutine(CampaignData campaign);
  Platform::Routine RetryRoutine(double seconds);
  void OnSceneLoaded(Platform::Scene& scene);
  bool AdsAllowed() const;
  void Info(std::string_view message) const;
  void Warning(std::string_view message) const;
  void Error(std::string_view message) const;

  std::optional<MirelGames::Tollgate::CampaignCache> cache_;
  Platform::Subscription sceneListener_;
  std::string activeSceneName_;
  std::int32_t downloadFailures_ = 0;
  Platform::RoutineHandle retry_;
};
