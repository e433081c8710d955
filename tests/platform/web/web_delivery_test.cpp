// When answers to web requests arrive in engine time: at the moment sent plus the scripted web
// latency, on a simulated clock however long the server takes in real time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/log.h"
#include "platform/services/service_profile.h"
#include "platform/web/scripted_server.h"
#include "platform/web/web_request.h"
#include "platform/web/web_system.h"
#include "platform/web/web_test_support.h"

namespace {

using Platform::WebRequest;
using Platform::WebResult;
using WebTesting::ScriptedServer;

constexpr double kStep = 0.25;  // exact in binary, so delivery moments compare exactly

// Each frame moves engine time on by kStep, so the first frame is at 0.25, the second at 0.5 and
// the fourth at 1.0, whatever the real time.
Platform::Engine SimulatedEngine() {
  return Platform::Engine({.clock = std::make_unique<Platform::SimulatedClock>(kStep)});
}

// Opens the server's gate from another thread a little later, while a frame waits.
class LateOpener {
 public:
  // The thread starts at once, but its delay gives the caller time to enter the frame that has to
  // wait for the gate.
  explicit LateOpener(ScriptedServer& server)
      : thread_([&server] {
          std::this_thread::sleep_for(std::chrono::milliseconds(150));
          server.Open();
        }) {}
  // Joining here keeps the thread from using the server reference after the scope that made this
  // object has ended.
  ~LateOpener() { thread_.join(); }

