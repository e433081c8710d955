/*
 * Runs the house-ad cycle: merge the campaign list, get a video ready, show it and prepare the
 * next. Initialize comes first, because it sets cache_, which the later steps dereference, and it
 * makes the first request. RequestSpotlightAd advances spotlightIndex and reaches Ready at once
 * for a cached file, or after DownloadRoutine; a failed download leads through RetryRoutine to a
 * new request. ShowSpotlightAd hands the campaign at the index to the panel, then requests the
 * next one. The steps share campaignsData, and isSpotlightRequestInQueue keeps a second request
 * from starting while one is pending.
 */
#include "mediation/house_ads/tg_mirelads.h"

#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "mediation/core/tollgate.h"
#include "mediation/house_ads/tg_spotlight_ad.h"
#include "mediation/settings/tg_settings.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/json/json_locator.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/enum_traits.h"
#include "platform/reflect/type_builder.h"
#include "platform/storage/atomic_file.h"
#include "platform/web/web_request.h"
#include "shared/shared_utils.h"

using MirelGames::Shared::SharedUtils;
using MirelGames::Tollgate::CampaignCache;

// The field name is the key in the campaigns file; renaming it would leave existing files without
// a matching list.
void TG_MirelAds::CampaignDataList::Reflect(Platform::TypeBuilder<CampaignDataList>& type) {
  type.Field("CampaignData", &CampaignDataList::CampaignData);
}

void TG_MirelAds::Reflect(Platform::TypeBuilder<TG_MirelAds>& type) {
  type.Field("campaignDataPath", &TG_MirelAds::campaignDataPath)
      .Field("isInitialized", &TG_MirelAds::isInitialized)
      .Field("spotlightIndex", &TG_MirelAds::spotlightIndex, "-1 at creation")
      .Field("isSpotlightRequestInQueue", &TG_MirelAds::isSpotlightRequestInQueue)
      .Field("isSpotlightAdAvailable", &TG_MirelAds::isSpotlightAdAvailable)
      .Field("isSpotlightAdActive", &TG_MirelAds::isSpotlightAdActive)
      .Operation("RequestSpotlightAd", &TG_MirelAds::RequestSpotlightAd)
      .Operation("ShowSpotlightAd", &TG_MirelAds::ShowSpotlightAd)
      .Operation("HideSpotlightAd", &TG_MirelAds::HideSpotlightAd);
}

Platform::Result<TG_MirelAds::CampaignDataList> TG_MirelAds::ReadCampaignsFile(
    std::string_view text) {
  auto parsed =
      Platform::ParseJsonWithLocation(text, std::string(CampaignCache::CampaignsFileName));
  if (!parsed.ok()) return Platform::Error{parsed.error()};
  // An array or a bare number is valid JSON too, so the parse alone does not prove that there is
  // an object to read fields from.
  if (!parsed->is_object()) return Platform::Error{"the campaigns file is not one JSON object"};
  CampaignDataList list;
  Platform::ReadContext context;
  context.ignoreKeyCase = true;
  Platform::Codec<CampaignDataList>::Read(*parsed, list, context);
  // Errors are collected in the context while reading, so a partly filled list is dropped here
  // instead of being returned.
  if (!context.ok()) return Platform::Error{context.Describe()};
  return list;
}

void TG_MirelAds::Info(std::string_view message) const {
  SharedUtils::Log(message, SharedUtils::MessageSource::MIRELADS, SharedUtils::MessageTypes::Info);
}
void TG_MirelAds::Warning(std::string_view message) const {
  SharedUtils::Log(message, SharedUtils::MessageSource::MIRELADS,
                   SharedUtils::MessageTypes::Warning);
}
void TG_MirelAds::Error(std::string_view message) const {
  SharedUtils::Log(message, SharedUtils::MessageSource::MIRELADS, SharedUtils::MessageTypes::Error);
}

