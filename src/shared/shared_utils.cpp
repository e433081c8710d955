/*
 * Offers logging, reply checks, store links, bundle id checks and access to the sync record. Log
 * and ShowInfo both obey the shared EnableLogs switch, but only Log lets errors through when it is
 * off. OpenAppURL picks its link by the current Platform value. IsSynced relies on GetMeta, which
 * finds the file through GetSavePath, parses it with ReadProjectMeta and reports failures through
 * Log.
 */
#include "shared/shared_utils.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/services/url_opener.h"
#include "platform/storage/atomic_file.h"
#include "shared/project_records.h"
#include "shared/shared_constants.h"

namespace MirelGames::Shared {

void SharedUtils::Log(std::string_view message, MessageSource source, MessageTypes type) {
  // With EnableLogs off, Info and Warning stop here before any text is built; Error carries on.
  if (type != MessageTypes::Error && !EnableLogs) return;
  std::string_view prefix;
  switch (source) {
    case MessageSource::BRISK:
      prefix = "Briskwork: ";
      break;
    case MessageSource::TG:
      prefix = "Tollgate: ";
      break;
    case MessageSource::MIRELADS:
      prefix = "MirelAds: ";
      break;
  }
  const std::string text = std::string(prefix) + std::string(message);
  switch (type) {
    case MessageTypes::Info:
      ::Platform::LogInfo(text);
      break;
    case MessageTypes::Error:
      ::Platform::LogError(text);
      break;
    case MessageTypes::Warning:
      ::Platform::LogWarning(text);
      break;
  }
}

namespace {
// Unlike Log, this has no exception for errors: with EnableLogs off, the ShowError methods are
// silent too. A message that must always appear goes through Log with MessageTypes::Error.
void ShowInfo(std::string_view prefix, std::string_view message) {
  if (!SharedUtils::EnableLogs) return;
  ::Platform::LogInfo(std::string(prefix) + std::string(message));
}

std::string Lower(std::string_view text) {
  std::string result(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// Percent-encodes everything but the unreserved characters, so an app id can only ever be one
// query value or path segment of the store link.
std::string EscapeComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string result;
  // Unsigned bytes keep both std::isalnum and the shift below within range, so c >> 4 is always 0
  // to 15.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      result += static_cast<char>(c);
    } else {
      result += '%';
      // The high half comes first, then the low: '&' is 0x26 and becomes "%26". A multi-byte UTF-8
      // character is escaped byte by byte.
      result += kHex[c >> 4];
      result += kHex[c & 0x0F];
    }
  }
  return result;
}
}  // namespace

// All three write at info level, as they always have.
void SharedUtils::ShowMessage_Brisk(std::string_view message) {
  ShowInfo("Briskwork: ", message);
}
void SharedUtils::ShowWarning_Brisk(std::string_view message) {
  ShowInfo("Briskwork: ", message);
}
void SharedUtils::ShowError_Brisk(std::string_view message) {
  ShowInfo("Briskwork: ", message);
}
void SharedUtils::ShowMessage_TG(std::string_view message) {
  ShowInfo("Coffer: ", message);
}
void SharedUtils::ShowWarning_TG(std::string_view message) {
  ShowInfo("Coffer: ", message);
}
void SharedUtils::ShowError_TG(std::string_view message) {
  ShowInfo("Coffer: ", message);
}

bool SharedUtils::HasError_TG(std::string_view query) {
  return HasError_Brisk(query, false);
}

// Searches for the words anywhere in the lowered text. `ignore` drops only "failed": "Login
// FAILED" is an error with ignore false and none with true, while "Invalid key" is an error either
// way.
bool SharedUtils::HasError_Brisk(std::string_view query, bool ignore) {
  const std::string text = Lower(query);
  auto has = [&](std::string_view word) { return text.find(word) != std::string::npos; };
  return (!ignore && has("failed")) || has("sorry") || has("invalid") || has("mismatch");
}

void SharedUtils::OpenAppURL(std::string_view appID) {
  // Escaped once, before the switch, so each link form below gets the same encoded id.
  const std::string id = EscapeComponent(appID);
  std::string address;
  switch (Platform) {
    case Platforms::Google:
      address = "https://" + SharedConstants::GOOGLE_STORE_HOST + "/store/apps/details?id=" + id;
      break;
    case Platforms::Apple:
      // The path already supplies "id", so appID is the bare number: 123 gives "/app/id123".
      address = "itms-apps://" + SharedConstants::APPLE_STORE_HOST + "/app/id" + id;
      break;
    case Platforms::Amazon:
      address = "https://" + SharedConstants::AMAZON_STORE_HOST + "/gp/mas/dl/android?p=" + id;
      break;
    case Platforms::UDP:
    default:
      return;  // no store page to open
  }
  ::Platform::UrlOpener::Open(address);
}

