/*
 * Builds the paths of the house-ad cache and checks names and paths that come from outside. A
 * video address is reduced to one plain file name, or the fallback, and joined to the campaign's
 * folder; IsCampaignFile tests the reverse, whether a given path lies in that folder. The data
 * folder is the only state.
 */
#include "mediation/house_ads/campaign_cache.h"

#include <system_error>

namespace MirelGames::Tollgate {


CampaignCache::CampaignCache(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)) {}

std::filesystem::path CampaignCache::CampaignsFile() const {
  return dataFolder_ / CampaignsFileName;
}

std::filesystem::path CampaignCache::Root() const {
  return dataFolder_ / FolderName;
}

std::filesystem::path CampaignCache::CampaignFolder(std::int32_t projectId) const {
  return Root() / std::to_string(projectId);
}

std::optional<std::string> CampaignCache::VideoFileName(std::string_view address) {
  const std::size_t end = address.find_first_of("?#");
  // Without a ? or #, end is npos and the whole address is kept. Cutting the query first matters:
  // /v/clip.mp4?src=a/b gives clip.mp4, while a search for the last slash in the full text would
  // give b.
  std::string_view path = address.substr(0, end);
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." || name.size() > kMaxNameBytes) {
    return std::nullopt;
  }
  for (const char c : name) {
    // Where char is signed, bytes from 0x80 up are negative and would count as control characters;
    // the cast keeps UTF-8 names usable.
    const auto byte = static_cast<unsigned char>(c);
    // A backslash or colon is a separator or a drive on some systems.
    if (byte < 0x20 || byte == 0x7F || c == '\\' || c == ':') return std::nullopt;
  }
  return std::string(name);
}

std::string CampaignCache::StoredVideoName(std::string_view address) {
  return VideoFileName(address).value_or(std::string(FallbackVideoName));
}

std::filesystem::path CampaignCache::VideoPath(const Shared::CampaignData& campaign) const {
  return CampaignFolder(campaign.ProjectId) / StoredVideoName(campaign.VideoURL);
}

bool CampaignCache::IsCampaignFile(std::string_view path, std::int32_t projectId) const {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  // A relative path (from a relative data folder) resolves against the working folder, as the
  // file itself would be opened.
  const std::filesystem::path candidate{std::string(path)};
  std::error_code error;
  // Both sides are resolved, so a link in the data folder's own path does not spoil the
  // comparison. weakly_canonical accepts missing parts, so a true result does not mean that the
  // file exists.
  const std::filesystem::path folder =
      std::filesystem::weakly_canonical(CampaignFolder(projectId), error);
  if (error) return false;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(candidate, error);
  if (error) return false;
  return resolved.parent_path() == folder && resolved.filename() != "." &&
         resolved.filename() != ".." && !resolved.filename().empty();
}

}  // namespace MirelGames::Tollgate