namespace {
// An http or https address of printable characters, with a host.
bool IsDownloadAddress(std::string_view address) {
  for (const char c : address) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (address.size() > scheme.size() && address.starts_with(scheme) &&
        address[scheme.size()] != '/') {
      return true;
    }
  }
  return false;
}
}  // namespace

bool TG_MirelAds::AdsAllowed() const {
  return TGSettings::IsAdvertisementsEnabled() && !TGSettings::IsRemoveAdsPurchased();
}

// ---- Start-up and the campaigns file ----

void TG_MirelAds::Initialize(RemoteList remoteData) {
  // No list and an empty list differ. Without a list nothing happens and a later call can still
  // initialize; an empty list does initialize, and the merge then removes every local campaign and
  // its folder.
  if (!remoteData || isInitialized) return;
  Info("Initializing MirelAds");
  // Must come before the file steps below, which use cache_ without testing it.
  cache_.emplace(gameObject().engine().dataFolder());
  campaignDataPath = cache_->CampaignsFile().string();

  // One entry per project id: a second one would share the first one's folder and video.
  std::vector<CampaignData> remote;
  std::set<std::int32_t> seen;
  for (CampaignData& campaign : *remoteData) {
    if (!seen.insert(campaign.ProjectId).second) {
      Warning("Campaign " + std::to_string(campaign.ProjectId) +
              " is listed more than once; only its first entry is used.");
      continue;
    }
    remote.push_back(std::move(campaign));
  }

  std::error_code error;
  // Stays empty both when the file is missing and when it cannot be used; either way the server's
  // list replaces it below.
  std::optional<CampaignDataList> local;
  if (std::filesystem::exists(cache_->CampaignsFile(), error)) {
    Info("Loading campaigns data from local storage.");
    local = LoadCampaignsFile();
  }
  if (local) {
    campaignsData = std::move(*local);
    UpdateLocalData(remote);
  } else {
    // Only a missing file is reported here, since LoadCampaignsFile has already logged why an
    // existing one was not usable.
    if (!std::filesystem::exists(cache_->CampaignsFile(), error)) {
      Info(campaignDataPath + " not found. Creating new file for campaigns data.");
    }
    campaignsData.CampaignData = std::move(remote);
    WriteCampaignsFile();
  }

  Platform::Ref<TG_MirelAds> self(this);
  // Recorded before the first sceneLoaded event, so that OnSceneLoaded knows which scene is being
  // left.
  activeSceneName_ = Platform::SceneManager::Current().activeScene().name();
  sceneListener_ =
      Platform::SceneManager::Current().sceneLoaded.Subscribe([self](Platform::Scene& scene) {
        if (TG_MirelAds* module = self.Get()) module->OnSceneLoaded(scene);
      });
  // Set before the request: RequestSpotlightAd calls Initialize while this is false, and the two
  // would call each other without end.
  isInitialized = true;
  RequestSpotlightAd();
}

std::optional<TG_MirelAds::CampaignDataList> TG_MirelAds::LoadCampaignsFile() {
  Platform::Result<std::string> text =
      Platform::ReadFile(cache_->CampaignsFile(), kMaxCampaignsFileBytes);
  if (!text.ok()) {
    Warning("Cannot read the campaigns file (" + text.error() +
            "); starting again from the server's list.");
    return std::nullopt;
  }
  Platform::Result<CampaignDataList> list = ReadCampaignsFile(*text);
  if (!list.ok()) {
    Warning("The campaigns file is damaged (" + list.error() +
            "); starting again from the server's list.");
    return std::nullopt;
  }
  return std::move(*list);
}

// A failed write is only logged. The list in memory stays in use for this session, and the next
// merge or finished download writes it again.
void TG_MirelAds::WriteCampaignsFile() {
  const Platform::Json json = Platform::Codec<CampaignDataList>::Write(campaignsData);
  const Platform::Status written = Platform::WriteFileAtomic(cache_->CampaignsFile(), json.dump(2));
  if (!written.ok()) Error("Error writing file: " + written.error());
}

