// The house-ad module's campaign cache: the campaigns file and the per-campaign video folders
// under the data folder, the merge of a new remote list, downloads with their limit and retry,
// and campaign records from the server or a tampered campaigns file that try to reach files
// outside the cache.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../platform/web/web_test_support.h"
#include "../consent/local_http_server.h"
#include "../core/mediation_fixture.h"
#include "mediation/house_ads/campaign_cache.h"
#include "mediation/house_ads/tg_mirelads.h"
#include "platform/reflect/codec.h"
#include "platform/storage/atomic_file.h"

namespace TollgateTesting {
namespace {

using MirelGames::Shared::CampaignData;
using MirelGames::Tollgate::CampaignCache;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, the same as an empty file, so tests that must tell the two apart ask fs::exists.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the parent folders and replaces earlier content. The stream is a temporary that closes
// at the end of the statement, so the text is on disk before the next line runs.
void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Every file below `folder` with its content, by path relative to it.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Folders themselves are not recorded, so an empty campaign folder does not show in a
    // snapshot.
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).string()] = ReadText(entry.path());
    }
  }
  return files;
}

// The default store address is one the play button accepts. Tests that care only about videos can
// leave it out.
CampaignData Campaign(std::int32_t id, std::string video,
                      std::string store = "https://play.google.com/store/apps/details?id=x") {
  CampaignData campaign;
  campaign.ProjectId = id;
  campaign.ProjectName = "Game " + std::to_string(id);
  campaign.DownloadURL = std::move(store);
  campaign.VideoURL = std::move(video);
  return campaign;
}

// Works on the module alone, without a core. The data folder lasts for the whole test while
// modules come and go, so calling MakeModule twice stands for two starts of the app, the second
// reading what the first left on disk. Tests call Initialize themselves, then let simulated time
// pass for downloads to finish.
class HouseAdsTest : public MediationTest {
 protected:
  fs::path data() { return engine().dataFolder(); }
  fs::path CampaignsFile() { return data() / "CampaignsData.json"; }

  // A fresh module, as the core adds it at each start of the app.
  TG_MirelAds& MakeModule() {
    // The earlier module is removed and the engine stepped before a new one is added, so two
    // modules never work on the same cache.
    if (module_) engine().Destroy(module_->gameObject());
    Step();
    Platform::GameObject& object = engine().CreateObject("Tollgate");
    TG_MirelAds& module = object.AddComponent<TG_MirelAds>();
    module_ = &module;
    return module;
  }
  // Prepares the campaigns one after another, as the shows do, waiting for each download.
  void PrepareEach(TG_MirelAds& module, int count) {
    for (int i = 0; i < count; ++i) {
      // Initialize has already asked for the first campaign, so a count of 3 makes two requests
      // here. The wait after each one matters, because a request made during a download does not
      // move on to the next campaign.
      if (i > 0) module.RequestSpotlightAd();
      Simulate(0.5);
    }
  }
  std::vector<CampaignData> FileCampaigns() {
    // An unreadable file fails the test here and gives an empty list, so callers never read a
    // value out of an error.
    auto list = TG_MirelAds::ReadCampaignsFile(ReadText(CampaignsFile()));
    EXPECT_TRUE(list.ok()) << list.error();
    return list.ok() ? list->CampaignData : std::vector<CampaignData>{};
  }
  void WriteCampaignsFile(const std::vector<CampaignData>& campaigns) {
    TG_MirelAds::CampaignDataList list;
    list.CampaignData = campaigns;
    // Written with the codec for the module's own list type, so the file is well formed and only
    // its values are hostile.
    WriteText(CampaignsFile(), Platform::Codec<TG_MirelAds::CampaignDataList>::Write(list).dump(2));
  }

  // For messages whose full text is not fixed, such as a download error with its details.
  bool LoggedPart(std::string_view part) const {
    return std::any_of(
        log_.Lines().begin(), log_.Lines().end(),
        [&](const Platform::LogLine& line) { return line.text.find(part) != std::string::npos; });
  }