 private:
  std::thread thread_;
};

// Runs frames until the request is done; the engine time of its delivery, or -1.
double DeliveryTime(Platform::Engine& engine, const WebRequest& request, int maxFrames = 40) {
  for (int i = 0; i < maxFrames; ++i) {
    engine.Frame();
    if (request.isDone()) return engine.time().unscaledTime;
  }
  return -1.0;
}

TEST(WebDelivery, HeadlessFrameWaitsForTheAnswerOfARequestSentBeforeIt) {
  ScriptedServer server(200, R"({"ProjectConfig": {}})");
  // The gate shuts before either request is sent, so neither can be answered until the opener
  // runs; a finished request then proves that the frame waited.
  server.Close();
  Platform::Engine engine = SimulatedEngine();
  WebRequest first = WebRequest::Get(server.projectUrl());
  WebRequest second = WebRequest::Get(server.projectUrl());  // queued behind the first
  (void)first.Send();
  (void)second.Send();
  {
    LateOpener opener(server);
    engine.Frame();
  }
  ASSERT_TRUE(first.isDone());
  ASSERT_TRUE(second.isDone());
  // One frame delivered both, so it waited for the queued request too and not just for the one in
  // transfer.
  EXPECT_EQ(engine.time().frameCount, 1);
  EXPECT_EQ(first.result(), WebResult::Success) << first.error();
  EXPECT_EQ(second.text(), R"({"ProjectConfig": {}})");
  EXPECT_EQ(server.requestCount(), 2);
  EXPECT_EQ(engine.System<Platform::WebSystem>().PendingCount(), 0u);
}

TEST(WebDelivery, WindowFrameDoesNotWaitForTheServer) {
  ScriptedServer server(200, "{}");
  server.Close();
  // With a clock that follows real time, a frame must not block on the network, unlike the
  // simulated clock of the test above.
  Platform::Engine engine({.clock = std::make_unique<Platform::SteadyClock>()});
  WebRequest request = WebRequest::Get(server.projectUrl());
  (void)request.Send();
  engine.Frame();
  EXPECT_FALSE(request.isDone());  // the gate is shut: no answer can be in
  EXPECT_EQ(engine.System<Platform::WebSystem>().PendingCount(), 1u);
  server.Open();
  ASSERT_TRUE(WebTesting::PumpUntil(engine, [&] { return request.isDone(); }));
  EXPECT_EQ(request.result(), WebResult::Success);
}

struct LatencyCase {
  const char* name;
  nlohmann::json web;   // the services script's "web" section
  double delivered;     // engine time of the frame that delivers, sent at time 0
  std::string warning;  // logged when the script is refused
};

class WebLatencyTest : public ::testing::TestWithParam<LatencyCase> {};

// Delivery falls on the first frame at or after the scripted moment. With latency 0.6 the frames
// at 0.25 and 0.5 come too early, so the answer arrives at 0.75; with 1.0 it arrives exactly on
// the fourth frame.
TEST_P(WebLatencyTest, AnswerArrivesAtTheScriptedMoment) {
  // Status 500 shows that a failed answer keeps to the scripted moment just as a good one does.
  ScriptedServer server(500, "{}");
  Platform::MemorySink sink;
  // The sink goes in before the profile is set, so a warning about the script is caught whether it
  // is logged on setting or on sending.
  Platform::ScopedLogSink scoped(sink);
  Platform::Engine engine = SimulatedEngine();
  engine.System<Platform::ServiceProfile>().Set({{"web", GetParam().web}});
  WebRequest request = WebRequest::Get(server.projectUrl());
  (void)request.Send();
  EXPECT_EQ(DeliveryTime(engine, request), GetParam().delivered);
  EXPECT_EQ(request.result(), WebResult::ProtocolError);
  EXPECT_EQ(request.responseCode(), 500);
  std::vector<std::string> warnings;
  for (const auto& line : sink.Lines()) warnings.push_back(line.text);
  // The whole list is compared, so a second copy of the warning or any unrelated log line fails
  // the case as well.
  EXPECT_EQ(warnings, GetParam().warning.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{GetParam().warning});
}

const std::string kRefused =
    "Services profile: \"web.latency\" must be a number of seconds, 0 or more; using 0.";
// A refused latency counts as 0, so those two cases deliver in the first frame, like the case with
// no latency at all.
INSTANTIATE_TEST_SUITE_P(
    Scripts, WebLatencyTest,
    ::testing::Values(LatencyCase{"NoLatencyIsTheNextFrame", nlohmann::json::object(), kStep, ""},
                      LatencyCase{"OnAFrame", {{"latency", 1.0}}, 1.0, ""},
                      LatencyCase{"BetweenFramesIsTheFrameAfter", {{"latency", 0.6}}, 0.75, ""},
                      LatencyCase{"NegativeIsRefused", {{"latency", -2.0}}, kStep, kRefused},
                      LatencyCase{"NotANumberIsRefused", {{"latency", "soon"}}, kStep, kRefused}),
    [](const auto& info) { return std::string(info.param.name); });

// The requests are sent at time 0 and fall due at 1.5, 0, 0.5 and 0.5, which are frames 6, 1, 2
// and 2. The first one sent is thus the last delivered and holds up none of the others.
TEST(WebDelivery, RequestsInFlightArriveInTheOrderOfTheirMoments) {
  ScriptedServer server(200, "{}");
  Platform::Engine engine = SimulatedEngine();
  auto& profile = engine.System<Platform::ServiceProfile>();
  std::vector<WebRequest> requests;
  for (const double latency : {1.5, 0.0, 0.5, 0.5}) {
    profile.Set({{"web", {{"latency", latency}}}});  // read at each send
    // The vector may move requests that are already sent as it grows, so a WebRequest has to stay
    // tied to its transfer when moved.
    requests.push_back(WebRequest::Get(server.projectUrl()));
    (void)requests.back().Send();
  }
  // Clearing the script after the sends shows that a request keeps the latency it was sent with.
  profile.Set(nlohmann::json::object());
  std::vector<std::vector<int>> deliveredByFrame;
  for (int frame = 1; frame <= 6; ++frame) {
    engine.Frame();
    std::vector<int> done;
    for (int i = 0; i < 4; ++i) done.push_back(requests[i].isDone() ? 1 : 0);
    deliveredByFrame.push_back(done);
  }
  // Each inner list is one frame, with one flag per request in the order of sending.
  const std::vector<std::vector<int>> expected{{0, 1, 0, 0}, {0, 1, 1, 1}, {0, 1, 1, 1},
                                               {0, 1, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}};
  EXPECT_EQ(deliveredByFrame, expected);
}

TEST(WebDelivery, AnswerThatCameEarlyWaitsForItsMoment) {
  ScriptedServer server(200, "{}");
  Platform::Engine engine = SimulatedEngine();
  engine.System<Platform::ServiceProfile>().Set({{"web", {{"latency", 0.75}}}});
  auto& web = engine.System<Platform::WebSystem>();
  WebRequest request = WebRequest::Get(server.projectUrl());
  (void)request.Send();
  engine.Frame();  // time 0.25: the frame does not wait for an answer due later
  // This waits up to about five seconds of real time until the answer is in but not delivered.
  // Otherwise the check at 0.5 could pass merely because the server was slow.
  for (int i = 0; i < 5000 && !web.HasFinished(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(web.HasFinished());
  engine.Frame();  // time 0.5
  EXPECT_FALSE(request.isDone());
  engine.Frame();  // time 0.75
  EXPECT_TRUE(request.isDone());
}

TEST(WebDelivery, ServerThatNeverAnswersTimesOutInTheNextFrame) {
  WebTesting::SilentPort silent;
  Platform::Engine engine = SimulatedEngine();
  WebRequest request = WebRequest::Get("http://127.0.0.1:" + std::to_string(silent.port()) + "/x");
  // The timeout runs in real time: 0.3 seconds is longer than the quarter second of one step, yet
  // a single frame sees it expire because that frame waits for the transfer to end.
  request.SetTimeout(0.3);
  (void)request.Send();
  engine.Frame();
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.result(), WebResult::ConnectionError);
  EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
}

}  // namespace