// The folder test comes first, so UpdateLocalData, which deletes the file when this is true,
// cannot be led by the campaigns file to delete something elsewhere. A VideoURL that is still a
// web address gives false.
bool TG_MirelAds::IsCachedVideo(const CampaignData& campaign) const {
  if (!cache_->IsCampaignFile(campaign.VideoURL, campaign.ProjectId)) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(campaign.VideoURL), error);
}

// Works in three passes: add or update entries from the remote list, delete the folders of
// campaigns no longer listed, then rebuild the list. With 5 and 7 stored and 7 and 9 incoming, 9
// is appended, the folder of 5 is deleted, and 7 and 9 remain in that order.
void TG_MirelAds::UpdateLocalData(const std::vector<CampaignData>& remote) {
  // Holds positions, not pointers, because push_back below may move the entries to new storage.
  std::map<std::int32_t, std::size_t> localIndex;
  for (std::size_t i = 0; i < campaignsData.CampaignData.size(); ++i) {
    localIndex.emplace(campaignsData.CampaignData[i].ProjectId, i);  // the first entry wins
  }
  std::set<std::int32_t> remoteIds;
  for (const CampaignData& incoming : remote) {
    remoteIds.insert(incoming.ProjectId);
    const auto known = localIndex.find(incoming.ProjectId);
    if (known == localIndex.end()) {
      // The size before the push is the position the new entry gets: with two entries stored, it
      // is 2.
      localIndex.emplace(incoming.ProjectId, campaignsData.CampaignData.size());
      campaignsData.CampaignData.push_back(incoming);
      continue;
    }
    CampaignData& local = campaignsData.CampaignData[known->second];
    const bool cached = IsCachedVideo(local);
    const std::string localName = std::filesystem::path(local.VideoURL).filename().string();
    // Compares file names, because the local entry holds a path and the incoming one an address. A
    // stored clip.mp4 stays when the new address ends in clip.mp4?v=2, but is deleted when it ends
    // in other.mp4.
    if (cached && localName == CampaignCache::StoredVideoName(incoming.VideoURL)) {
      // The cached video stays.
    } else {
      if (cached) {
        Info("Deleting old video file: " + local.VideoURL);
        std::error_code error;
        std::filesystem::remove(std::filesystem::path(local.VideoURL), error);
      }
      // Puts the web address back in place of any local path, so that RequestSpotlightAd has
      // something to download.
      local.VideoURL = incoming.VideoURL;
    }
    if (local.DownloadURL != incoming.DownloadURL) local.DownloadURL = incoming.DownloadURL;
  }

  std::set<std::int32_t> removed;
  for (const CampaignData& local : campaignsData.CampaignData) {
    // The second test handles an id stored twice: its folder is dealt with once, not reported as
    // missing the second time.
    if (remoteIds.contains(local.ProjectId) || !removed.insert(local.ProjectId).second) continue;
    const std::filesystem::path folder = cache_->CampaignFolder(local.ProjectId);
    std::error_code error;
    // symlink_status does not follow links, so a link standing where the folder should be is not
    // taken for a directory and is left alone.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) {
      std::filesystem::remove_all(folder, error);
      if (error) {
        Error("Error deleting directory " + folder.string() + ": " + error.message());
      } else {
        Info("Deleted obsolete directory: " + folder.string());
      }
    } else {
      Info("Directory not found: " + folder.string());
    }
  }

  std::vector<CampaignData> kept;
  std::set<std::int32_t> keptIds;
  for (CampaignData& local : campaignsData.CampaignData) {
    // Keeps the first stored entry of an id, the same one that localIndex chose and the first pass
    // updated.
    if (remoteIds.contains(local.ProjectId) && keptIds.insert(local.ProjectId).second) {
      kept.push_back(std::move(local));
    }
  }
  campaignsData.CampaignData = std::move(kept);
  WriteCampaignsFile();
}

// ---- Preparing a video ----