// The text accompanies the result even when the id is valid, so callers must look at the bool and
// not at whether the text is empty.
std::pair<bool, std::string> SharedUtils::IsBundleIdValid(std::string_view bundleId, Brands brand) {
  if (bundleId.empty()) return {false, "Bundle Identifier is empty !"};
  // An unset alternative word must not match everything.
  auto contains = [&](std::string_view word) {
    return !word.empty() && bundleId.find(word) != std::string_view::npos;
  };
  bool valid = false;
  // Must come before the general branch, which would look for "greyharborlabs"; this way
  // "com.greyharbor.game" passes for both brands. Only the brand word is lowered, not the bundle
  // id.
  if (brand == Brands::GreyharborLabs) {
    valid = contains(Lower(::Platform::EnumName(Brands::Greyharbor)));
  } else if (::Platform::IsEnumMember(brand)) {
    // The lowered string is a temporary that lives until the end of this statement, long enough
    // for the view that contains takes.
    valid = contains(Lower(::Platform::EnumName(brand)));
    if (brand == Brands::Mirel) valid = valid || contains(MirelAlternativeId);
    if (brand == Brands::Briskplay) valid = valid || contains(BriskplayAlternativeId);
  }
  return {valid, "Please choose correct Brand for this project !"};
}

std::filesystem::path SharedUtils::GetSavePath() {
  std::filesystem::path dataFolder;
  // With no engine running the folder stays empty, and the result is the relative path
  // ProjectSettings/ProjectMeta.asset.
  if (::Platform::Engine::HasCurrent()) {
    dataFolder = ::Platform::Engine::Current().assetsFolder().lexically_normal();
    // For "/game/Assets/" this gives "/game/Assets", so the parent taken below is "/game". Without
    // it, parent_path would only strip the slash and the record would be sought inside Assets.
    if (!dataFolder.has_filename()) dataFolder = dataFolder.parent_path();  // a trailing "/"
  }
  return dataFolder.parent_path() / "ProjectSettings" / "ProjectMeta.asset";
}

std::optional<ProjectMeta> SharedUtils::GetMeta() {
  const std::filesystem::path path = GetSavePath();
  std::error_code error;
  // A missing record is an ordinary case and is not logged. The error_code overload keeps a file
  // system failure from throwing.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  // The tooling writes a few hundred bytes; a larger file is damage.
  constexpr std::size_t kMaxMetaBytes = 1024 * 1024;
  const ::Platform::Result<std::string> text = ::Platform::ReadFile(path, kMaxMetaBytes);
  if (!text.ok()) {
    // Sent as an Error so that it shows even with EnableLogs off.
    Log("The sync record " + path.string() + " cannot be read: " + text.error(),
        MessageSource::BRISK, MessageTypes::Error);
    return std::nullopt;
  }
  auto meta = ReadProjectMeta(*text);
  if (!meta.ok()) {
    Log("The sync record " + path.string() + " cannot be read: " + meta.error(),
        MessageSource::BRISK, MessageTypes::Error);
    return std::nullopt;
  }
  return std::move(meta).value();
}

// Reads and parses the file again on each call, so it sees the tooling's latest write but is
// costly in a loop.
bool SharedUtils::IsSynced(SyncTypes syncType, std::string_view platform, bool isInterstitial) {
  const std::optional<ProjectMeta> meta = GetMeta();
  if (!meta) return false;
  const std::string type = ::Platform::EnumName(syncType);
  // Generic because the two lists hold different types. The comparison is exact: "google" does not
  // match "Google".
  const auto matches = [&](const auto& entry) {
    return entry.SyncType == type && entry.Platform == platform;
  };
  if (isInterstitial) {
    // The optional is tested first, so an absent list gives false instead of being dereferenced.
    return meta->AdCompleted && std::ranges::any_of(*meta->AdCompleted, matches);
  }
  return meta->CheckList && std::ranges::any_of(*meta->CheckList, matches);
}

}  // namespace MirelGames::Shared
