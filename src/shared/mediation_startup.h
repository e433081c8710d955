#pragma once
// What the project initializer needs from the mediation library: its start with the server's
// ad configurations and campaigns, and its app-open notifications. The mediation library
// implements this and installs it; with none installed the initializer skips those steps.

#include <optional>
#include <vector>

#include "platform/core/event.h"
#include "shared/project_records.h"

namespace MirelGames::Shared {

class MediationStartup {
 public:
  virtual ~MediationStartup() = default;

  // Called after every completed fetch, with the lists of the latest successful reply (absent
  // before the first).
  virtual void Initialize(const std::optional<std::vector<AdConfig>>& adConfigs,
                          const std::optional<std::vector<CampaignData>>& campaigns) = 0;
  virtual Platform::Event<>& OnAppOpenLoadFailedEvent() = 0;
  virtual Platform::Event<>& OnAppOpenClosedEvent() = 0;

  // Not owned: install nullptr before the installed one goes.
  static void Install(MediationStartup* startup);
  static MediationStartup* Installed();
};

}  // namespace MirelGames::Shared
