#pragma once
// The project initializer of the first scene, kept for the whole process. On its first frame it
// fetches the project record from the project server (retrying every 20 seconds of real time
// until one attempt succeeds), applies the switches and placements to the framework settings and
// starts the mediation library with the ad configurations and campaigns.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/event_list.h"
#include "platform/core/routine.h"
#include "shared/enums.h"
#include "shared/project_records.h"
#include "shared/project_settings_link.h"
#include "shared/singleton_persistent.h"

namespace MirelGames::Shared {

class Brisk_Initializer : public SingletonPersistent<Brisk_Initializer> {
  COMPONENT(Brisk_Initializer, SingletonPersistent<Brisk_Initializer>)

 public:
  // Declared with the initializer for the settings tooling; not used by it.
  struct BriskVariables {
    RECORD(BriskVariables)
    bool TestAds = false;
    bool ShowAds = true;
    bool ShowCrossPromo = false;
    bool EnableLog = false;
    std::int32_t CampaignType = 0;
    std::int32_t CampaignOverride = 0;
  };
  struct NetworkServerDataFetch {
    RECORD(NetworkServerDataFetch)
    std::string Placement;
    std::string IterationType;
    std::int32_t Adtype = 0;
    std::int32_t SortIndex = 0;
    std::string Network;
    std::int32_t NetworkListId = 0;
  };

  // Raised when the first app-open ad failed to load, or closed while this initializer still
  // listened; it may be raised more than once. Designer calls first, then run-time listeners.
  Platform::EventList<> OnInitComplete;
  // The latest successfully fetched record; every field empty before the first.
  Project project;

  // Waits `delay` seconds of real time, then fetches until an attempt succeeds, waiting 20
  // seconds of real time after each failed one.
  Platform::Routine GetProjectData(double delay);

  // baseUrl + "/brisk/project?pid=..&platform=..&version=..", each value URL-escaped.
  static std::string ProjectRequestURL(std::string_view baseUrl, std::int32_t projectId,
                                       Platforms platform, std::string_view version);

  static constexpr double RetryDelaySeconds = 20.0;

 protected:
  void Start() override;

 private:
  // Applies a successful reply to the settings.
  void Apply(ProjectSettingsLink& settings, Project reply);
  // Listens to the app-open notifications (once) and starts the mediation library.
  void StartMediation();

  Platform::Subscription appOpenLoadFailed_;
  Platform::Subscription appOpenClosed_;
};

}  // namespace MirelGames::Shared
