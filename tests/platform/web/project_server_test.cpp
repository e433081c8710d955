// The reference project server's own life cycle, as the integration tests drive it, and the
// reviews it stores.

#include "apps/project_server/project_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/temp_folder.h"
#include "platform/reflect/json.h"
#include "platform/web/web_test_support.h"

namespace {

// Nothing here checks the thread directly. The test passes by getting through all 50 rounds, so a
// stop that got lost would show as a run that hangs.
TEST(ProjectServer, StopRightAfterStartingEndsTheServingThread) {
  TempFolder folder;
  ProjectServer::ServerOptions options;
  // Port 0 leaves the choice to the system at Bind(), so port() must report a real number
  // afterwards, and rounds cannot clash over a fixed port.
  options.port = 0;
  options.dataFolder = folder.path();
  options.signature = "a-signature-only-this-test-knows-00000";
  // The stop often lands before the accept loop has started; each round must still end.
  for (int round = 0; round < 50; ++round) {
    // The server lives for one round: it is destroyed at the closing brace, before the next round
    // binds a new one.
    ProjectServer::Server server(options);
    ASSERT_TRUE(server.Bind());
    EXPECT_GT(server.port(), 0);
    server.ServeInBackground();
    server.Stop();
  }
}

// ---- Reviews: POST "/review/add" ----

using WebTesting::kSignature;

// A request the server accepts as it stands. Tests replace the one part they are about, so a
// refusal can be traced to that part. The form and the headers are multimaps, so a test can send a
// name twice.
struct ReviewPost {
  std::string query = "pid=37&platform=Google&version=1.0.2";
  httplib::Params form = {{"rating", "4"}, {"review", "Sneaky and fun"}};
  httplib::Headers headers = {{"signature", kSignature},
                              {"userid", "Ab3dEf6hIj9kLm2nOp5qRs8tUv1wXy4z"}};
};

// Builds a new client for each call and sends the form URL-encoded, so characters such as & and %
// in a review reach the server intact. The result is empty when no reply came, so test it before
// reading the status.
httplib::Result Send(const std::string& baseUrl, const ReviewPost& post) {
  httplib::Client client(baseUrl);
  return client.Post("/review/add?" + post.query, post.headers, post.form);
}

// Reads the file twice: once whole to check how it ends, once line by line for the result.
std::vector<std::string> StoredLines(const WebTesting::LocalProjectServer& server) {
  // Every line, the last one included, must end with its newline.
  const std::string text = WebTesting::ReadText(server.folder() / "reviews.jsonl");
  // The message shows at most the last 60 bytes; the minimum keeps the start of the cut from
  // falling below zero in a shorter file.
  EXPECT_TRUE(text.empty() || text.back() == '\n')
      << text.substr(text.size() - std::min<std::size_t>(text.size(), 60));
  // getline hands back an unterminated last line as if it were whole, so this loop alone would not
  // notice a missing newline. A file that cannot be opened gives no lines.
  std::ifstream in(server.folder() / "reviews.jsonl", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// GoogleTest builds a new fixture for each test, so every test has its own server and can count
// stored lines from zero.
class ReviewTest : public ::testing::Test {
 protected:
  WebTesting::LocalProjectServer server_;
};

TEST_F(ReviewTest, AcceptedReviewIsStoredOnceAsOneJsonLine) {
  struct Case {
    std::string rating;
    std::string review;
  };
  // The texts are picked for the one-line format: a raw newline would split the record and a raw
  // quote would end its string early. The last one is exactly at the size limit; one byte more is
  // a refused case in the next test.
  const std::vector<Case> cases = {
      {"4", "Sneaky & fun = 100%, très bien"},
      {"0", "two\nlines and a \"quote\""},  // the feedback form alone sends 0 stars
      {"5", ""},                            // a good rating goes without text
      {"1", std::string(ProjectServer::kMaxReviewBytes, 'x')},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ReviewPost post;
    post.form = {{"rating", cases[i].rating}, {"review", cases[i].review}};
    const auto reply = Send(server_.baseUrl(), post);
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200) << reply->body;
    EXPECT_EQ(Platform::Json::parse(reply->body)["message"], "Review added");

    const auto lines = StoredLines(server_);
    // All cases post to the same server, so the file grows by one line per case: after the third
    // (i = 2) it must hold 3. A review stored twice or lost would break the count. The assertion
    // also guarantees that lines.back() exists.
    ASSERT_EQ(lines.size(), i + 1) << cases[i].rating;
    const auto line = Platform::Json::parse(lines.back());
    EXPECT_EQ(line["pid"], "37");
    EXPECT_EQ(line["platform"], "Google");
    EXPECT_EQ(line["version"], "1.0.2");
    EXPECT_EQ(line["userid"], "Ab3dEf6hIj9kLm2nOp5qRs8tUv1wXy4z");
    // The rating travels as form text but is stored as a JSON number: "4" must come back as 4, and
    // a stored string would not compare equal.
    EXPECT_EQ(line["rating"], std::stoi(cases[i].rating));
    EXPECT_EQ(line["review"], cases[i].review);
  }
  // The signature authorises the request and must not end up in the stored data, so the whole file
  // is searched for it.
  EXPECT_EQ(WebTesting::ReadText(server_.folder() / "reviews.jsonl").find(kSignature),
            std::string::npos);
}

// Every case starts from an acceptable post and spoils it. The cases share one server, so the
// check at the end covers them all: not one refusal may even create the reviews file.
TEST_F(ReviewTest, RefusedReviewStoresNothingAndSaysWhy) {
  struct Case {
    std::string name;
    std::function<void(ReviewPost&)> change;
    int status;
    std::string detail;
  };
  const auto form = [](std::string rating, std::string review) {
    // Captures by copy, because both parameters are gone by the time the table's function runs.
    return [=](ReviewPost& post) { post.form = {{"rating", rating}, {"review", review}}; };
  };
  // The two size limits answer differently. A review one byte too long gets 400, while 16384 bytes
  // of text plus the 16 bytes of "rating=2&review=" make a body of 16400, over the body limit, and
  // get 413.
  const std::vector<Case> cases = {
      {"no signature", [](ReviewPost& p) { p.headers.erase("signature"); }, 401,
       "Invalid signature"},
      {"wrong signature",
       [](ReviewPost& p) {
         // Headers can hold duplicates, so the old value must go first; emplace alone would send
         // two signatures.
         p.headers.erase("signature");
         p.headers.emplace("signature", kSignature.substr(0, kSignature.size() - 1) + "X");
       },
       401, "Invalid signature"},
      {"signature prefix",
       [](ReviewPost& p) {
         p.headers.erase("signature");
         // A comparison that looked at no more than the characters received would accept this one.
         p.headers.emplace("signature", kSignature.substr(0, 10));
       },
       401, "Invalid signature"},
      {"rating 6", form("6", "x"), 400, "rating must be a whole number from 0 to 5"},
      {"rating -1", form("-1", "x"), 400, "rating must be a whole number from 0 to 5"},
      {"rating nine", form("nine", "x"), 400, "rating must be a whole number from 0 to 5"},
      {"rating 3.5", form("3.5", "x"), 400, "rating must be a whole number from 0 to 5"},
      {"rating 04", form("04", "x"), 400, "rating must be a whole number from 0 to 5"},
      {"rating empty", form("", "x"), 400, "rating must be a whole number from 0 to 5"},
      {"rating missing",
       [](ReviewPost& p) {
         p.form = {{"review", "x"}};
       },
       400, "rating must be given once"},
      {"rating twice",
       [](ReviewPost& p) {
         // The first value is valid and the second out of range, yet the expected answer is about
         // the count, not the range: neither value may be picked silently.
         p.form = {{"rating", "5"}, {"rating", "9"}, {"review", "x"}};
       },
       400, "rating must be given once"},
      {"review missing",
       [](ReviewPost& p) {
         p.form = {{"rating", "4"}};
       },
       400, "review must be given once"},
      {"review too long", form("2", std::string(ProjectServer::kMaxReviewBytes + 1, 'x')), 400,
       "review must be at most 4000 bytes"},
      {"review not UTF-8", form("2", "caf\xe9"), 400, "review must be UTF-8 text"},
      {"body over the limit", form("2", std::string(ProjectServer::kMaxRequestBodyBytes, 'x')), 413,
       "The request body is larger than 16384 bytes"},
      {"pid missing", [](ReviewPost& p) { p.query = "platform=Google&version=1.0.2"; }, 400,
       "pid must be given once"},
      {"pid a path", [](ReviewPost& p) { p.query = "pid=../37&platform=Google&version=1.0.2"; },
       400, "pid must be a project number"},
      {"platform unknown", [](ReviewPost& p) { p.query = "pid=37&platform=Windows&version=1.0.2"; },
       400, "platform must be Google, Apple, Amazon or UDP"},
      {"version missing", [](ReviewPost& p) { p.query = "pid=37&platform=Google"; }, 400,
       "version must be given once"},
      {"version with a slash",
       [](ReviewPost& p) { p.query = "pid=37&platform=Google&version=1/2"; }, 400,
       "version must be 1 to 32 letters, digits or . - + _"},
      {"userid missing", [](ReviewPost& p) { p.headers.erase("userid"); }, 400,
       "userid must be given once"},
      {"userid with a space",
       [](ReviewPost& p) {
         p.headers.erase("userid");
         p.headers.emplace("userid", "a b");
       },
       400, "userid must be 1 to 64 letters, digits, - or _"},
  };
  for (const auto& refused : cases) {
    ReviewPost post;
    refused.change(post);
    const auto reply = Send(server_.baseUrl(), post);
    ASSERT_TRUE(reply) << refused.name << ": " << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, refused.status) << refused.name;
    // With exceptions off, a body that is not JSON gives a value that is not an object, so the
    // next assertion can report the case by name instead of the test ending in a parse error.
    const auto body = Platform::Json::parse(reply->body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << refused.name << ": " << reply->body;
    EXPECT_EQ(body.value("detail", ""), refused.detail) << refused.name;
    EXPECT_EQ(reply->body.find(kSignature), std::string::npos) << refused.name;
  }
  EXPECT_FALSE(std::filesystem::exists(server_.folder() / "reviews.jsonl"));
}

// 16 clients with 20 posts each must leave 320 lines, all of them parseable and all different.
TEST_F(ReviewTest, ConcurrentPostsGiveOneCompleteLineEach) {
  constexpr int kClients = 16;
  constexpr int kPostsEach = 20;
  std::atomic<int> accepted = 0;
  {
    // The jthreads join when this block ends, so every post has its answer before anything is
    // counted.
    std::vector<std::jthread> clients;
    for (int c = 0; c < kClients; ++c) {
      // The client number is copied because the loop goes on changing it; what is captured by
      // reference outlives the threads.
      clients.emplace_back([&, c] {
        httplib::Client client(server_.baseUrl());
        for (int i = 0; i < kPostsEach; ++i) {
          ReviewPost post;
          // Long enough that unserialised writes would split.
          post.form = {
              {"rating", "3"},
              {"review", std::to_string(c) + "/" + std::to_string(i) + std::string(3000, '.')}};
          const auto reply = client.Post("/review/add?" + post.query, post.headers, post.form);
          // A failed post is simply not counted, and the total checked after the join reveals it.
          if (reply && reply->status == 200) ++accepted;
        }
      });
    }
  }
  ASSERT_EQ(accepted, kClients * kPostsEach);
  // Each text starts with its client and post number, such as "3/7", so all are distinct. One
  // review stored twice in place of another would keep the line count right but leave this set
  // short.
  std::set<std::string> reviews;
  for (const auto& line : StoredLines(server_)) {
    const auto parsed = Platform::Json::parse(line, nullptr, false);
    ASSERT_TRUE(parsed.is_object()) << line.substr(0, 80);
    reviews.insert(parsed["review"].get<std::string>());
  }
  EXPECT_EQ(StoredLines(server_).size(), std::size_t{kClients * kPostsEach});
  EXPECT_EQ(reviews.size(), std::size_t{kClients * kPostsEach});
}

// Each case runs its own server through a stop, a damaged file and a new start, then checks that
// the next review is not glued to the leftover bytes.
TEST(ProjectServerReviews, RestartKeepsEarlierReviewsAndDropsAnUnfinishedLine) {
  struct Case {
    std::string name;
    bool reviewBefore;
    std::size_t unfinishedBytes;  // what a server killed mid-write, unacknowledged, left
  };
  const std::vector<Case> cases = {
      {"clean stop", true, 0},
      {"short tail", true, 16},
      {"tail longer than a read block", true, 9000},
      {"nothing but a tail", false, 5000},
  };
  for (const auto& restart : cases) {
    WebTesting::LocalProjectServer server;
    std::vector<std::string> expected;
    if (restart.reviewBefore) {
      ReviewPost first;
      first.form = {{"rating", "2"}, {"review", "before " + std::string(3500, 'b')}};
      ASSERT_EQ(Send(server.baseUrl(), first)->status, 200) << restart.name;
      expected.push_back(first.form.find("review")->second);
    }
    server.Stop();
    // The opening is 22 characters long and the resize cuts to the exact size: 16 bytes leave
    // {"pid":"37","rev, 9000 leave the opening and 8978 x's, and 0 leaves nothing. No tail has a
    // closing quote or a newline.
    std::string tail = R"({"pid":"37","review":")" + std::string(restart.unfinishedBytes, 'x');
    tail.resize(restart.unfinishedBytes);
    // The temporary stream closes at the end of this statement, so the tail is in the file before
    // the server starts again.
    std::ofstream(server.folder() / "reviews.jsonl", std::ios::app) << tail;
    server.Start();
    ReviewPost second;
    second.form = {{"rating", "5"}, {"review", "after"}};
    ASSERT_EQ(Send(server.baseUrl(), second)->status, 200) << restart.name;
    expected.push_back("after");

    std::vector<std::string> stored;
    for (const auto& line : StoredLines(server)) {
      const auto parsed = Platform::Json::parse(line, nullptr, false);
      ASSERT_TRUE(parsed.is_object()) << restart.name << ": " << line.substr(0, 60);
      stored.push_back(parsed["review"]);
    }
    // Compares content and order: the earlier review, if there was one, then "after", with no
    // trace of the tail.
    EXPECT_EQ(stored, expected) << restart.name;
  }
}

TEST_F(ReviewTest, ChunkedBodyOverTheLimitIsRefusedUnread) {
  httplib::Client client(server_.baseUrl());
  ReviewPost post;
  // Without a length up front, the limit must hold while the body streams in.
  const std::string chunk = "rating=3&review=" + std::string(1000, 'x');
  // This overload takes no length, so httplib sends the body in chunks.
  const auto reply = client.Post(
      "/review/add?" + post.query, post.headers,
      [&](std::size_t, httplib::DataSink& sink) {
        // Each piece is 1016 bytes, so the 17th takes the body past 16384, far short of the 100 on
        // offer. The writable check ends the loop once the server has closed the connection.
        for (int i = 0; i < 100 && sink.is_writable(); ++i) sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
      },
      "application/x-www-form-urlencoded");
  ASSERT_TRUE(reply) << httplib::to_string(reply.error());
  EXPECT_EQ(reply->status, 413);
  EXPECT_FALSE(std::filesystem::exists(server_.folder() / "reviews.jsonl"));
}

TEST(ProjectServerReviews, UnwritableReviewsFileIsAServerErrorAndTheServerGoesOn) {
  // Two points of failure: the first path has no folder to create the file in, while /dev/full
  // opens normally and fails on writing, as a full disk would.
  for (const std::filesystem::path file : {"/nonexistent-folder/reviews.jsonl", "/dev/full"}) {
    TempFolder folder;
    // Gives the project request at the end something to serve.
    WebTesting::WriteText(folder / "projects/37.json", "{}");
    ProjectServer::ServerOptions options;
    options.port = 0;
    options.dataFolder = folder.path();
    options.reviewsFile = file;
    options.signature = kSignature;
    ProjectServer::Server server(options);
    ASSERT_TRUE(server.Bind());
    server.ServeInBackground();
    // The second attempt shows that the first failure left nothing behind that changes the answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const auto reply = Send(server.baseUrl(), ReviewPost{});
      ASSERT_TRUE(reply) << file;
      EXPECT_EQ(reply->status, 500) << file;
      EXPECT_EQ(Platform::Json::parse(reply->body)["detail"], "The review could not be stored");
    }
    httplib::Client client(server.baseUrl());
    const auto project = client.Get("/brisk/project?pid=37&platform=Google&version=1.0.2",
                                    {{"signature", kSignature}});
    ASSERT_TRUE(project) << file;
    EXPECT_EQ(project->status, 200) << file;
  }
}

}  // namespace