void TG_MirelAds::RequestSpotlightAd() {
  // Checked before initialization as well, so while ads are off this call neither sets up the
  // module nor downloads.
  if (!AdsAllowed()) return;
  if (!isInitialized) {
    if (Tollgate* core = Tollgate::Instance.Get(); core && core->CampaignsData()) {
      Initialize(core->CampaignsData());
    }
    return;
  }
  std::vector<CampaignData>& campaigns = campaignsData.CampaignData;
  if (campaigns.empty()) {
    Info("No campaigns to show.");
    return;
  }
  // Checked before moving on, so the campaign that is ready is always the one at the index.
  if (isSpotlightRequestInQueue) {
    Info("Spotlight Ad request is already in queue.");
    return;
  }
  // Wraps around at the end: with three campaigns the index goes from -1 to 0, 1, 2 and back to 0.
  spotlightIndex =
      spotlightIndex + 1 >= static_cast<std::int32_t>(campaigns.size()) ? 0 : spotlightIndex + 1;
  isSpotlightAdAvailable = false;
  isSpotlightRequestInQueue = true;
  CampaignData& campaign = campaigns[static_cast<std::size_t>(spotlightIndex)];
  if (!CampaignCache::VideoFileName(campaign.VideoURL)) {
    Warning("The video address of campaign " + std::to_string(campaign.ProjectId) +
            " has no usable file name; the video is stored as " +
            std::string(CampaignCache::FallbackVideoName) + ".");
  }
  // VideoPath also works once VideoURL is a local path with forward slashes: its last segment is
  // the stored name, so the same file is found on the next turn.
  const std::filesystem::path file = cache_->VideoPath(campaign);
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) {
    isSpotlightRequestInQueue = false;
    // The panel accepts only a path inside the campaign's folder, so the web address must be
    // replaced before Ready announces the video.
    campaign.VideoURL = file.string();  // the panel plays the cached file
    Ready();
    return;
  }
  if (!IsDownloadAddress(campaign.VideoURL)) {
    // Never fetched: it would not work later either, so it waits for a new remote list.
    isSpotlightRequestInQueue = false;
    Warning("The video address of campaign " + std::to_string(campaign.ProjectId) +
            " is not an http or https address; its video is not downloaded.");
    return;
  }
  Info("Video file not found. Downloading from CDN.");
  StartCoroutine(DownloadRoutine(campaign));
}

void TG_MirelAds::Ready() {
  isSpotlightAdAvailable = true;
  Info("Spotlight Ad ready.");
  if (Tollgate* core = Tollgate::Instance.Get()) core->SpotlightAdLoaded();
}

// Takes the campaign by value: the copy lives in the routine while it waits for the download, so
// it does not depend on an entry of the list staying in place.
Platform::Routine TG_MirelAds::DownloadRoutine(CampaignData campaign) {
  const std::filesystem::path file = cache_->VideoPath(campaign);
  Platform::WebRequest request = Platform::WebRequest::Download(campaign.VideoURL, file);
  request.SetMaxBodyBytes(maxVideoBytes);
  request.SetTimeout(kDownloadTimeout);
  co_await request.Send();
  // Cleared for success and failure alike; if it stayed set after a failure, RetryRoutine would
  // find a request pending and do nothing.
  isSpotlightRequestInQueue = false;
  if (request.result() != Platform::WebResult::Success) {
    Error("Error while downloading video file: " + request.error());
    ++downloadFailures_;
    const double delay = Tollgate::BackOffDelay(downloadFailures_);
    Info("Trying the download again in " + std::to_string(static_cast<int>(delay)) + " seconds.");
    // Drops a retry that is still waiting, so that repeated failures do not leave several of them
    // pending.
    StopCoroutine(retry_);
    retry_ = StartCoroutine(RetryRoutine(delay));
    co_return;
  }
  downloadFailures_ = 0;
  Info("Video downloaded and saved to: " + file.string());
  for (CampaignData& entry : campaignsData.CampaignData) {
    // Saving the local path lets IsCachedVideo recognize the file after a restart, so the merge
    // can keep it.
    if (entry.ProjectId == campaign.ProjectId) entry.VideoURL = file.string();
  }
  WriteCampaignsFile();
  const std::vector<CampaignData>& campaigns = campaignsData.CampaignData;
  // Ready speaks for the campaign at spotlightIndex, so it is called only if that is the one just
  // downloaded. The lower bound is tested before the cast, which would turn -1 into a huge
  // position.
  if (spotlightIndex >= 0 && static_cast<std::size_t>(spotlightIndex) < campaigns.size() &&
      campaigns[static_cast<std::size_t>(spotlightIndex)].ProjectId == campaign.ProjectId) {
    Ready();
  }
}

