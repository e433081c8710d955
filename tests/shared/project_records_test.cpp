/*
 * Checks how the JSON of a server reply and of the local sync record becomes typed records, and
 * back. ReadProject takes keys in any letter case and returns either a project or an error with a
 * reason, while the Codec tests write keys as declared. The SyncRecordTest cases put a record file
 * into a temporary project folder and query it through SharedUtils; a missing file is silent, a
 * damaged one logs one error, and both read as no record.
 */
#include "shared/project_records.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/temp_folder.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/type_builder.h"
#include "shared/shared_utils.h"

namespace {

using namespace MirelGames::Shared;

TEST(ProjectRecords, KeysAreReadWithoutRegardToCase) {
  // SomethingNew matches no field and is passed over, so a reply may carry keys this reader does
  // not know. The networkpriority value stays the string [1,0] and is not parsed into a list.
  auto project = ReadProject(R"({
    "projectconfig": {"ISTESTADSENABLED": true, "isLogsEnabled": true,
                      "campaigntypetoruninproject": 2, "SomethingNew": 1},
    "AdConfigs": [{"platform": "Apple",
                   "configdata": {"adtimer": 12.5, "networkpriority": "[1,0]", "mrecposition": 2},
                   "adids": {"admobappid": "app", "gasecretkey": "secret"}}],
    "campaignsdata": [{"projectid": 41, "videourl": "http://v/1.mp4"}]})");
  ASSERT_TRUE(project.ok()) << project.error();
  const ProjectConfig& config = *project->ProjectConfig;
  EXPECT_TRUE(config.IsTestAdsEnabled);
  EXPECT_TRUE(config.IsLogsEnabled);
  EXPECT_FALSE(config.IsShowAdsEnabled);  // absent
  EXPECT_EQ(config.CampaignTypeToRunInProject, 2);
  // A list that is absent from the reply stays an empty optional, which differs from a list that
  // is present with no entries.
  EXPECT_FALSE(project->AdPlacements.has_value());
  ASSERT_EQ(project->AdConfigs->size(), 1u);
  const AdConfig& ad = (*project->AdConfigs)[0];
  EXPECT_EQ(ad.Platform, "Apple");
  EXPECT_FLOAT_EQ(ad.ConfigData->AdTimer, 12.5f);
  EXPECT_EQ(ad.ConfigData->NetworkPriority, "[1,0]");
  EXPECT_EQ(ad.ConfigData->MRECPosition, 2);
  EXPECT_EQ(ad.AdIds->AdmobAppId, "app");
  EXPECT_EQ(ad.AdIds->GASecretKey, "secret");
  EXPECT_TRUE(ad.AdIds->ISKey.empty());
  EXPECT_EQ((*project->CampaignsData)[0].ProjectId, 41);
  EXPECT_EQ((*project->CampaignsData)[0].VideoURL, "http://v/1.mp4");
}

TEST(ProjectRecords, UnusableRepliesFailWithAReason) {
  // ProjectConfig is required, and null counts the same as leaving it out. Booleans are not
  // converted from numbers, so a 1 for IsShowAdsEnabled fails with the path of the field.
  const std::pair<std::string, std::string> cases[] = {
      {"not json at all", "the server's reply"},
      {R"({"AdPlacements": []})", "the reply has no ProjectConfig"},
      {R"({"ProjectConfig": null})", "the reply has no ProjectConfig"},
      {R"({"ProjectConfig": {"IsShowAdsEnabled": 1}})", "/ProjectConfig/IsShowAdsEnabled"},
      {R"([1, 2])", "expected an object"},
  };
  for (const auto& [body, reason] : cases) {
    auto project = ReadProject(body);
    ASSERT_FALSE(project.ok()) << body;
    EXPECT_NE(project.error().find(reason), std::string::npos) << project.error();
  }
}

TEST(ProjectRecords, WrittenWithExactKeys) {
  CampaignData campaign;
  campaign.ProjectId = 7;
  campaign.ProjectName = "Safe Cracker";
  const auto json = Platform::Codec<CampaignData>::Write(campaign);
  EXPECT_EQ(json.dump(),
            R"({"ProjectId":7,"ProjectName":"Safe Cracker","DownloadURL":"","VideoURL":""})");

  MessageResponse message;
  message.message = "ok";
  EXPECT_EQ(Platform::Codec<MessageResponse>::Write(message).dump(),
            R"({"message":"ok","detail":""})");
}

TEST(ProjectRecords, ProjectMetaConstructors) {
  // The two-argument constructor gives CheckList an empty list but leaves AdCompleted unset;
  // written out, the first is [] and the second null.
  const ProjectMeta fresh(37, "1.0.2");
  ASSERT_TRUE(fresh.CheckList.has_value());
  EXPECT_TRUE(fresh.CheckList->empty());
  EXPECT_FALSE(fresh.AdCompleted.has_value());
  EXPECT_EQ(Platform::Codec<ProjectMeta>::Write(fresh).dump(),
            R"({"ProjectId":37,"ProjectVersion":"1.0.2","CheckList":[],"AdCompleted":null})");

  const ProjectMeta full(3, "2.0", std::vector{ProjectComplete("Google", "Icon", true)},
                         std::vector{AdComplete("Apple", "Video", false)});
  EXPECT_EQ((*full.CheckList)[0].SyncType, "Icon");
  EXPECT_EQ((*full.AdCompleted)[0].SyncCounter, 0);
  EXPECT_TRUE((*full.AdCompleted)[0].FileName.empty());

  // Round trip through the exact-key writer and reader.
  ProjectMeta back;
  Platform::ReadContext context;
  Platform::Codec<ProjectMeta>::Read(Platform::Codec<ProjectMeta>::Write(full), back, context);
  ASSERT_TRUE(context.ok()) << context.Describe();
  EXPECT_EQ(back.ProjectId, 3);
  EXPECT_EQ((*back.AdCompleted)[0].Platform, "Apple");
  EXPECT_TRUE((*back.CheckList)[0].IsSynced);
}

