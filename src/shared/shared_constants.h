#pragma once
// Compile symbols, server addresses and server paths shared by the game and the settings tooling.
// The addresses are settings: local defaults that the game replaces at start (its --server
// option) before anything is requested.

#include <string>
#include <string_view>

namespace MirelGames::Shared {

struct SharedConstants {
  // Compile symbols that mark what a build contains.
  static constexpr std::string_view BRISK_SYMBOL = "BRISKWORK";
  static constexpr std::string_view TG_SYMBOL = "TOLLGATE";
  // The platform services package: purchases, sharing, rating and notifications.
  static constexpr std::string_view PLATFORM_SERVICES_SYMBOL = "PLATFORM_SERVICES";

  // Base addresses, scheme and host only. Both servers are the reference project server locally.
  static inline std::string CORE_URL = "http://127.0.0.1:8080";
  static inline std::string API_URL = "http://127.0.0.1:8080";
  // The full address of the plain-text list of SKAdNetwork identifiers.
  static inline std::string GET_SKADNETWORK_IDS = "http://127.0.0.1:8080/SKAdNetworkIds.txt";

  // Paths below CORE_URL. Only GET_PROJECT is requested by the game; the rest serve the tooling.
  static constexpr std::string_view AUTH_USER = "/auth/validate/signature";
  static constexpr std::string_view GET_PROJECT = "/brisk/project";
  static constexpr std::string_view SYNC_PROJECT = "/brisk/project/sync";
  static constexpr std::string_view SYNC_PROJECT_PLACEMENTS = "/brisk/project/placements/sync";
  static constexpr std::string_view SYNC_PROJECT_FILE = "/brisk/file/upload";
  static constexpr std::string_view ADD_REVIEW = "/review/add";
  static constexpr std::string_view GET_ADS_CONFIG = "/tg/configs";

  // Store hosts of the store links SharedUtils::OpenAppURL opens (host only; each store's
  // scheme is fixed).
  static inline std::string GOOGLE_STORE_HOST = "play.google.com";
  static inline std::string APPLE_STORE_HOST = "itunes.apple.com";
  static inline std::string AMAZON_STORE_HOST = "www.amazon.com";
};

}  // namespace MirelGames::Shared
