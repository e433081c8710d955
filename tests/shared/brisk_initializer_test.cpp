/*
 * Runs the Brisk_Initializer component in a simulated engine to see that an unassigned project id
 * ends in one error line, with no web system created and no mediation start, and separately checks
 * the address built for a project request. The settings singleton and the installed mediation
 * pointer are process-wide, so they are set up before the component is added and reset at the end.
 */
#include "shared/brisk_initializer.h"

#include <gtest/gtest.h>

#include "framework/settings/brisk_settings.h"
#include "framework/settings/brisk_settings_link.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/web/web_system.h"
#include "shared/mediation_startup.h"
#include "shared_state.h"

namespace {

using MirelGames::Shared::Brisk_Initializer;
using MirelGames::Shared::MediationStartup;
using MirelGames::Shared::Platforms;

// Counts Initialize calls and keeps its events as members, so that the test can see whether
// anything subscribed.
class CountingMediation : public MediationStartup {
 public:
  void Initialize(const std::optional<std::vector<MirelGames::Shared::AdConfig>>&,
                  const std::optional<std::vector<MirelGames::Shared::CampaignData>>&) override {
    ++starts;
  }
  Platform::Event<>& OnAppOpenLoadFailedEvent() override { return loadFailed; }
  Platform::Event<>& OnAppOpenClosedEvent() override { return closed; }
  int starts = 0;
  Platform::Event<> loadFailed;
  Platform::Event<> closed;
};

TEST(BriskInitializer, UnassignedProjectIdLogsOnlyTheErrorAndSendsNothing) {
  MirelGames::Shared::Testing::ScopedSharedState state;
  Platform::MemorySink sink;
  Platform::ScopedLogSink scoped(sink);
  CountingMediation mediation;
  MediationStartup::Install(&mediation);
  {
    MirelGames::Briskwork::Settings::InstallBriskSettingsLink();
    Platform::Engine engine;
    BriskSettings::ResetInstance();
    BriskSettings::Instance().ProjectID = -1;
    BriskSettings::Instance().UserSignature = "a-signature-that-must-never-be-logged-1";
    engine.CreateObject("Initializer").AddComponent<Brisk_Initializer>();
    engine.Simulate(45.0);  // past two retry periods

    // The count is asserted first because the lines below index element 0. One line with this
    // exact text also shows that the signature set above was not logged.
    ASSERT_EQ(sink.Lines().size(), 1u);
    EXPECT_EQ(sink.Lines()[0].level, Platform::LogLevel::Error);
    EXPECT_EQ(sink.Lines()[0].text,
              "Briskwork: Project Id hasn't been assigned. Please sync this project !");
    EXPECT_EQ(engine.FindSystem<Platform::WebSystem>(), nullptr);  // no request was made
    EXPECT_EQ(mediation.starts, 0);
    EXPECT_EQ(mediation.closed.Count(), 0u);
  }
  // The installed pointer refers to a local variable, so it has to be taken out before mediation
  // is destroyed, and after the inner block has ended the engine that could still use it.
  MediationStartup::Install(nullptr);
  BriskSettings::ResetInstance();
}

TEST(BriskInitializer, ProjectRequestAddress) {
  struct Case {
    std::int32_t pid;
    Platforms platform;
    std::string version;
    std::string url;
  };
  // The version is percent-encoded, so the space in 2.0 beta becomes %20, while an empty version
  // keeps its key and the address ends in version=.
  const Case cases[] = {
      {37, Platforms::Google, "1.0.2",
       "http://127.0.0.1:8080/brisk/project?pid=37&platform=Google&version=1.0.2"},
      {5, Platforms::UDP, "2.0 beta",
       "http://127.0.0.1:8080/brisk/project?pid=5&platform=UDP&version=2.0%20beta"},
      {12, Platforms::Apple, "",
       "http://127.0.0.1:8080/brisk/project?pid=12&platform=Apple&version="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        Brisk_Initializer::ProjectRequestURL("http://127.0.0.1:8080", c.pid, c.platform, c.version),
        c.url);
  }
}

}  // namespace
