// The project initializer against the reference project server.

#include <gtest/gtest.h>

#include <optional>

#include "framework/settings/brisk_settings.h"
#include "framework/settings/brisk_settings_link.h"
#include "platform/log/log.h"
#include "platform/web/web_system.h"
#include "platform/web/web_test_support.h"
#include "shared/brisk_initializer.h"
#include "shared/mediation_startup.h"
#include "shared/project_settings_link.h"
#include "shared/shared_constants.h"
#include "shared/shared_utils.h"

namespace {

using MirelGames::Briskwork::Settings::AdPlacements;
using MirelGames::Shared::AdConfig;
using MirelGames::Shared::Brisk_Initializer;
using MirelGames::Shared::CampaignData;
using MirelGames::Shared::MediationStartup;
using MirelGames::Shared::Networks;
using MirelGames::Shared::PlacementNames;
using MirelGames::Shared::SharedConstants;
using WebTesting::kSignature;
using WebTesting::LocalProjectServer;
using WebTesting::PumpUntil;

// Stands in for the mediation library: records each start.
class FakeMediation : public MediationStartup {
 public:
  // Only the sizes are kept. An empty optional means that the list was absent, which differs from
  // a list with no entries.
  struct Start {
    std::optional<std::size_t> adConfigs;
    std::optional<std::size_t> campaigns;
  };
  void Initialize(const std::optional<std::vector<AdConfig>>& adConfigs,
                  const std::optional<std::vector<CampaignData>>& campaigns) override {
    // The sizes are copied out during the call, so the record holds no reference to the caller's
    // lists.
    starts.push_back({adConfigs ? std::optional(adConfigs->size()) : std::nullopt,
                      campaigns ? std::optional(campaigns->size()) : std::nullopt});
  }
  Platform::Event<>& OnAppOpenLoadFailedEvent() override { return loadFailed; }
  Platform::Event<>& OnAppOpenClosedEvent() override { return closed; }

  std::vector<Start> starts;
  Platform::Event<> loadFailed;
  Platform::Event<> closed;
};

// The settings, the server address and the installed mediation are all static, so each test sets
// them up here and the destructor puts them back. Without that, one test's project id or signature
// would carry over into the next.
class BriskInitializerFetchTest : public ::testing::Test {
 protected:
  BriskInitializerFetchTest() {
    MirelGames::Briskwork::Settings::InstallBriskSettingsLink();
    // The instance is dropped first so that the next access builds a fresh one, free of changes
    // from an earlier test.
    BriskSettings::ResetInstance();
    (void)BriskSettings::Instance();  // the shipped settings asset
    // This copy is the reference for whether a reply replaced the placements or left them alone.
    shippedPlacements_ = BriskSettings::Instance().AdPlacement;
    SharedConstants::CORE_URL = server_.baseUrl();
    MediationStartup::Install(&mediation_);
  }
  ~BriskInitializerFetchTest() override {
    // The installed pointer refers to a member of this fixture, so it is withdrawn before that
    // member is destroyed.
    MediationStartup::Install(nullptr);
    SharedConstants::CORE_URL = savedCoreUrl_;
    BriskSettings::ResetInstance();
  }

  // Settings that a test changes must be written before this call, because the fetch begins from
  // here. The reply comes in a later frame, so listeners can still be added to the returned
  // object.
  Brisk_Initializer& StartInitializer() {
    auto& initializer = engine_.CreateObject("Initializer").AddComponent<Brisk_Initializer>();
    engine_.Frame();  // Start runs on the first frame
    return initializer;
  }
  // The whole line has to match; CountStartingWith is for messages whose ending varies.
  bool Logged(const std::string& line) const {
    for (const auto& l : sink_.Lines()) {
      if (l.text == line) return true;
    }
    return false;
  }
  int CountStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const auto& l : sink_.Lines()) n += l.text.starts_with(prefix) ? 1 : 0;
    return n;
  }
  // Looks for the test server's signature and for the one the settings give at this moment, so it
  // also suits a test that has changed it.
  void ExpectSignatureNeverLogged() const {
    for (const auto& l : sink_.Lines()) {
      EXPECT_EQ(l.text.find(kSignature), std::string::npos) << l.text;
      EXPECT_EQ(l.text.find(BriskSettings::GetSignature()), std::string::npos) << l.text;
    }
  }

  // Member initializers run before the constructor's body, so this saves the address before it is
  // pointed at the local server.
  std::string savedCoreUrl_ = SharedConstants::CORE_URL;
  Platform::MemorySink sink_;
  // The scope comes before the engine, so it is still catching lines while the engine is being
  // destroyed.
  Platform::ScopedLogSink scopedSink_{sink_};
  Platform::Engine engine_{{.assetsFolder = THIEF_ASSETS_DIR}};
  LocalProjectServer server_;
  FakeMediation mediation_;
  std::vector<AdPlacements> shippedPlacements_;
};

