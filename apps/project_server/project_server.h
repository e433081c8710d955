#pragma once
// The reference project server: the project record, reviews, the two time services and the
// campaign videos. Used locally by the game and in-process by the integration tests.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "apps/project_server/review_log.h"

namespace httplib {
class Server;
}

namespace ProjectServer {

// Larger request bodies are refused with 413 before they are read.
inline constexpr std::size_t kMaxRequestBodyBytes = 16 * 1024;
// The longest review text stored, in bytes of UTF-8.
inline constexpr std::size_t kMaxReviewBytes = 4000;
// Connections served at once; more wait until a worker is free.
inline constexpr std::size_t kWorkerThreads = 256;

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port
  // Holds projects/<pid>.json, the replies of "/brisk/project".
  std::filesystem::path dataFolder;
  std::filesystem::path videosFolder;  // served below "/videos/"
  std::filesystem::path reviewsFile;   // one JSON object per line
  std::string signature;               // the "signature" header every request must carry
  // Moves the clock of the two time services (seconds, negative moves it back), so a test or a
  // demo can stand a day or two in the future.
  long long timeShiftSeconds = 0;
};

class Server {
 public:
  explicit Server(ServerOptions options);
  ~Server();  // stops
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds the address; false when it cannot. The bound port is port() afterwards.
  bool Bind();
  // Serves until Stop(); on the calling thread.
  void Serve();
  // Serves on a thread of its own until Stop() or destruction.
  void ServeInBackground();
  void Stop();

  // Changes timeShiftSeconds while serving.
  void SetTimeShift(long long seconds) { timeShift_ = seconds; }

  int port() const { return port_; }
  std::string baseUrl() const { return "http://" + options_.host + ":" + std::to_string(port_); }
  // How many "/brisk/project" requests arrived, whatever their outcome.
  int projectRequestCount() const { return projectRequests_; }
  // The method, path and query of the latest "/brisk/project" request, as sent, and whether
  // it carried the expected signature.
  std::string lastProjectTarget() const;
  bool lastProjectSigned() const { return lastProjectSigned_; }

 private:
  void AddRoutes();

  ServerOptions options_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = 0;
  int listeningSocket_ = -1;
  std::atomic<long long> timeShift_ = 0;
  std::atomic<int> projectRequests_ = 0;
  std::atomic<bool> lastProjectSigned_ = false;
  std::atomic<bool> serving_ = false;  // the background thread is in Serve()
  mutable std::mutex mutex_;           // guards lastProjectTarget_
  std::string lastProjectTarget_;
  ReviewLog reviews_;
  std::jthread thread_;
};

// The shipped signature in `file`, its first line without surrounding blanks; empty when absent.
std::string ReadSignatureFile(const std::filesystem::path& file);

}  // namespace ProjectServer
