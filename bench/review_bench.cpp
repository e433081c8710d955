// The reference project server under load on loopback: many clients at once, each posting a
// review and fetching the project record in turn for a few seconds. Reports the requests per
// second, the failed requests and the acknowledged reviews missing from the reviews file; the
// last two should be 0, and the run is marked as failed when they are not.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "apps/project_server/project_server.h"
#include "platform/reflect/json.h"

namespace {

// Runs one timed load test: the benchmark body makes a temporary data folder, starts a server on
// it, and gives every client thread its own ClientTally to fill through RunClient. The threads are
// joined and the server destroyed before anything is checked. The reviews file is then read back
// and compared with the texts the clients saw accepted, and the totals become counters or an error
// message. That order matters, since the tallies have no lock and the file is compared as a
// finished whole.
const std::string kSignature = "review-bench-signature-0001";

class ReviewBenchFolder {
 public:
  ReviewBenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "review_bench_XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, so path_ is taken from pattern only after the call.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ReviewBenchFolder() {
    // The error_code overload reports a failed removal without throwing, as an exception leaving a
    // destructor would end the program.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct ClientTally {
  long requests = 0;
  long errors = 0;
  std::vector<std::string> acknowledged;  // the review texts the server accepted
  std::string firstError;

  // Counts every failure but keeps only the first message. A result without a response tests
  // false, so its transport error is used, as there is no status to read.
  void Fail(const httplib::Result& result) {
    ++errors;
    if (!firstError.empty()) return;
    firstError = result ? "status " + std::to_string(result->status) + " " + result->body
                        : httplib::to_string(result.error());
  }
};

// Posts a review and fetches the project record, in turn, until `stop`.
void RunClient(const std::string& baseUrl, int id, const std::atomic<bool>& stop,
               ClientTally& tally) {
  httplib::Client client(baseUrl);
  client.set_keep_alive(true);
  const httplib::Headers headers = {{"signature", kSignature},
                                    {"userid", "bench" + std::to_string(id)}};
  // Stop is read only between pairs, so a client ends after a complete post and get.
  for (long i = 0; !stop; ++i) {
    // The id and counter make each text unique in a run, such as "client 3 review 7", so a text
    // alone identifies a post.
    const std::string review = "client " + std::to_string(id) + " review " + std::to_string(i);
    const auto posted = client.Post("/review/add?pid=37&platform=Google&version=1.0.2", headers,
                                    httplib::Params{{"rating", "4"}, {"review", review}});
    ++tally.requests;
    if (posted && posted->status == 200) {
      tally.acknowledged.push_back(review);
    } else {
      tally.Fail(posted);
    }
    const auto project = client.Get("/brisk/project?pid=37&platform=Google&version=1.0.2", headers);
    ++tally.requests;
    if (!project || project->status != 200 || project->body.empty()) tally.Fail(project);
  }
}

void BM_ReviewsUnderLoad(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  const auto duration = std::chrono::seconds(state.range(1));
  for (auto _ : state) {
    ReviewBenchFolder folder;
    std::filesystem::create_directories(folder.path() / "projects");
    std::filesystem::copy_file(std::filesystem::path(THIEF_ASSETS_DIR) / "Server/projects/37.json",
                               folder.path() / "projects/37.json");
    ProjectServer::ServerOptions options;
    options.port = 0;
    options.dataFolder = folder.path();
    options.reviewsFile = folder.path() / "reviews.jsonl";
    options.signature = kSignature;
    auto server = std::make_unique<ProjectServer::Server>(options);
    if (!server->Bind()) {
      state.SkipWithError("cannot bind 127.0.0.1");
      // SkipWithError does not leave the loop, so the return does.
      return;
    }
    server->ServeInBackground();

    std::atomic<bool> stop = false;
    // Sized before the threads start and not resized, which keeps the references handed to them
    // valid.
    std::vector<ClientTally> tallies(static_cast<std::size_t>(clients));
    const auto start = std::chrono::steady_clock::now();
    {
      // The jthread destructors join at the end of this block. Stop must be set before that, or
      // the joins would wait forever.
      std::vector<std::jthread> threads;
      for (int c = 0; c < clients; ++c) {
        threads.emplace_back(RunClient, server->baseUrl(), c, std::cref(stop),
                             std::ref(tallies[static_cast<std::size_t>(c)]));
      }
      std::this_thread::sleep_for(duration);
      stop = true;
    }
    // Taken after the joins, so requests still running when stop was set count in both the time
    // and the total.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    server.reset();
    state.SetIterationTime(seconds);

    std::unordered_set<std::string> stored;
    long brokenLines = 0;
    std::ifstream in(options.reviewsFile, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      // With exceptions off, a malformed line gives a discarded value, which fails is_object.
      const auto parsed = Platform::Json::parse(line, nullptr, false);
      if (!parsed.is_object() || !parsed.contains("review") || !parsed["review"].is_string()) {
        ++brokenLines;
        continue;
      }
      stored.insert(parsed["review"].get<std::string>());
    }
    long requests = 0, errors = 0, acknowledged = 0, lost = 0;
    std::string firstError;
    for (const auto& tally : tallies) {
      if (firstError.empty()) firstError = tally.firstError;
      requests += tally.requests;
      errors += tally.errors;
      acknowledged += static_cast<long>(tally.acknowledged.size());
      // Two texts acknowledged and one of them stored gives lost = 1. A stored review whose post
      // failed is an error, not a loss.
      for (const auto& review : tally.acknowledged) lost += stored.contains(review) ? 0 : 1;
    }
    state.counters["requests_per_second"] = static_cast<double>(requests) / seconds;
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["reviews_stored"] = static_cast<double>(stored.size());
    state.counters["reviews_acknowledged"] = static_cast<double>(acknowledged);
    state.counters["errors"] = static_cast<double>(errors);
    state.counters["lost_reviews"] = static_cast<double>(lost);
    state.counters["broken_lines"] = static_cast<double>(brokenLines);
    if (errors != 0 || lost != 0 || brokenLines != 0) {
      // The counters are not shown for a failed run: the message carries them.
      const std::string failure = std::to_string(errors) + " of " + std::to_string(requests) +
                                  " requests failed, " + std::to_string(lost) +
                                  " acknowledged reviews missing, " + std::to_string(brokenLines) +
                                  " broken lines; first failure: " + firstError;
      state.SkipWithError(failure.c_str());
    }
  }
}
// 200 clients for 3 seconds.
BENCHMARK(BM_ReviewsUnderLoad)
    ->Args({200, 3})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