// The reason follows directly after this prefix, so tests add its beginning to count one kind of
// failure.
const std::string kFailure = "Briskwork: Failed to fetch project data from server: ";

TEST_F(BriskInitializerFetchTest, ShippedProjectIsFetchedAndApplied) {
  ASSERT_FALSE(BriskSettings::Instance().EnableCrossPromo);  // the server switches it on
  int initComplete = 0;
  auto& initializer = StartInitializer();
  initializer.OnInitComplete.AddListener([&] { ++initComplete; });
  // The mediation is started once the attempt is finished, so its first start is the sign that the
  // reply has been applied.
  ASSERT_TRUE(PumpUntil(engine_, [&] { return !mediation_.starts.empty(); }));

  EXPECT_EQ(server_.server().lastProjectTarget(),
            "GET /brisk/project?pid=37&platform=Google&version=1.0.2");
  EXPECT_TRUE(server_.server().lastProjectSigned());
  EXPECT_TRUE(
      Logged("Briskwork: Project record fetched from server for Project ID: 37 - "
             "Platform: Google"));
  EXPECT_TRUE(Logged("Briskwork: Overriding Ad placements."));
  // Messages about missing lists begin this way, and a complete reply must cause none.
  EXPECT_EQ(CountStartingWith("Briskwork: No "), 0);
  EXPECT_TRUE(BriskSettings::Instance().EnableCrossPromo);
  EXPECT_TRUE(MirelGames::Shared::SharedUtils::TestAds);

  const auto& placements = BriskSettings::Instance().AdPlacement;
  ASSERT_EQ(placements.size(), 13u);
  EXPECT_EQ(placements[3], AdPlacements(false, PlacementNames::LoadingScreen, Networks::ADMOB));
  EXPECT_EQ(placements[4], AdPlacements(true, PlacementNames::PauseScreen, Networks::ADMOB));
  // The list as a whole must differ from the shipped one, or the checks on single entries could
  // pass without any override.
  EXPECT_NE(placements, shippedPlacements_);

  ASSERT_EQ(mediation_.starts.size(), 1u);
  EXPECT_EQ(mediation_.starts[0].adConfigs, std::optional<std::size_t>(3));
  EXPECT_EQ(mediation_.starts[0].campaigns, std::optional<std::size_t>(2));
  ASSERT_TRUE(initializer.project.ProjectConfig.has_value());

  // Both app-open events lead to the same completion event, so one of each makes two.
  mediation_.closed.Invoke();
  mediation_.loadFailed.Invoke();
  EXPECT_EQ(initComplete, 2);
  // Thirty seconds go past the point, 20 seconds on, at which a failed attempt would be repeated.
  engine_.Simulate(30.0);
  EXPECT_EQ(server_.server().projectRequestCount(), 1);  // no retry after a success
  ExpectSignatureNeverLogged();
}

