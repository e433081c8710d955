// The house-ad module's campaigns file ("CampaignsData.json"), as a damaged or tampered file on
// disk gives it: read, written back and read again to the same list, and every campaign's video
// path stays directly inside that campaign's cache folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mediation/house_ads/campaign_cache.h"
#include "mediation/house_ads/tg_mirelads.h"
#include "platform/reflect/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto list = TG_MirelAds::ReadCampaignsFile(text);
  if (!list.ok()) return 0;

  const std::string written = Platform::Codec<TG_MirelAds::CampaignDataList>::Write(*list).dump(2);
  const auto again = TG_MirelAds::ReadCampaignsFile(written);
  if (!again.ok() || again->CampaignData.size() != list->CampaignData.size()) std::abort();

  const MirelGames::Tollgate::CampaignCache cache("/data");
  for (std::size_t i = 0; i < list->CampaignData.size(); ++i) {
    const auto& campaign = list->CampaignData[i];
    const auto& reread = again->CampaignData[i];
    if (reread.ProjectId != campaign.ProjectId || reread.VideoURL != campaign.VideoURL ||
        reread.DownloadURL != campaign.DownloadURL || reread.ProjectName != campaign.ProjectName)
      std::abort();
    const auto path = cache.VideoPath(campaign);
    if (path.parent_path() != cache.CampaignFolder(campaign.ProjectId)) std::abort();
    const auto name = path.filename().string();
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
      std::abort();
  }
  return 0;
}
