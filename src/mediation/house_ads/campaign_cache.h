#pragma once
// Where the house-ad module keeps its campaigns on disk: the campaigns file
// "<data>/CampaignsData.json" and one folder per campaign, "<data>/mirelads/<ProjectId>", that
// holds the campaign's video under the file name of its address.
//
// Addresses come from the server and the campaigns file from disk: neither is trusted. A video
// name is the last segment of the address's path only when that is one plain file name;
// otherwise the fixed FallbackVideoName is used. Nothing is read, written or deleted outside a
// campaign's own folder, and paths are always joined, never pasted together.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "shared/project_records.h"

namespace MirelGames::Tollgate {

class CampaignCache {
 public:
  static constexpr std::string_view CampaignsFileName = "CampaignsData.json";
  static constexpr std::string_view FolderName = "mirelads";
  static constexpr std::string_view FallbackVideoName = "video.mp4";
  // Longer file names are not kept (most file systems stop at 255 bytes).
  static constexpr std::size_t kMaxNameBytes = 128;

  explicit CampaignCache(std::filesystem::path dataFolder);

  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  std::filesystem::path CampaignsFile() const;
  // "<data>/mirelads".
  std::filesystem::path Root() const;
  // "<data>/mirelads/<projectId>".
  std::filesystem::path CampaignFolder(std::int32_t projectId) const;

  // The last segment of the address's path, without query or fragment, when it is a plain file
  // name: not empty, not "." or "..", no separator, NUL or other control character, not longer
  // than kMaxNameBytes. None otherwise.
  static std::optional<std::string> VideoFileName(std::string_view address);
  // The file name a campaign's video is stored under: VideoFileName of its address, or
  // FallbackVideoName when the address has none usable.
  static std::string StoredVideoName(std::string_view address);
  // Where the video of `campaign` is (or will be) stored.
  std::filesystem::path VideoPath(const Shared::CampaignData& campaign) const;

  // True when `path` names a file directly inside the folder of campaign `projectId`, after
  // dot segments and links are resolved (relative paths from the working folder). Local paths read from the campaigns file are used only
  // when this holds.
  bool IsCampaignFile(std::string_view path, std::int32_t projectId) const;

 private:
  std::filesystem::path dataFolder_;
};

}  // namespace MirelGames::Tollgate
