/*
 * Sends real HTTP requests to a project server on the loopback address and checks what the caller
 * sees: result kind, status code, error text, body and downloaded file. Most tests build a
 * request, set its headers and limits, then hand it to the fixture's Run(), which sends it and
 * runs one engine frame. That frame waits for the transfer and delivers the outcome, so results
 * are read after it. Other tests count pending requests around the frame, resume a coroutine from
 * it, or destroy the engine while a transfer is still open.
 */
#include "platform/web/web_request.h"

#include <gtest/gtest.h>

#include <ctime>
#include <iomanip>
#include <regex>
#include <sstream>

#include "platform/reflect/json.h"
#include "platform/reflect/type_builder.h"
#include "platform/web/web_system.h"
#include "platform/web/web_test_support.h"
#include "shared/project_records.h"

namespace {

using Platform::WebRequest;
using Platform::WebResult;
using WebTesting::kSignature;
using WebTesting::LocalProjectServer;

// Each test gets its own engine and its own server with a fresh data folder, so time shifts,
// stored reviews and downloaded files do not carry over between tests.
class WebRequestTest : public ::testing::Test {
 protected:
  // Sends the request; the next headless frame delivers its outcome, whatever it is.
  void Run(WebRequest& request) {
    (void)request.Send();
    engine_.Frame();
    // A failed ASSERT returns from Run() only; the calling test goes on and its own checks then
    // fail too.
    ASSERT_TRUE(request.isDone()) << request.url();
  }
  // The pid goes into the query as it is, without escaping, so pass plain digits.
  std::string ProjectUrl(const std::string& pid) {
    return server_.baseUrl() + "/brisk/project?pid=" + pid + "&platform=Google&version=1.0.2";
  }

