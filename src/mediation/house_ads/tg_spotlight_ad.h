#pragma once
// The spotlight panel: plays one campaign's cached video with the promoted game's title, and
// its play button opens the game's store page. At the end of a video the next campaign follows
// when one is ready; otherwise the last picture stays. Made from the prefab
// "MirelGames/Tollgate/MirelAds/Prefabs/SpotlightAd (<orientation>)" by TG_MirelAds.
//
// Only a file of the campaign's own cache folder is played; anything else is refused and logged.

#include <memory>

#include "platform/assets/texture.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "shared/project_records.h"

namespace Platform {
class Button;
class Text;
class VideoPlayer;
}  // namespace Platform

class TG_MirelAds;

class TG_SpotlightAd final : public Platform::Component {
  COMPONENT(TG_SpotlightAd, Platform::Component)

 public:
  // ---- Fields, in declaration order ----
  Platform::Ref<Platform::Text> GameTitle;
  Platform::Ref<Platform::Button> PlayButton;
  Platform::Ref<Platform::GameObject> GlareObject;        // decoration
  Platform::Ref<Platform::VideoPlayer> videoPlayer;       // on the same object when not set
  std::shared_ptr<const Platform::Texture> videoTexture;  // the player's picture
  Platform::Ref<TG_MirelAds> _MirelAds;
  MirelGames::Shared::CampaignData _CampaignData;

  void Initialize(TG_MirelAds* mirelAds, const MirelGames::Shared::CampaignData& data);
  void HideSpotlight();
  void OpenAdURL();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnVideoEnd();

  Platform::Subscription videoEnd_;
};