TEST_F(BriskInitializerFetchTest, ServerDownThenUpIsRetriedEveryTwentySecondsOfRealTime) {
  server_.Stop();
  // Measured in game time, a wait of 20 seconds would take 2000 real seconds at this scale, and
  // the steps below would see no retry.
  engine_.time().timeScale = 0.01f;  // paused game: the retries run on real time
  StartInitializer();
  // A failed attempt starts the mediation as well, so the number of starts equals the number of
  // finished attempts.
  ASSERT_TRUE(PumpUntil(engine_, [&] { return mediation_.starts.size() == 1; }));
  EXPECT_EQ(CountStartingWith(kFailure + "Cannot reach " + server_.baseUrl()), 1);
  EXPECT_EQ(mediation_.starts[0].adConfigs, std::nullopt);  // started with absent lists
  EXPECT_EQ(mediation_.starts[0].campaigns, std::nullopt);
  // The failure leaves the shipped settings as they were.
  EXPECT_EQ(BriskSettings::Instance().AdPlacement, shippedPlacements_);
  EXPECT_FALSE(BriskSettings::Instance().EnableCrossPromo);

  // Still down at the first retry.
  engine_.Simulate(19.5);
  EXPECT_EQ(mediation_.starts.size(), 1u);
  // The two steps surround the 20 second mark: nothing may happen by 19.5, and the retry must have
  // begun by 20.5.
  engine_.Simulate(1.0);
  ASSERT_TRUE(PumpUntil(engine_, [&] { return mediation_.starts.size() == 2; }));
  EXPECT_EQ(CountStartingWith(kFailure), 2);
  EXPECT_EQ(mediation_.starts[1].adConfigs, std::nullopt);

  // Up again before the second retry, which finds it.
  server_.Start();
  engine_.Simulate(19.5);
  // The count is still zero because both earlier attempts failed to reach the server, and the
  // third is not due yet.
  EXPECT_EQ(server_.server().projectRequestCount(), 0);
  engine_.Simulate(1.0);
  ASSERT_TRUE(PumpUntil(engine_, [&] { return mediation_.starts.size() == 3; }));
  EXPECT_EQ(server_.server().projectRequestCount(), 1);
  // No new failure has been logged, so the third start came from a success.
  EXPECT_EQ(CountStartingWith(kFailure), 2);
  EXPECT_TRUE(BriskSettings::Instance().EnableCrossPromo);
  EXPECT_NE(BriskSettings::Instance().AdPlacement, shippedPlacements_);
  EXPECT_EQ(mediation_.starts[2].adConfigs, std::optional<std::size_t>(3));
  EXPECT_EQ(mediation_.starts[2].campaigns, std::optional<std::size_t>(2));
  // The app-open listeners were added once for all three attempts.
  EXPECT_EQ(mediation_.closed.Count(), 1u);
  EXPECT_EQ(mediation_.loadFailed.Count(), 1u);

  engine_.Simulate(45.0);  // a success ends the retries
  EXPECT_EQ(server_.server().projectRequestCount(), 1);
  ExpectSignatureNeverLogged();
}

TEST_F(BriskInitializerFetchTest, ListenersEndWithTheInitializer) {
  StartInitializer();
  ASSERT_TRUE(PumpUntil(engine_, [&] { return !mediation_.starts.empty(); }));
  EXPECT_EQ(mediation_.closed.Count(), 1u);
  // The fake mediation lives longer than the initializer, so listeners left in its events would
  // refer to a destroyed object.
  engine_.Destroy(*Brisk_Initializer::Instance);
  engine_.Frame();
  EXPECT_EQ(mediation_.closed.Count(), 0u);
  EXPECT_EQ(mediation_.loadFailed.Count(), 0u);
}

TEST_F(BriskInitializerFetchTest, SettingsGoneWhileTheRequestRunsEndTheFetchQuietly) {
  StartInitializer();
  engine_.Frame();  // the fetch's first step sends the request; the next frame has the reply
  auto& web = engine_.System<Platform::WebSystem>();
  // The request has to be under way at this point, or removing the link would test a different
  // case.
  ASSERT_EQ(web.PendingCount(), 1u);
  // The link goes while the reply is still pending, so the fetch finds no settings when it
  // continues.
  MirelGames::Shared::ProjectSettingsLink::Install(nullptr);
  engine_.Frame();
  EXPECT_EQ(web.PendingCount(), 0u);
  engine_.Simulate(30.0);
  // An ordinary failure still starts the mediation and tries again later. Here neither happens,
  // although 30 seconds cover the time of a retry.
  EXPECT_TRUE(mediation_.starts.empty());
  EXPECT_EQ(server_.server().projectRequestCount(), 1);
  EXPECT_EQ(BriskSettings::Instance().AdPlacement, shippedPlacements_);
}