  // The default settings give the headless behaviour Run() relies on: a frame waits for the
  // answers that are due instead of returning without them.
  Platform::Engine engine_;
  LocalProjectServer server_;
};

TEST_F(WebRequestTest, GetDeliversTheBodyAndStatus) {
  WebRequest request = WebRequest::Get(server_.baseUrl() + "/utilities/getServerTime.php");
  Run(request);
  EXPECT_EQ(request.result(), WebResult::Success);
  EXPECT_EQ(request.responseCode(), 200);
  EXPECT_TRUE(request.error().empty());
  EXPECT_TRUE(std::regex_match(request.text(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
      << request.text();
}

TEST_F(WebRequestTest, BothTimeServicesFollowTheServersTimeShift) {
  // Seconds since the epoch of "YYYY-MM-DD HH:MM:SS" (or with a "T"), read as UTC.
  const auto Seconds = [](const std::string& text) {
    // Zeroed first, because get_time fills in just the fields its format names and timegm reads
    // others as well.
    std::tm parts{};
    std::istringstream in(text);
    in >> std::get_time(&parts, text.find('T') != std::string::npos ? "%Y-%m-%dT%H:%M:%S"
                                                                    : "%Y-%m-%d %H:%M:%S");
    // timegm takes the fields as UTC, so the time zone of the machine running the test has no
    // effect; mktime would bring it in.
    return static_cast<long long>(timegm(&parts));
  };
  const auto Fetch = [&](const std::string& path) {
    WebRequest request = WebRequest::Get(server_.baseUrl() + path);
    Run(request);
    EXPECT_EQ(request.result(), WebResult::Success) << path;
    return request.text();
  };
  const std::string zone = "/api/Time/current/zone?timeZone=Europe/Amsterdam";
  const long long main = Seconds(Fetch("/utilities/getServerTime.php"));
  // Amsterdam's local time is read as if it were UTC. The number is therefore no true epoch time,
  // but the difference between two such readings is still right, apart from a daylight-saving
  // change.
  const long long amsterdam = Seconds(Platform::Json::parse(Fetch(zone))["dateTime"]);
  // A shift of more than two days has to move the date as well as the time of day.
  server_.server().SetTimeShift(49 * 3600);
  const long long shiftedMain = Seconds(Fetch("/utilities/getServerTime.php"));
  const long long shiftedAmsterdam = Seconds(Platform::Json::parse(Fetch(zone))["dateTime"]);
  // A second may tick between two requests; 49 hours cannot.
  EXPECT_NEAR(static_cast<double>(shiftedMain - main), 49 * 3600.0, 2.0);
  // Amsterdam's wall clock may cross a daylight-saving change within those 49 hours.
  EXPECT_NEAR(static_cast<double>(shiftedAmsterdam - amsterdam), 49 * 3600.0, 3602.0);
  // The new shift replaces the old one instead of adding to it: the expected distance from the
  // unshifted time is -25 hours, while a sum would give 49 - 25 = +24.
  server_.server().SetTimeShift(-25 * 3600);
  EXPECT_NEAR(static_cast<double>(Seconds(Fetch("/utilities/getServerTime.php")) - main),
              -25 * 3600.0, 2.0);
}

TEST_F(WebRequestTest, HeadersReachTheServer) {
  WebRequest request = WebRequest::Get(ProjectUrl("37"));
  // The server answers 401 to a wrong signature, so the Success below shows that the second call
  // replaced this value.
  request.SetRequestHeader("signature", "a wrong value first");
  request.SetRequestHeader("signature", kSignature);  // replaces the first
  Run(request);
  ASSERT_EQ(request.result(), WebResult::Success) << request.error();
  auto project = MirelGames::Shared::ReadProject(request.text());
  ASSERT_TRUE(project.ok()) << project.error();
  // The count comes from the shipped projects/37.json; changing the campaigns in that file means
  // changing it here.
  EXPECT_EQ(project->CampaignsData->size(), 2u);
}

TEST_F(WebRequestTest, OutcomeIsDeliveredOnlyInAFrame) {
  WebRequest request = WebRequest::Get(server_.baseUrl() + "/utilities/getServerTime.php");
  (void)request.Send();
  auto& system = engine_.System<Platform::WebSystem>();
  // A request counts as pending from Send() until a frame delivers its outcome, even if the
  // transfer itself ends sooner.
  EXPECT_EQ(system.PendingCount(), 1u);
  EXPECT_FALSE(request.isDone());  // no frame has run
  engine_.Frame();
  EXPECT_TRUE(request.isDone());
  EXPECT_EQ(system.PendingCount(), 0u);
}

// One transfer succeeds and the other is refused, and the same frame must deliver both: a failure
// neither ends the wait early nor stays pending.
TEST_F(WebRequestTest, WaitingForTransfersDeliversEachOutcomeInTheNextFrame) {
  WebRequest answered = WebRequest::Get(server_.baseUrl() + "/utilities/getServerTime.php");
  WebRequest refused =
      WebRequest::Get("http://127.0.0.1:" + std::to_string(WebTesting::RefusedPort()) + "/x");
  (void)answered.Send();
  (void)refused.Send();
  engine_.Frame();
  EXPECT_TRUE(answered.isDone());
  EXPECT_EQ(answered.result(), WebResult::Success);
  EXPECT_TRUE(refused.isDone());
  EXPECT_EQ(refused.result(), WebResult::ConnectionError);
  EXPECT_EQ(engine_.System<Platform::WebSystem>().PendingCount(), 0u);
}

// One request the server turns down, with the exact status line expected as error text.
struct FailureCase {
  const char* name;
  std::string path;  // below the server's base address
  std::string signature;
  long code;
  std::string error;
  // An empty string checks nothing, since find("") returns 0 for any text.
  std::string bodyPart;
};

class WebRequestFailureTest : public WebRequestTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebRequestFailureTest, NonSuccessStatusIsAProtocolError) {
  const FailureCase& c = GetParam();
  WebRequest request = WebRequest::Get(server_.baseUrl() + c.path);
  request.SetRequestHeader("signature", c.signature);
  Run(request);
  EXPECT_EQ(request.result(), WebResult::ProtocolError);
  EXPECT_EQ(request.responseCode(), c.code);
  EXPECT_EQ(request.error(), c.error);
  EXPECT_NE(request.text().find(c.bodyPart), std::string::npos) << request.text();
  // The signature that was sent must not show up in an error text that may end in a log. Each case
  // needs a non-empty signature, as an empty one would be found at 0 and fail here.
  EXPECT_EQ(request.error().find(c.signature), std::string::npos);
  // A refused request must not carry project data in its body.
  EXPECT_EQ(request.text().find("ProjectConfig"), std::string::npos);
}

// In the video case %2E%2E decodes to "..", so the path points from videos to projects/37.json, a
// file that does exist in the server's folder. The 404 thus means the server refused to leave the
// folder, not that the file was absent. That case sends the correct signature, so the signature is
// not the reason either.
INSTANTIATE_TEST_SUITE_P(
    Statuses, WebRequestFailureTest,
    ::testing::Values(
        FailureCase{"UnknownProject", "/brisk/project?pid=999&platform=Google&version=1",
                    kSignature, 404, "HTTP/1.1 404 Not Found", "Project not found"},
        FailureCase{"WrongSignature", "/brisk/project?pid=37&platform=Google&version=1",
                    "not-the-signature-of-this-project-0000", 401, "HTTP/1.1 401 Unauthorized",
                    "Invalid signature"},
        FailureCase{"UnknownPlatform", "/brisk/project?pid=37&platform=Steam&version=1", kSignature,
                    400, "HTTP/1.1 400 Bad Request", "platform must be"},
        FailureCase{"PathLeavingTheVideoFolder", "/videos/%2E%2E/projects/37.json", kSignature, 404,
                    "HTTP/1.1 404 Not Found", ""},
        FailureCase{"NoSuchPath", "/nothing/here", kSignature, 404, "HTTP/1.1 404 Not Found", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, WrongSignatureGetsAnErrorResponseRecord) {
  WebRequest request = WebRequest::Get(ProjectUrl("37"));
  request.SetRequestHeader("signature", "not-the-signature-of-this-project-0000");
  Run(request);
  // The body of a failed request stays readable through text(), so a caller can parse the server's
  // reason from it.
  auto reply =
      MirelGames::Shared::ReadServerRecord<MirelGames::Shared::ErrorResponse>(request.text());
  ASSERT_TRUE(reply.ok()) << reply.error();
  EXPECT_EQ(reply->detail, "Invalid signature");
}

TEST_F(WebRequestTest, RefusedPortIsAConnectionError) {
  WebRequest request =
      WebRequest::Get("http://127.0.0.1:" + std::to_string(WebTesting::RefusedPort()) + "/x");
  request.SetRequestHeader("signature", kSignature);
  Run(request);
  EXPECT_EQ(request.result(), WebResult::ConnectionError);
  // No HTTP reply arrived, so there is no status and the code stays 0.
  EXPECT_EQ(request.responseCode(), 0);
  EXPECT_NE(request.error().find("Cannot reach http://127.0.0.1:"), std::string::npos)
      << request.error();
  EXPECT_EQ(request.error().find(kSignature), std::string::npos);
  // The text is the same in every run: no time the attempt took.
  EXPECT_FALSE(std::regex_search(request.error(), std::regex(R"(\d+ (ms|milliseconds))")))
      << request.error();
}

TEST_F(WebRequestTest, ServerThatNeverAnswersTimesOut) {
  WebTesting::SilentPort silent;
  WebRequest request =
      WebRequest::Get("http://127.0.0.1:" + std::to_string(silent.port()) + "/slow");
  request.SetRequestHeader("signature", kSignature);
  // The short limit keeps the test quick, because the frame inside Run() really waits until it
  // runs out.
  request.SetTimeout(0.3);
  Run(request);
  EXPECT_EQ(request.result(), WebResult::ConnectionError);
  EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
  EXPECT_FALSE(std::regex_search(request.error(), std::regex(R"(\d+ (ms|milliseconds))")))
      << request.error();
  EXPECT_EQ(request.error().find(kSignature), std::string::npos);
}

TEST_F(WebRequestTest, BodyOverTheLimitIsADataProcessingError) {
  WebRequest request = WebRequest::Get(ProjectUrl("37"));
  request.SetRequestHeader("signature", kSignature);
  request.SetMaxBodyBytes(64);
  Run(request);
  EXPECT_EQ(request.result(), WebResult::DataProcessingError);
  // The status line came in before the body passed the limit, so the code is still 200 although
  // the result is a failure. Callers must look at result() and not at the code alone.
  EXPECT_EQ(request.responseCode(), 200);
  EXPECT_NE(request.error().find("is larger than 64 bytes"), std::string::npos) << request.error();
  // The part received before the limit is dropped, so nobody can mistake a cut-off body for a
  // whole one.
  EXPECT_TRUE(request.text().empty());
}

// Sent raw, the & and = in the review would split it into further fields and the % would start an
// escape; the è covers text beyond ASCII. Reading the review back unchanged shows that both sides
// agree on the encoding.
TEST_F(WebRequestTest, PostSendsFormFieldsEscaped) {
  WebRequest request =
      WebRequest::Post(server_.baseUrl() + "/review/add?pid=37&platform=Google&version=1.0.2",
                       {{"rating", "4"}, {"review", "Sneaky & fun = 100%, très bien"}});
  request.SetRequestHeader("signature", kSignature);
  request.SetRequestHeader("userid", "user-7");
  Run(request);
  ASSERT_EQ(request.result(), WebResult::Success) << request.error();

  const std::string stored = WebTesting::ReadText(server_.folder() / "reviews.jsonl");
  // Exactly one newline means one stored review, which is also what lets the whole file be parsed
  // as a single JSON value below.
  ASSERT_EQ(std::count(stored.begin(), stored.end(), '\n'), 1) << stored;
  const auto line = Platform::Json::parse(stored);
  // The form carries the rating as the text "4", but the server stores a number; pid and version
  // stay text.
  EXPECT_EQ(line["rating"], 4);
  EXPECT_EQ(line["review"], "Sneaky & fun = 100%, très bien");
  // The stored line joins three sources: rating and review from the form, userid from a header,
  // pid and version from the query.
  EXPECT_EQ(line["userid"], "user-7");
  EXPECT_EQ(line["pid"], "37");
  EXPECT_EQ(line["version"], "1.0.2");
}

TEST_F(WebRequestTest, PostWithABadRatingIsRefused) {
  WebRequest request =
      WebRequest::Post(server_.baseUrl() + "/review/add", {{"rating", "nine"}, {"review", "x"}});
  request.SetRequestHeader("signature", kSignature);
  Run(request);
  EXPECT_EQ(request.result(), WebResult::ProtocolError);
  EXPECT_EQ(request.responseCode(), 400);
  // The file does not exist before the first stored review, so its absence shows that the bad
  // rating was refused before anything was written.
  EXPECT_FALSE(std::filesystem::exists(server_.folder() / "reviews.jsonl"));
}

TEST_F(WebRequestTest, DownloadWritesTheBodyIntoTheFile) {
  std::string video;
  // Since 7 and 256 share no factor, each run of 256 bytes holds every byte value once, zero bytes
  // and line ends included. A download that treats the body as text would change it.
  for (int i = 0; i < 70000; ++i) video.push_back(static_cast<char>(i * 7 % 256));
  WebTesting::WriteText(server_.folder() / "videos/trailer.mp4", video);
  // Neither cache nor cache/mirelads exists yet, so the download has to create the folders itself.
  const auto target = server_.folder() / "cache/mirelads/trailer.mp4";

  WebRequest request = WebRequest::Download(server_.baseUrl() + "/videos/trailer.mp4", target);
  Run(request);
  ASSERT_EQ(request.result(), WebResult::Success) << request.error();
  // A download puts its body in the file and leaves text() empty.
  EXPECT_TRUE(request.text().empty());
  EXPECT_EQ(WebTesting::ReadText(target), video);
}

TEST_F(WebRequestTest, FailedDownloadLeavesTheOldFile) {
  const auto target = server_.folder() / "cache/old.mp4";
  WebTesting::WriteText(target, "the old video");
  // The server has no such video, so it answers with an error status; that reply must not replace
  // the file already in place.
  WebRequest request = WebRequest::Download(server_.baseUrl() + "/videos/missing.mp4", target);
  Run(request);
  EXPECT_EQ(request.result(), WebResult::ProtocolError);
  EXPECT_EQ(WebTesting::ReadText(target), "the old video");
  // Nothing half-written is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(target.parent_path()))
    ++files;
  // The one file is old.mp4 itself; a leftover partial file would make it two.
  EXPECT_EQ(files, 1);
}

// Escaping works on UTF-8 bytes, so "é" becomes the two escapes %C3 and %A9. A slash and a percent
// sign are escaped too, so pass single query values: a whole URL would lose its separators, and
// text already escaped would be escaped twice.
TEST(EscapeURL, KeepsOnlyUnreservedCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"1.0.2", "1.0.2"},
      {"Europe/Amsterdam", "Europe%2FAmsterdam"},
      {"a b&c=d?e#f", "a%20b%26c%3Dd%3Fe%23f"},
      {"~_-.", "~_-."},
      {"é", "%C3%A9"},
      {"100%", "100%25"},
      {"", ""},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(WebRequest::EscapeURL(text), escaped) << text;
}

TEST_F(WebRequestTest, EscapedQueryValuesArriveIntact) {
  WebRequest request = WebRequest::Get(server_.baseUrl() + "/api/Time/current/zone?timeZone=" +
                                       WebRequest::EscapeURL("Europe/Amsterdam"));
  Run(request);
  ASSERT_EQ(request.result(), WebResult::Success) << request.error();
  const auto reply = Platform::Json::parse(request.text());
  // The server sends back the zone name it decoded, so this checks the whole way there and back.
  EXPECT_EQ(reply["timeZone"], "Europe/Amsterdam");
  EXPECT_TRUE(std::regex_match(reply["dateTime"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")));
}

TEST_F(WebRequestTest, UnknownTimeZoneIsRefused) {
  // The name is escaped so that the server receives the dots and slashes as one query value and
  // has to refuse it as a time zone itself.
  WebRequest request = WebRequest::Get(server_.baseUrl() + "/api/Time/current/zone?timeZone=" +
                                       WebRequest::EscapeURL("../../etc/passwd"));
  Run(request);
  EXPECT_EQ(request.result(), WebResult::ProtocolError);
  EXPECT_EQ(request.responseCode(), 400);
}

// A component whose routine waits for a request.
class Fetcher : public Platform::Component {
  COMPONENT(Fetcher, Platform::Component)

 public:
  std::string url;
  std::vector<std::string> events;

  // The request is a local of the coroutine, so it lives on while the routine is suspended and can
  // be read after the co_await.
  Platform::Routine Fetch() {
    events.push_back("sent");
    WebRequest request = WebRequest::Get(url);
    co_await request.Send();
    // Two characters are enough to show that the body is there: the server's time starts with the
    // year, so they are "20" until the year 2100.
    events.push_back(std::string(Platform::WebResultName(request.result())) + " " +
                     request.text().substr(0, 2));
  }
};

void Fetcher::Reflect(Platform::TypeBuilder<Fetcher>&) {}

TEST_F(WebRequestTest, RoutineResumesWhenTheRequestIsDone) {
  auto& fetcher = engine_.CreateObject("fetcher").AddComponent<Fetcher>();
  fetcher.url = server_.baseUrl() + "/utilities/getServerTime.php";
  fetcher.StartCoroutine(fetcher.Fetch());
  // StartCoroutine runs the routine at once up to its first wait, so "sent" is recorded before any
  // frame.
  EXPECT_EQ(fetcher.events, std::vector<std::string>{"sent"});
  engine_.Frame();  // delivers, then the routine's turn comes
  EXPECT_EQ(fetcher.events, (std::vector<std::string>{"sent", "Success 20"}));
}

// The request is declared after the engine but must outlive it, so the engine sits in a unique_ptr
// that can be reset early.
TEST(WebSystemShutdown, EngineGoesWhileATransferRuns) {
  WebTesting::SilentPort silent;
  // A window's clock: its frame does not wait for the answer.
  auto engine = std::make_unique<Platform::Engine>(
      Platform::EngineSettings{.clock = std::make_unique<Platform::SteadyClock>()});
  WebRequest request =
      WebRequest::Get("http://127.0.0.1:" + std::to_string(silent.port()) + "/never");
  (void)request.Send();
  engine->Frame();
  engine.reset();  // the worker abandons the transfer instead of waiting 30 seconds
  // Destroying the engine delivers no outcome: the request stays not done, and can still be asked
  // after the engine is gone.
  EXPECT_FALSE(request.isDone());
}

}  // namespace