Platform::Routine TG_MirelAds::RetryRoutine(double seconds) {
  co_await Platform::WaitForSecondsRealtime{seconds};
  // Moves on to the next campaign; the failed one is tried again when its turn comes.
  if (!isSpotlightAdAvailable && !isSpotlightRequestInQueue) RequestSpotlightAd();
}

// ---- Showing ----

void TG_MirelAds::ShowSpotlightAd() {
  if (!AdsAllowed() || !isInitialized) return;
  const std::vector<CampaignData>& campaigns = campaignsData.CampaignData;
  if (spotlightIndex < 0 || static_cast<std::size_t>(spotlightIndex) >= campaigns.size()) return;
  if (!SpotlightPrefab) {
    // SpotlightResourcePath ends with an opening bracket; the orientation's name and the closing
    // bracket complete the prefab's name.
    const std::string path = std::string(SpotlightResourcePath) +
                             std::string(Platform::EnumName(SharedUtils::GameOrientation)) + ")";
    const std::shared_ptr<const Platform::Prefab> prefab = Platform::Resources::LoadPrefab(path);
    if (!prefab) {
      Error("The spotlight panel \"" + path + "\" is missing: no house video is shown.");
      return;
    }
    Platform::GameObject& panel = Platform::Instantiate(*prefab, &transform());
    // Stored before the component is checked, so a panel without TG_SpotlightAd is not built again
    // on each call; the error below repeats instead.
    SpotlightPrefab = &panel;
    _SpotlightAd = panel.GetComponentInChildren<TG_SpotlightAd>(true);
    panel.SetActive(false);
  }
  TG_SpotlightAd* spotlight = _SpotlightAd.Get();
  if (!spotlight) {
    Error("The spotlight panel has no TG_SpotlightAd: no house video is shown.");
    return;
  }
  Info("Showing Spotlight Ad.");
  SpotlightPrefab->SetActive(true);
  // Must precede RequestSpotlightAd, which moves spotlightIndex on to the next campaign.
  spotlight->Initialize(this, campaigns[static_cast<std::size_t>(spotlightIndex)]);
  isSpotlightAdAvailable = false;
  isSpotlightAdActive = true;
  // Availability was cleared above so that this call can set it for the next video. If that one is
  // cached, the core hears SpotlightAdLoaded before SpotlightAdShown.
  RequestSpotlightAd();
  if (Tollgate* core = Tollgate::Instance.Get()) core->SpotlightAdShown();
}

// Leaves spotlightIndex and availability untouched, so a video prepared during the show stays
// ready for the next one.
void TG_MirelAds::HideSpotlightAd() {
  if (!isInitialized) return;
  Info("Hiding Spotlight Ad.");
  isSpotlightAdActive = false;
  if (Platform::GameObject* panel = SpotlightPrefab.Get()) panel->SetActive(false);
  if (TG_SpotlightAd* spotlight = _SpotlightAd.Get()) spotlight->HideSpotlight();
  if (Tollgate* core = Tollgate::Instance.Get()) core->SpotlightAdHidden();
}

void TG_MirelAds::OnSceneLoaded(Platform::Scene& scene) {
  // exchange stores the new name and returns the old one: going from MainMenu to another scene
  // gives "MainMenu" here, and the active spotlight is hidden.
  const std::string left = std::exchange(activeSceneName_, scene.name());
  if (left == "MainMenu" && isSpotlightAdActive) HideSpotlightAd();
}

void TG_MirelAds::OnDestroy() {
  sceneListener_.Reset();
}