TEST_F(BriskInitializerFetchTest, PlacementNamesAreMatchedExactly) {
  // The id is set before the initializer starts, so the request asks for the project registered
  // below.
  BriskSettings::Instance().ProjectID = 901;
  // The JSON mixes spellings to separate two rules: member names are accepted in any case, while
  // the text of a placement name must match exactly.
  server_.AddProject(901, R"({"projectconfig": {"isshowadsenabled": true},
    "adplacements": [{"isenabled": true, "placementname": "pausescreen", "placementnetwork": 1},
                     {"IsEnabled": false, "PlacementName": "PauseScreen", "PlacementNetwork": 10},
                     {"IsEnabled": true, "PlacementName": "NoSuchMoment", "PlacementNetwork": 0}],
    "adconfigs": [{"Platform": "Google"}], "campaignsdata": [{"ProjectId": 5}]})");
  StartInitializer();
  ASSERT_TRUE(PumpUntil(engine_, [&] { return !mediation_.starts.empty(); }));
  // The lower-case "pausescreen" and the unknown name both become MainMenu, and only the exact
  // "PauseScreen" keeps its meaning. The other two members of each entry are taken over even when
  // its name is not recognised.
  const std::vector<AdPlacements> expected{{true, PlacementNames::MainMenu, Networks::MEDIATION},
                                           {false, PlacementNames::PauseScreen, Networks::AUTO},
                                           {true, PlacementNames::MainMenu, Networks::ADMOB}};
  EXPECT_EQ(BriskSettings::Instance().AdPlacement, expected);
  EXPECT_TRUE(BriskSettings::Instance().EnableAdvertisements);
  EXPECT_FALSE(BriskSettings::Instance().EnableTestAds);  // absent: false
}

struct IncompleteCase {
  const char* name;
  std::string body;
  // The order counts, because the whole list is compared with the errors in the order they were
  // logged.
  std::vector<std::string> errors;  // after "Briskwork: "
};

class BriskInitializerIncompleteTest : public BriskInitializerFetchTest,
                                       public ::testing::WithParamInterface<IncompleteCase> {};

TEST_P(BriskInitializerIncompleteTest, MissingListsAreLoggedAndShippedPlacementsKept) {
  BriskSettings::Instance().ProjectID = 902;
  server_.AddProject(902, GetParam().body);
  StartInitializer();
  ASSERT_TRUE(PumpUntil(engine_, [&] { return !mediation_.starts.empty(); }));
  std::vector<std::string> errors;
  for (const auto& l : sink_.Lines()) {
    // The prefix "Briskwork: " has 11 characters: nine letters, a colon and a space. Each error
    // line in these cases must be at least that long, since substr throws when it starts past the
    // end.
    if (l.level == Platform::LogLevel::Error) errors.push_back(l.text.substr(11));
  }
  EXPECT_EQ(errors, GetParam().errors);
  EXPECT_EQ(BriskSettings::Instance().AdPlacement, shippedPlacements_);
  // A reply with a ProjectConfig counts as a success even when all its lists are missing, so it is
  // not treated as a failed fetch.
  EXPECT_EQ(CountStartingWith(kFailure), 0);  // applied: not retried
}