// A game project folder: the engine's assets folder with the tooling's "ProjectSettings" beside it.
class SyncRecordTest : public ::testing::Test {
 protected:
  // The temporary stream closes at the end of its statement, so the text is written out before the
  // caller reads it. Opening it also truncates the file, so a second call replaces the record.
  void WriteRecord(const std::string& text) {
    std::filesystem::create_directories(folder_ / "game/ProjectSettings");
    std::ofstream(folder_ / "game/ProjectSettings/ProjectMeta.asset") << text;
  }

  // Order matters here: engine_ is built from folder_ and scopedSink_ from sink_, so each must be
  // declared after what it uses, and is then destroyed before it.
  TempFolder folder_;
  // With the trailing slash, the standard library's parent_path yields game/assets and not game,
  // so finding the folder beside it has to allow for this form.
  Platform::Engine engine_{{.assetsFolder = folder_ / "game/assets/"}};
  Platform::MemorySink sink_;
  Platform::ScopedLogSink scopedSink_{sink_};
};

TEST_F(SyncRecordTest, RecordLivesBesideTheDataFolder) {
  EXPECT_EQ(SharedUtils::GetSavePath(), folder_ / "game/ProjectSettings/ProjectMeta.asset");
}

TEST_F(SyncRecordTest, NoRecordMeansNothingIsSynced) {
  EXPECT_FALSE(SharedUtils::GetMeta().has_value());
  EXPECT_FALSE(SharedUtils::IsSynced(SharedUtils::SyncTypes::Project, "Google", false));
  EXPECT_TRUE(sink_.Lines().empty());
}

TEST_F(SyncRecordTest, DamagedRecordIsReportedAndReadsAsNone) {
  struct Case {
    std::string text;
    std::string reason;
  };
  // The first text is 32 characters long and ends inside the list, so the failure is at column 33;
  // in the second the number starts at column 15. The third begins with a UTF-8 byte order mark,
  // which is skipped, as the complaint is about 3.5. The last is valid JSON but 2 + 1048576 =
  // 1048578 bytes long, over the limit of 1048576.
  const std::vector<Case> cases = {
      {R"({"ProjectId": 37, "CheckList": [)", "ProjectMeta.asset:1:33: "},
      {R"({"ProjectId": 1e400})", "ProjectMeta.asset:1:15: number overflow parsing '1e400'"},
      {"\xEF\xBB\xBF{\"ProjectId\": 3.5}", "/ProjectId: expected a whole number"},
      {"{}" + std::string(1 << 20, ' '), "is larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    WriteRecord(c.text);
    sink_.Clear();
    EXPECT_FALSE(SharedUtils::IsSynced(SharedUtils::SyncTypes::Project, "Google", false));
    ASSERT_EQ(sink_.Lines().size(), 1u);
    EXPECT_TRUE(sink_.Lines()[0].text.starts_with(
        "Briskwork: The sync record " +
        (folder_ / "game/ProjectSettings/ProjectMeta.asset").string() + " cannot be read: "))
        << sink_.Lines()[0].text;
    EXPECT_NE(sink_.Lines()[0].text.find(c.reason), std::string::npos) << sink_.Lines()[0].text;
    EXPECT_EQ(sink_.Lines()[0].level, Platform::LogLevel::Error);
  }
}

TEST_F(SyncRecordTest, IsSyncedLooksInTheListOfItsKind) {
  WriteRecord(R"({"ProjectId": 37, "ProjectVersion": "1.0.2",
    "CheckList": [{"Platform": "Google", "SyncType": "Icon", "IsSynced": false}],
    "AdCompleted": [{"Platform": "Apple", "SyncType": "Video", "IsSynced": true,
                     "SyncCounter": 2, "FileName": ["a.mp4"]}]})");
  ASSERT_TRUE(SharedUtils::GetMeta().has_value());
  EXPECT_EQ(SharedUtils::GetMeta()->ProjectVersion, "1.0.2");

  using Type = SharedUtils::SyncTypes;
  // isInterstitial selects AdCompleted instead of CheckList, and an entry there with the same
  // platform and type is enough. Video on Apple is therefore true with the flag set but false
  // without it, because CheckList holds just the Google icon.
  const struct {
    Type type;
    std::string platform;
    bool isInterstitial;
    bool synced;
  } cases[] = {
      {Type::Icon, "Google", false, true},  // the entry's own flag is not consulted
      {Type::Icon, "Apple", false, false},
      {Type::Icon, "Google", true, false},  // ad entries are a list of their own
      {Type::Video, "Apple", true, true},
      {Type::Video, "Apple", false, false},
      {Type::Video, "apple", true, false},  // compared exactly
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SharedUtils::IsSynced(c.type, c.platform, c.isInterstitial), c.synced)
        << Platform::EnumName(c.type) << " " << c.platform << " " << c.isInterstitial;
  }
}

}  // namespace