// ---- Campaign videos ----

namespace {

TEST(ProjectServerVideos, CampaignVideosAreNamedFromTheAddressTheClientUsed) {
  WebTesting::LocalProjectServer server;
  // Written while the server is already running. The addresses cover a relative path, a path with
  // a leading slash, a full URL and an empty one, under both spellings of the key; the key must
  // come back as it was spelled.
  WebTesting::WriteText(server.folder() / "projects/5.json",
                        R"({"ProjectConfig": {}, "campaignsdata": [
      {"ProjectId": 1, "videourl": "videos/a.mp4"},
      {"ProjectId": 2, "VideoURL": "/videos/b.mp4"},
      {"ProjectId": 3, "VideoURL": "https://cdn.example/c.mp4"},
      {"ProjectId": 4, "VideoURL": ""}]})");
  httplib::Client client(server.baseUrl());
  const httplib::Headers signed_ = {{"signature", kSignature}};

  auto reply = client.Get("/brisk/project?pid=5&platform=Google", signed_);
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->status, 200);
  const Platform::Json record = Platform::Json::parse(reply->body);
  const auto& campaigns = record["campaignsdata"];
  // Both forms of path end up with exactly one slash after the host, while a full URL and an empty
  // one pass through unchanged.
  EXPECT_EQ(campaigns[0]["videourl"], server.baseUrl() + "/videos/a.mp4");
  EXPECT_EQ(campaigns[1]["VideoURL"], server.baseUrl() + "/videos/b.mp4");
  EXPECT_EQ(campaigns[2]["VideoURL"], "https://cdn.example/c.mp4");
  EXPECT_EQ(campaigns[3]["VideoURL"], "");

  // The client's Host names the server; one that is not a plain host falls back to our own.
  auto named = client.Get("/brisk/project?pid=5&platform=Google",
                          {{"signature", kSignature}, {"Host", "game.example:9000"}});
  ASSERT_TRUE(named);
  EXPECT_EQ(Platform::Json::parse(named->body)["campaignsdata"][0]["videourl"],
            "http://game.example:9000/videos/a.mp4");
  auto odd = client.Get("/brisk/project?pid=5&platform=Google",
                        {{"signature", kSignature}, {"Host", "evil.example/x?"}});
  ASSERT_TRUE(odd);
  // Used as given, that Host would push the video's path behind the question mark, into the query.
  EXPECT_EQ(Platform::Json::parse(odd->body)["campaignsdata"][0]["videourl"],
            server.baseUrl() + "/videos/a.mp4");

  // The shipped project's videos are served at the addresses its record gives.
  auto shipped = client.Get("/brisk/project?pid=37&platform=Google", signed_);
  ASSERT_TRUE(shipped);
  const Platform::Json shippedRecord = Platform::Json::parse(shipped->body);
  for (const auto& campaign : shippedRecord["CampaignsData"]) {
    const std::string address = campaign["VideoURL"];
    SCOPED_TRACE(address);
    ASSERT_TRUE(address.starts_with(server.baseUrl() + "/videos/"));
    // The client already knows the host, so the base URL is cut off and the path from /videos/ on
    // remains. No signature is sent: videos are served without one.
    auto video = client.Get(address.substr(server.baseUrl().size()));
    ASSERT_TRUE(video);
    EXPECT_EQ(video->status, 200);
    // A status of 200 could also come with an empty or tiny body, so the size is checked too.
    EXPECT_GT(video->body.size(), 10000u);
  }
}

}  // namespace