  // Follows the current module, and lets MakeModule find the one it has to replace.
  Platform::Ref<TG_MirelAds> module_;
};

// The name becomes a path on disk, so anything that could leave the folder or is unfit as a file
// name must give no name at all.
TEST(CampaignCacheTest, VideoFileNameIsOnlyEverOnePlainLastSegment) {
  struct Case {
    std::string address;
    std::optional<std::string> name;
  };
  // Query and fragment have to go before the last slash is looked for: "trailer.mp4?file=../../x"
  // gives "trailer.mp4", where the other order would give "x". The address with a zero byte is
  // built with its length, 23, because a plain literal would end at that byte. The long case has a
  // name of 204 characters.
  const std::vector<Case> cases = {
      {"http://cdn.test/videos/trailer.mp4", "trailer.mp4"},
      {"http://cdn.test/videos/trailer.mp4?v=2#t=1", "trailer.mp4"},
      {"http://cdn.test/videos/trailer.mp4?file=../../x", "trailer.mp4"},
      {"http://cdn.test/videos/%2e%2e", "%2e%2e"},  // a literal name, harmless
      {"trailer.mp4", "trailer.mp4"},
      {"http://cdn.test/videos/..", std::nullopt},
      {"http://cdn.test/videos/.", std::nullopt},
      {"http://cdn.test/videos/", std::nullopt},
      {"", std::nullopt},
      {"/", std::nullopt},
      {"http://cdn.test/a\\..\\..\\evil.mp4", std::nullopt},
      {"http://cdn.test/C:evil.mp4", std::nullopt},
      {std::string("http://cdn.test/a\0b.mp4", 23), std::nullopt},
      {"http://cdn.test/a\nb.mp4", std::nullopt},
      {"http://cdn.test/" + std::string(200, 'a') + ".mp4", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(CampaignCache::VideoFileName(c.address), c.name);
    // A refused name is replaced by the fixed "video.mp4", so every campaign still has a place for
    // its video.
    EXPECT_EQ(CampaignCache::StoredVideoName(c.address), c.name.value_or("video.mp4"));
  }
  const CampaignCache cache("/data");
  EXPECT_EQ(cache.VideoPath(Campaign(7, "http://cdn.test/..")),
            fs::path("/data/mirelads/7/video.mp4"));
  // A negative id is just another folder name, "-3", and stays below the cache folder.
  EXPECT_EQ(cache.VideoPath(Campaign(-3, "http://cdn.test/v.mp4")),
            fs::path("/data/mirelads/-3/v.mp4"));
}

// IsCampaignFile decides which paths from the campaigns file may be treated as cached videos, so
// it has to say no to whatever is not directly in that one campaign's folder.
TEST(CampaignCacheTest, OnlyFilesDirectlyInTheCampaignsOwnFolderCount) {
  Platform::Testing::TemporaryFolder root("campaign_cache_test");
  const CampaignCache cache(root.path());
  fs::create_directories(root.path() / "mirelads/7/inner");
  fs::create_directories(root.path() / "mirelads/8");
  WriteText(root.path() / "outside.mp4", "x");
  // By its text this path lies inside folder 7, but it leads to a file outside. A check on the
  // text alone would accept it.
  fs::create_symlink(root.path() / "outside.mp4", root.path() / "mirelads/7/link.mp4");
  const std::string folder = (root.path() / "mirelads/7").string();
  EXPECT_TRUE(cache.IsCampaignFile(folder + "/v.mp4", 7));
  // The path is resolved before it is compared: "inner/../v.mp4" comes down to "v.mp4" in folder
  // 7. The file itself does not have to exist.
  EXPECT_TRUE(cache.IsCampaignFile(folder + "/inner/../v.mp4", 7));
  // These cover a subfolder, another campaign's folder, climbing out, the link, the folder itself,
  // relative and empty paths, and a name with a zero byte, which again needs its explicit length
  // of 7.
  for (const std::string& path :
       {folder + "/inner/v.mp4", folder + "/../8/v.mp4", folder + "/../../outside.mp4",
        folder + "/link.mp4", folder, folder + "/.", folder + "/..",
        std::string("mirelads/7/v.mp4"), std::string(""),
        (root.path() / "mirelads/8/v.mp4").string(), folder + std::string("/v\0.mp4", 7)}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(cache.IsCampaignFile(path, 7));
  }
}

// The records are hostile from both sides: the local file claims outside files as cached videos,
// and the server's list carries addresses whose names try to climb out. Snapshots before and after
// show what was touched.
TEST_F(HouseAdsTest, HostileCampaignRecordsLeaveTheDataFolderAsItWasApartFromTheCache) {
  MediationTesting::LocalHttpServer cdn("VIDEO-BYTES");
  const std::string host = cdn.address();
  Platform::Testing::TemporaryFolder elsewhere("house_ads_elsewhere");
  const fs::path outside = elsewhere.path() / "photo.jpg";
  WriteText(outside, "someone's photo");
  WriteText(data() / "SaveData.sav", "the player's progress");
  WriteText(data() / "prefs.json", "{}");
  WriteText(data() / "keep/notes.txt", "notes");
  // Campaign 9 is in the local file but not in the new list, so its folder is the one the merge
  // should delete.
  WriteText(data() / "mirelads/9/old.mp4", "an old campaign's video");
  // A tampered campaigns file points its "cached" videos at files that are not in the cache.
  WriteCampaignsFile({Campaign(1, (data() / "SaveData.sav").string()),
                      Campaign(2, outside.string()),
                      Campaign(3, (data() / "mirelads/3/../../keep/notes.txt").string()),
                      Campaign(9, (data() / "mirelads/9/old.mp4").string())});
  // Taken after all the files are planted and before the module starts, so a difference can only
  // come from the module.
  const auto before = Snapshot(data());
  const std::string outsideBefore = ReadText(outside);

  // Ids 1 to 3 meet the tampered local entries in the merge. Ids 1 to 4 have names that are
  // refused, so they are stored as "video.mp4". Ids 5 to 7 can't be downloaded and must leave no
  // file. Id 8 is the ordinary case beside them.
  MakeModule().Initialize(std::vector<CampaignData>{
      Campaign(1, host + "/videos/.."), Campaign(2, host + "/videos/"),
      Campaign(3, host + "/videos/."), Campaign(4, host + "/a\\..\\..\\SaveData.sav"),
      Campaign(5, std::string("http://127.0.0.1:1/x") + '\0' + "/../../SaveData.sav"),
      Campaign(6, "/etc/passwd"), Campaign(7, "file:///etc/passwd"),
      Campaign(8, host + "/videos/fine.mp4")});
  // Eight turns, one for each campaign. The failed downloads of 5 to 7 must not keep 8 from
  // getting its turn.
  PrepareEach(*module_, 8);

  // Outside the cache nothing changed: not the save, not the notes, not the photo.
  auto after = Snapshot(data());
  for (auto it = after.begin(); it != after.end();) {
    // The cache and the campaigns file are meant to change, so they are taken out of both
    // snapshots before the comparison.
    const bool cache = it->first.starts_with("mirelads/") || it->first == "CampaignsData.json";
    it = cache ? after.erase(it) : std::next(it);
  }
  auto expected = before;
  std::erase_if(expected, [](const auto& file) {
    return file.first.starts_with("mirelads/") || file.first == "CampaignsData.json";
  });
  EXPECT_EQ(after, expected);
  EXPECT_EQ(ReadText(outside), outsideBefore);

  // The cache holds the downloads under their own or the fixed name, one folder per campaign;
  // the dropped campaign's folder is gone.
  std::vector<std::string> cached;
  for (const auto& [path, content] : Snapshot(data() / "mirelads")) {
    cached.push_back(path);
    // The server's bytes in each file show that it was downloaded, and that no outside file was
    // copied or moved into the cache.
    EXPECT_EQ(content, "VIDEO-BYTES") << path;
  }
  EXPECT_THAT(cached, ::testing::UnorderedElementsAre("1/video.mp4", "2/video.mp4", "3/video.mp4",
                                                      "4/video.mp4", "8/fine.mp4"));
  EXPECT_TRUE(Logged("MirelAds: Deleted obsolete directory: " + (data() / "mirelads/9").string()));
  // Files outside the cache are never called old videos, and nothing was asked of other hosts.
  EXPECT_FALSE(Logged("Deleting old video file"));
  for (const std::string& path : cdn.paths()) EXPECT_THAT(path, ::testing::StartsWith("/"));
  const auto campaigns = FileCampaigns();
  // Campaigns whose download failed stay in the list, so the count is eight although five videos
  // are on disk.
  ASSERT_EQ(campaigns.size(), 8u);
  // After a download the stored address is the local path, which is how the next start knows the
  // video is cached.
  EXPECT_EQ(campaigns[0].VideoURL, (data() / "mirelads/1/video.mp4").string());
  EXPECT_EQ(campaigns[7].VideoURL, (data() / "mirelads/8/fine.mp4").string());
}

// The first module fills the cache with three campaigns. The second gets a list in which 41 has a
// new host and store but the same file name, 52 has a new file name, and 60 is missing.
TEST_F(HouseAdsTest, MergeKeepsAnUnchangedVideoReplacesARenamedOneAndDropsRemovedCampaigns) {
  MediationTesting::LocalHttpServer cdn("VIDEO");
  const std::string host = cdn.address();
  MakeModule().Initialize(std::vector<CampaignData>{Campaign(41, host + "/v/a.mp4"),
                                                    Campaign(52, host + "/v/b.mp4"),
                                                    Campaign(60, host + "/v/c.mp4")});
  PrepareEach(*module_, 3);
  ASSERT_TRUE(fs::exists(data() / "mirelads/60/c.mp4"));
  WriteText(data() / "mirelads/41/a.mp4", "CACHED A");  // tells a kept file from a new download
  const std::size_t requestsBefore = cdn.paths().size();
  log_.Clear();

  // What counts as an unchanged video is its file name, not its whole address: "a.mp4" on another
  // host keeps the cached file, while "b2.mp4" in place of "b.mp4" throws the old one away.
  MakeModule().Initialize(
      std::vector<CampaignData>{Campaign(41, "http://other.test/v/a.mp4",
                                         "https://play.google.com/store/apps/details?id=new"),
                                Campaign(52, host + "/v/b2.mp4")});
  Simulate(0.5);

  EXPECT_TRUE(Logged("MirelAds: Loading campaigns data from local storage."));
  EXPECT_EQ(ReadText(data() / "mirelads/41/a.mp4"), "CACHED A");
  EXPECT_TRUE(
      Logged("MirelAds: Deleting old video file: " + (data() / "mirelads/52/b.mp4").string()));
  EXPECT_FALSE(fs::exists(data() / "mirelads/52/b.mp4"));
  EXPECT_TRUE(Logged("MirelAds: Deleted obsolete directory: " + (data() / "mirelads/60").string()));
  EXPECT_FALSE(fs::exists(data() / "mirelads/60"));
  // The kept video is shown from disk at once, without a download.
  EXPECT_EQ(cdn.paths().size(), requestsBefore);
  EXPECT_TRUE(module_->IsSpotlightAdAvailable());

  const auto campaigns = FileCampaigns();
  ASSERT_EQ(campaigns.size(), 2u);
  EXPECT_EQ(campaigns[0].ProjectId, 41);
  EXPECT_EQ(campaigns[0].VideoURL, (data() / "mirelads/41/a.mp4").string());
  // Keeping the video does not keep the rest of the record; the store address comes from the new
  // list.
  EXPECT_EQ(campaigns[0].DownloadURL, "https://play.google.com/store/apps/details?id=new");
  // Still the server's address, because 52 is second in line and has not been asked for yet.
  EXPECT_EQ(campaigns[1].VideoURL, host + "/v/b2.mp4");

  module_->RequestSpotlightAd();
  Simulate(0.5);
  EXPECT_EQ(ReadText(data() / "mirelads/52/b2.mp4"), "VIDEO");
}

// If a request during a download moved the index on, the finished file would be credited to the
// wrong campaign. Both extra requests must therefore change nothing.
TEST_F(HouseAdsTest, ARequestDuringADownloadWaitsForItAndKeepsItsCampaign) {
  MediationTesting::LocalHttpServer cdn("VIDEO");
  TG_MirelAds& module = MakeModule();
  module.Initialize(std::vector<CampaignData>{Campaign(41, cdn.address() + "/v/a.mp4"),
                                              Campaign(52, cdn.address() + "/v/b.mp4")});
  // The flag is already set when Initialize returns, and the download needs simulated time to
  // finish, so the next two calls fall inside it.
  ASSERT_TRUE(module.isSpotlightRequestInQueue);
  module.RequestSpotlightAd();
  module.RequestSpotlightAd();
  EXPECT_EQ(Count("[Info] MirelAds: Spotlight Ad request is already in queue."), 2);
  Simulate(0.5);
  EXPECT_THAT(cdn.paths(), ::testing::ElementsAre("/v/a.mp4"));
  // Still the first campaign. Two requests that counted would have moved the index away from it or
  // started a download of "b.mp4".
  EXPECT_EQ(module.spotlightIndex, 0);
  EXPECT_TRUE(module.IsSpotlightAdAvailable());
  EXPECT_EQ(module.campaignsData.CampaignData[0].VideoURL, (data() / "mirelads/41/a.mp4").string());
}

// Folders are named by id, so two entries with the same id would overwrite each other's video. The
// first entry wins.
TEST_F(HouseAdsTest, EmptyOrRepeatedRemoteListsNeitherCrashNorShareAFolder) {
  MediationTesting::LocalHttpServer cdn("VIDEO");
  const std::string host = cdn.address();
  MakeModule().Initialize(std::vector<CampaignData>{
      Campaign(41, host + "/v/a.mp4"), Campaign(41, host + "/v/other.mp4"),
      Campaign(52, host + "/v/b.mp4"), Campaign(41, host + "/v/third.mp4")});
  // Campaign 41 is listed three times, which gives two warnings and leaves two campaigns. The
  // third turn goes back to 41 and finds its video on disk.
  PrepareEach(*module_, 3);
  EXPECT_EQ(Count("[Warning] MirelAds: Campaign 41 is listed more than once; only its first "
                  "entry is used."),
            2);
  EXPECT_THAT(Snapshot(data() / "mirelads"),
              ::testing::ElementsAre(::testing::Key("41/a.mp4"), ::testing::Key("52/b.mp4")));
  ASSERT_EQ(FileCampaigns().size(), 2u);

  // The list comes back present but empty: every campaign goes, nothing is prepared or shown.
  log_.Clear();
  TG_MirelAds& module = MakeModule();
  // An empty list is an answer from the server and clears the cache. The request and the show
  // after it must not reach for an entry that isn't there.
  module.Initialize(std::vector<CampaignData>{});
  module.RequestSpotlightAd();
  module.ShowSpotlightAd();
  Simulate(0.5);
  EXPECT_TRUE(FileCampaigns().empty());
  EXPECT_FALSE(fs::exists(data() / "mirelads/41"));
  EXPECT_FALSE(fs::exists(data() / "mirelads/52"));
  EXPECT_TRUE(Logged("MirelAds: No campaigns to show."));
  EXPECT_FALSE(module.IsSpotlightAdAvailable());
  EXPECT_FALSE(module.isSpotlightAdActive);
  EXPECT_FALSE(Logged("MirelAds: Showing Spotlight Ad."));
}

// One campaign goes through two failures and then a success. The wait doubles from 2 to 4 seconds,
// and each Simulate runs half a second past the announced wait, so the retry has time to finish.
TEST_F(HouseAdsTest, AFailedDownloadIsTriedAgainLaterAndAnOversizeOneLeavesNoFile) {
  WebTesting::LocalProjectServer server;
  // The file does not exist yet, so the first download fails. Writing it later is what lets a
  // retry find it.
  const fs::path served = server.folder() / "videos/late.mp4";
  TG_MirelAds& module = MakeModule();
  module.Initialize(std::vector<CampaignData>{Campaign(41, server.baseUrl() + "/videos/late.mp4")});
  Simulate(0.5);
  EXPECT_TRUE(LoggedPart("MirelAds: Error while downloading video file:"));
  EXPECT_TRUE(Logged("MirelAds: Trying the download again in 2 seconds."));
  // The flag must be cleared on failure, or the retry would be turned away as already in the
  // queue.
  EXPECT_FALSE(module.isSpotlightRequestInQueue);
  EXPECT_FALSE(fs::exists(data() / "mirelads/41/late.mp4"));

  // Too large for the limit: refused, and the cache stays without a partial file.
  WriteText(served, std::string(4096, 'v'));
  // The served file has 4096 bytes, four times this limit, so the retry reaches the server and is
  // then refused for its size.
  module.maxVideoBytes = 1024;
  Simulate(2.5);
  EXPECT_TRUE(LoggedPart("is larger than 1024 bytes"));
  EXPECT_TRUE(Logged("MirelAds: Trying the download again in 4 seconds."));
  EXPECT_FALSE(fs::exists(data() / "mirelads/41/late.mp4"));
  EXPECT_FALSE(module.IsSpotlightAdAvailable());

  module.maxVideoBytes = TG_MirelAds::kMaxVideoBytes;
  Simulate(4.5);
  EXPECT_EQ(ReadText(data() / "mirelads/41/late.mp4"), std::string(4096, 'v'));
  EXPECT_TRUE(module.IsSpotlightAdAvailable());
  // A success sets the count back to zero, so a later failure does not inherit the longer wait.
  EXPECT_EQ(module.downloadFailures(), 0);
  // Only the folder's own files: no temporary left beside the video.
  EXPECT_THAT(Snapshot(data() / "mirelads"), ::testing::ElementsAre(::testing::Key("41/late.mp4")));
}

// A damaged file must not stop house ads: it is logged, the server's list is used and a readable
// file is written in its place.
TEST_F(HouseAdsTest, AnUnreadableCampaignsFileStartsAgainFromTheServersList) {
  MediationTesting::LocalHttpServer cdn("VIDEO");
  // The texts go from broken syntax to well-formed JSON of the wrong shape: a list as the root, a
  // number for the list, text for an id, and an id of 99999999999, which is above the 32-bit limit
  // of 2147483647.
  for (const std::string& damaged :
       {std::string("{not json"), std::string("[]"), std::string(R"({"CampaignData": 5})"),
        std::string(R"({"CampaignData": [{"ProjectId": "x"}]})"),
        std::string(R"({"CampaignData": [{"ProjectId": 99999999999}]})")}) {
    SCOPED_TRACE(damaged);
    WriteText(CampaignsFile(), damaged);
    // Each damaged text has to be reported in its own pass, so messages from the one before are
    // dropped.
    log_.Clear();
    MakeModule().Initialize(std::vector<CampaignData>{Campaign(41, cdn.address() + "/v/a.mp4")});
    Simulate(0.5);
    EXPECT_TRUE(LoggedPart("MirelAds: The campaigns file is damaged"));
    // Reading the file back also shows that the damaged text was replaced, since FileCampaigns
    // fails the test on a file it can't parse.
    ASSERT_EQ(FileCampaigns().size(), 1u);
    EXPECT_TRUE(module_->IsSpotlightAdAvailable());
  }
}

}  // namespace
}  // namespace TollgateTesting
