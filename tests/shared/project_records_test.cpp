#include "shared/project_records.h"

#include <gtest/gtest.h>

#include "platform/reflect/codec.h"
#include "platform/reflect/type_builder.h"

namespace {

using namespace MirelGames::Shared;

TEST(ProjectRecords, KeysAreReadWithoutRegardToCase) {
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

}  // namespace