const std::string kFor = "project id: 902 and platform: Google";
// A list with one empty object counts as filled, so the first row reports only the placements. An
// absent list, a null and an empty list all give the same message.
INSTANTIATE_TEST_SUITE_P(
    Replies, BriskInitializerIncompleteTest,
    ::testing::Values(
        IncompleteCase{"EmptyPlacements",
                       R"({"ProjectConfig": {}, "AdPlacements": [], "AdConfigs": [{}],
                           "CampaignsData": [{}]})",
                       {"No ad placements found for " + kFor}},
        IncompleteCase{"OnlyTheSwitches",
                       R"({"ProjectConfig": {"IsLogsEnabled": true}})",
                       {"No ad placements found for " + kFor, "No ad configs found for " + kFor,
                        "No campaigns found for " + kFor}},
        IncompleteCase{"NullAndEmptyLists",
                       R"({"ProjectConfig": {}, "AdPlacements": null, "AdConfigs": [],
                           "CampaignsData": []})",
                       {"No ad placements found for " + kFor, "No ad configs found for " + kFor,
                        "No campaigns found for " + kFor}}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnusableCase {
  const char* name;
  std::string body;
  // This must be the beginning of the reason, not just a part of it, because it is matched
  // directly after the common prefix.
  std::string failurePart;
};

class BriskInitializerUnusableReplyTest : public BriskInitializerFetchTest,
                                          public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(BriskInitializerUnusableReplyTest, CountsAsAFailedAttemptAndIsRetried) {
  BriskSettings::Instance().ProjectID = 903;
  server_.AddProject(903, GetParam().body);
  StartInitializer();
  engine_.RunFrames(2);  // the request, then its reply
  // An unusable reply also ends the attempt with a start of the mediation, just as an unreachable
  // server does.
  ASSERT_EQ(mediation_.starts.size(), 1u);
  ASSERT_EQ(CountStartingWith(kFailure), 1);
  EXPECT_EQ(CountStartingWith(kFailure + GetParam().failurePart), 1);
  EXPECT_EQ(BriskSettings::Instance().AdPlacement, shippedPlacements_);
  EXPECT_EQ(mediation_.starts[0].adConfigs, std::nullopt);

  // Attempts at 0, 20 and 40 seconds.
  engine_.Simulate(50.0 - engine_.time().unscaledTime);
  // Fifty seconds lie between the third attempt and a fourth at 60, so small delays in the frames
  // do not change the count.
  EXPECT_EQ(server_.server().projectRequestCount(), 3);
  EXPECT_EQ(CountStartingWith(kFailure), 3);
  // This equals the total above, so all three attempts failed for the same reason.
  EXPECT_EQ(CountStartingWith(kFailure + GetParam().failurePart), 3);
  EXPECT_EQ(mediation_.starts.size(), 3u);
  // Three starts have still added only one listener.
  EXPECT_EQ(mediation_.closed.Count(), 1u);
  ExpectSignatureNeverLogged();
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BriskInitializerUnusableReplyTest,
    ::testing::Values(UnusableCase{"NotJson", "this is not JSON", "the server's reply"},
                      UnusableCase{"NoProjectConfig", R"({"AdPlacements": []})",
                                   "the reply has no ProjectConfig"},
                      UnusableCase{"WrongType", R"({"ProjectConfig": {"IsLogsEnabled": "yes"}})",
                                   "/ProjectConfig/IsLogsEnabled"},
                      UnusableCase{"NumberTooLargeForADouble",
                                   R"({"ProjectConfig": {"CampaignTypeToRunInProject": 1e400}})",
                                   "the server's reply:1:50: number overflow parsing '1e400'"},
                      UnusableCase{
                          "FloatOutOfRange",
                          R"({"ProjectConfig": {}, "AdConfigs": [{"ConfigData": )"
                          R"({"AdTimer": 1e39}}]})",
                          "/AdConfigs/0/ConfigData/AdTimer: number 1e+39 is out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BriskInitializerFetchTest, WrongSignatureIsRetriedAndNeverLogged) {
  // The replacement is made before the start, so the very first request is already signed wrongly.
  BriskSettings::Instance().UserSignature = "a-signature-the-server-does-not-know-123";
  StartInitializer();
  ASSERT_TRUE(PumpUntil(engine_, [&] { return !mediation_.starts.empty(); }));
  // The reason is the server's status line, which tells what went wrong without repeating the
  // signature that was sent.
  EXPECT_TRUE(Logged(kFailure + "HTTP/1.1 401 Unauthorized"));
  EXPECT_FALSE(server_.server().lastProjectSigned());
  ExpectSignatureNeverLogged();
}

}  // namespace
