/*
 * Saves and restores static settings by scope. The member initializers copy the current values
 * when the guard is constructed and the destructor writes them back, so the guard must exist
 * before a test changes anything. Opened addresses are not saved but emptied at both ends, so that
 * a test starts from none. A setting that is added needs a line in both places, or its change
 * leaks into later tests.
 */
#pragma once
// Keeps the process-wide state of the shared foundation as a test found it and puts it back
// afterwards, so tests can change it in any order.

#include <string>

#include "platform/services/url_opener.h"
#include "shared/mediation_settings_link.h"
#include "shared/shared_constants.h"
#include "shared/shared_utils.h"

namespace MirelGames::Shared::Testing {

class ScopedSharedState {
 public:
  ScopedSharedState() { ::Platform::UrlOpener::ClearOpenedAddresses(); }
  ~ScopedSharedState() {
    SharedUtils::ProjectID = projectId_;
    SharedUtils::Signature = signature_;
    SharedUtils::EnableLogs = enableLogs_;
    SharedUtils::TestAds = testAds_;
    SharedUtils::Brand = brand_;
    SharedUtils::Platform = platform_;
    SharedUtils::Category = category_;
    SharedUtils::GameOrientation = orientation_;
    SharedUtils::MirelAlternativeId = mirelAlternative_;
    SharedUtils::BriskplayAlternativeId = briskplayAlternative_;
    SharedConstants::GOOGLE_STORE_HOST = googleHost_;
    SharedConstants::APPLE_STORE_HOST = appleHost_;
    SharedConstants::AMAZON_STORE_HOST = amazonHost_;
    // Just the pointer is kept, without ownership, so a link that was installed before the guard
    // has to outlive it.
    MediationSettingsLink::Install(link_);
    ::Platform::UrlOpener::ClearOpenedAddresses();
  }
  // A copy would write the saved values back a second time, possibly over later changes.
  ScopedSharedState(const ScopedSharedState&) = delete;
  ScopedSharedState& operator=(const ScopedSharedState&) = delete;

 private:
  std::int32_t projectId_ = SharedUtils::ProjectID;
  std::string signature_ = SharedUtils::Signature;
  bool enableLogs_ = SharedUtils::EnableLogs;
  bool testAds_ = SharedUtils::TestAds;
  Brands brand_ = SharedUtils::Brand;
  Platforms platform_ = SharedUtils::Platform;
  ProjectCategory category_ = SharedUtils::Category;
  Orientation orientation_ = SharedUtils::GameOrientation;
  std::string mirelAlternative_ = SharedUtils::MirelAlternativeId;
  std::string briskplayAlternative_ = SharedUtils::BriskplayAlternativeId;
  std::string googleHost_ = SharedConstants::GOOGLE_STORE_HOST;
  std::string appleHost_ = SharedConstants::APPLE_STORE_HOST;
  std::string amazonHost_ = SharedConstants::AMAZON_STORE_HOST;
  MediationSettingsLink* link_ = MediationSettingsLink::Installed();
};

}  // namespace MirelGames::Shared::Testing
