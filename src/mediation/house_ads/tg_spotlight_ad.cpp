/*
 * Drives the spotlight panel: it plays one campaign's cached video, opens the promoted game's
 * address on a click and moves on when the video ends. Awake finds the player and connects the
 * events; TG_MirelAds then calls Initialize for each show. The campaign is kept in _CampaignData,
 * because the click comes later and needs its address and name. When the video ends, OnVideoEnd
 * asks the core for the next spotlight if one is available.
 */
#include "mediation/house_ads/tg_spotlight_ad.h"

#include "mediation/core/tollgate.h"
#include "mediation/house_ads/campaign_cache.h"
#include "mediation/house_ads/tg_mirelads.h"
#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/url_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"
#include "shared/shared_utils.h"

using MirelGames::Shared::SharedUtils;

namespace {
void Info(std::string_view message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::MIRELADS, SharedUtils::MessageTypes::Info);
}
void Error(std::string_view message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::MIRELADS, SharedUtils::MessageTypes::Error);
}
}  // namespace

void TG_SpotlightAd::Reflect(Platform::TypeBuilder<TG_SpotlightAd>& type) {
  type.Field("GameTitle", &TG_SpotlightAd::GameTitle, "text showing the promoted game's name")
      .Field("PlayButton", &TG_SpotlightAd::PlayButton, "opens the store page")
      .Field("GlareObject", &TG_SpotlightAd::GlareObject, "decoration")
      .Field("videoPlayer", &TG_SpotlightAd::videoPlayer, "the panel's own player when not set")
      .Operation("HideSpotlight", &TG_SpotlightAd::HideSpotlight)
      .Operation("OpenAdURL", &TG_SpotlightAd::OpenAdURL);
}

void TG_SpotlightAd::Awake() {
  if (!videoPlayer) videoPlayer = gameObject().GetComponent<Platform::VideoPlayer>();
  Platform::VideoPlayer* player = videoPlayer.Get();
  if (!player) {
    Error("The spotlight panel has no video player.");
    return;
  }
  // Playback is left to Initialize, which first checks the path.
  player->playOnAwake = false;
  // The callbacks hold a reference that they test, not a bare this, so a late event finds no panel
  // instead of a destroyed one.
  Platform::Ref<TG_SpotlightAd> self(this);
  videoEnd_ = player->loopPointReached.Subscribe([self](Platform::VideoPlayer&) {
    if (TG_SpotlightAd* panel = self.Get()) panel->OnVideoEnd();
  });
  if (Platform::Button* button = PlayButton.Get()) {
    // Clears earlier listeners so that one click opens the address once.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self] {
      if (TG_SpotlightAd* panel = self.Get()) panel->OpenAdURL();
    });
  }
  videoTexture = player->texture();
}

void TG_SpotlightAd::Initialize(TG_MirelAds* mirelAds,
                                const MirelGames::Shared::CampaignData& data) {
  _MirelAds = mirelAds;
  _CampaignData = data;
  if (Platform::Text* title = GameTitle.Get()) title->text = data.ProjectName;
  if (Platform::VideoPlayer* player = videoPlayer.Get()) {
    const MirelGames::Tollgate::CampaignCache cache(gameObject().engine().dataFolder());
    // Checked again at the point of use, since VideoURL may still hold a web address or a path
    // read from the campaigns file.
    if (cache.IsCampaignFile(data.VideoURL, data.ProjectId)) {
      player->url = data.VideoURL;
      player->Play();
      // Fetched again for each show, because HideSpotlight releases the texture.
      videoTexture = player->texture();
    } else {
      // Stops whatever played before, so the previous campaign's video does not run on under the
      // new title.
      player->Stop();
      Error("Refused to play the video of campaign " + std::to_string(data.ProjectId) +
            ": it is not a file of the campaign's cache folder.");
    }
  }
  if (Tollgate* core = Tollgate::Instance.Get()) core->MirelAdDisplayed(data.ProjectName);
}

void TG_SpotlightAd::OpenAdURL() {
  Platform::UrlOpener::Open(_CampaignData.DownloadURL);
  if (Tollgate* core = Tollgate::Instance.Get()) core->MirelAdClicked(_CampaignData.ProjectName);
}

void TG_SpotlightAd::OnVideoEnd() {
  Info("Spotlight video complete");
  Tollgate* core = Tollgate::Instance.Get();
  // With nothing ready the panel is left as it is. Otherwise the player is stopped and its texture
  // released before the core is asked to show the next campaign.
  if (core && core->IsSpotlightAdAvailable()) {
    HideSpotlight();
    core->ShowSpotlightAd();
  }
}

// Releases only the playback resources; deactivating the panel and telling the core is done in
// TG_MirelAds::HideSpotlightAd.
void TG_SpotlightAd::HideSpotlight() {
  Platform::VideoPlayer* player = videoPlayer.Get();
  if (!player) return;
  player->Stop();
  player->ReleaseTexture();
  videoTexture.reset();
}

void TG_SpotlightAd::OnDestroy() {
  // Unsubscribed first, so that OnVideoEnd cannot ask for another spotlight while the panel is
  // being taken down.
  videoEnd_.Reset();
  HideSpotlight();
}
