/*
 * Fetches the project record from the server, puts it into the installed project settings and
 * starts mediation. Start launches GetProjectData, which loops: it sends a request, hands a
 * readable reply to Apply, calls StartMediation whether or not that worked, and ends on the first
 * success or waits and tries again. The member project carries the record from Apply to
 * StartMediation. OnInitComplete is raised by mediation's app-open events, not by the end of the
 * fetch.
 */
#include "shared/brisk_initializer.h"

#include <utility>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/web/web_request.h"
#include "shared/mediation_startup.h"
#include "shared/project_settings_link.h"
#include "shared/shared_constants.h"
#include "shared/shared_utils.h"

namespace MirelGames::Shared {

namespace {

using MessageSource = SharedUtils::MessageSource;
using MessageTypes = SharedUtils::MessageTypes;

// "... for project id: 37 and platform: Google"
std::string ForProject(std::int32_t projectId, Platforms platform) {
  return "project id: " + std::to_string(projectId) +
         " and platform: " + Platform::EnumName(platform);
}

}  // namespace

void Brisk_Initializer::Reflect(Platform::TypeBuilder<Brisk_Initializer>& type) {
  type.Field("OnInitComplete", &Brisk_Initializer::OnInitComplete);
}

void Brisk_Initializer::BriskVariables::Reflect(Platform::TypeBuilder<BriskVariables>& type) {
  type.Field("TestAds", &BriskVariables::TestAds)
      .Field("ShowAds", &BriskVariables::ShowAds)
      .Field("ShowCrossPromo", &BriskVariables::ShowCrossPromo)
      .Field("EnableLog", &BriskVariables::EnableLog)
      .Field("CampaignType", &BriskVariables::CampaignType)
      .Field("CampaignOverride", &BriskVariables::CampaignOverride);
}

void Brisk_Initializer::NetworkServerDataFetch::Reflect(
    Platform::TypeBuilder<NetworkServerDataFetch>& type) {
  type.Field("Placement", &NetworkServerDataFetch::Placement)
      .Field("IterationType", &NetworkServerDataFetch::IterationType)
      .Field("Adtype", &NetworkServerDataFetch::Adtype)
      .Field("SortIndex", &NetworkServerDataFetch::SortIndex)
      .Field("Network", &NetworkServerDataFetch::Network)
      .Field("NetworkListId", &NetworkServerDataFetch::NetworkListId);
}

// baseUrl and GET_PROJECT are joined without a separator, so a slash between them must be part of
// one of the two. Project 37 on Google at version 1.2 gives the query
// ?pid=37&platform=Google&version=1.2.
std::string Brisk_Initializer::ProjectRequestURL(std::string_view baseUrl, std::int32_t projectId,
                                                 Platforms platform, std::string_view version) {
  using Platform::WebRequest;
  return std::string(baseUrl) + std::string(SharedConstants::GET_PROJECT) +
         "?pid=" + WebRequest::EscapeURL(std::to_string(projectId)) +
         "&platform=" + WebRequest::EscapeURL(Platform::EnumName(platform)) +
         "&version=" + WebRequest::EscapeURL(version);
}

void Brisk_Initializer::Start() {
  ProjectSettingsLink* settings = ProjectSettingsLink::Installed();
  if (!settings) {
    SharedUtils::Log("Project settings are not connected; the project record is not fetched.",
                     MessageSource::BRISK, MessageTypes::Error);
    return;
  }
  settings->OverrideSharedData();
  StartCoroutine(GetProjectData(0.0));
}

Platform::Routine Brisk_Initializer::GetProjectData(double delay) {
  co_await Platform::WaitForSecondsRealtime{delay};
  for (;;) {
    // Looked up again on each pass, as the settings may have gone during the wait before a retry.
    ProjectSettingsLink* settings = ProjectSettingsLink::Installed();
    if (!settings) co_return;
    // -1 marks an ID not yet assigned. The routine ends here without a retry and without starting
    // mediation.
    if (settings->ProjectID() == -1) {
      SharedUtils::Log("Project Id hasn't been assigned. Please sync this project !",
                       MessageSource::BRISK, MessageTypes::Error);
      co_return;
    }
    // Each attempt needs a new request: Send() submits nothing for one already sent, so reusing it
    // would give the old outcome again.
    Platform::WebRequest request = Platform::WebRequest::Get(
        ProjectRequestURL(SharedConstants::CORE_URL, settings->ProjectID(), settings->Platform(),
                          settings->AppVersion()));
    // Must come before Send(), which copies the headers for the worker.
    request.SetRequestHeader("signature", settings->Signature());
    co_await request.Send();
    // The settings may have gone while the request ran (the process is shutting down).
    settings = ProjectSettingsLink::Installed();
    if (!settings) co_return;

    // A reply that cannot be applied (not JSON, no ProjectConfig) is a failed attempt too.
    std::string failure = request.error();
    // Stays false both for a failed transfer and for a reply that ReadProject rejects, so either
    // is logged and retried.
    bool succeeded = false;
    if (request.result() == Platform::WebResult::Success) {
      auto reply = ReadProject(request.text());
      if (reply.ok()) {
        Apply(*settings, std::move(reply).value());
        succeeded = true;
      } else {
        failure = reply.error();
      }
    }
    if (!succeeded) {
      SharedUtils::Log("Failed to fetch project data from server: " + failure, MessageSource::BRISK,
                       MessageTypes::Error);
    }
    // Called after a failed attempt too, so mediation does not wait for the server to answer. With
    // repeated failures it runs once per attempt.
    StartMediation();
    if (succeeded) co_return;
    co_await Platform::WaitForSecondsRealtime{RetryDelaySeconds};
  }
}

// Stores the record and copies its settings over. The reply must have a ProjectConfig, which is
// dereferenced without a check; GetProjectData passes on only what ReadProject accepted.
void Brisk_Initializer::Apply(ProjectSettingsLink& settings, Project reply) {
  project = std::move(reply);
  const std::int32_t projectId = settings.ProjectID();
  const Platforms platform = settings.Platform();
  SharedUtils::Log("Project record fetched from server for Project ID: " +
                       std::to_string(projectId) + " - Platform: " + Platform::EnumName(platform),
                   MessageSource::BRISK, MessageTypes::Info);

  // A reference into project, so project must not be replaced while config is in use.
  const ProjectConfig& config = *project.ProjectConfig;
  settings.OverrideProjectSettings(config.IsTestAdsEnabled, config.IsShowAdsEnabled,
                                   config.IsShowCrossPromoEnabled, config.IsLogsEnabled);

  // A missing or empty list leaves the placements in the settings as they are; it does not clear
  // them.
  if (project.AdPlacements && !project.AdPlacements->empty()) {
    SharedUtils::Log("Overriding Ad placements.", MessageSource::BRISK, MessageTypes::Info);
    std::vector<ProjectSettingsLink::Placement> placements;
    for (const AdPlacement& entry : *project.AdPlacements) {
      // Names are matched exactly; one that is not a member counts as MainMenu.
      const PlacementNames name = Platform::EnumFromName<PlacementNames>(entry.PlacementName)
                                      .value_or(PlacementNames::MainMenu);
      placements.push_back({entry.IsEnabled, name, static_cast<Networks>(entry.PlacementNetwork)});
    }
    settings.OverridePlacements(std::move(placements));
  } else {
    SharedUtils::Log("No ad placements found for " + ForProject(projectId, platform),
                     MessageSource::BRISK, MessageTypes::Error);
  }
  // Only logged: StartMediation still passes the missing or empty list on, and the attempt counts
  // as a success.
  if (!project.AdConfigs || project.AdConfigs->empty()) {
    SharedUtils::Log("No ad configs found for " + ForProject(projectId, platform),
                     MessageSource::BRISK, MessageTypes::Error);
  }
  if (!project.CampaignsData || project.CampaignsData->empty()) {
    SharedUtils::Log("No campaigns found for " + ForProject(projectId, platform),
                     MessageSource::BRISK, MessageTypes::Error);
  }
}

void Brisk_Initializer::StartMediation() {
  MediationStartup* mediation = MediationStartup::Installed();
  // Without the mediation library there is nothing to start or listen to.
  if (!mediation) return;
  // Added once: a listener per attempt would raise OnInitComplete several times per ad.
  if (!appOpenLoadFailed_.active()) {
    // Listening starts before Initialize(), so an event raised during that call is not missed. A
    // failed load completes the start as well, since no ad would then be there to close.
    appOpenLoadFailed_ =
        mediation->OnAppOpenLoadFailedEvent().Subscribe([this] { OnInitComplete.Invoke(); });
  }
  // Tested apart from the other subscription, so each is renewed only when it is itself inactive.
  if (!appOpenClosed_.active()) {
    appOpenClosed_ =
        mediation->OnAppOpenClosedEvent().Subscribe([this] { OnInitComplete.Invoke(); });
  }
  // After an applied reply these are the lists just fetched; after a failed attempt, whatever
  // project held before it.
  mediation->Initialize(project.AdConfigs, project.CampaignsData);
}

}  // namespace MirelGames::Shared
