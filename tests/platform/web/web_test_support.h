#pragma once
// The reference project server on 127.0.0.1 with a free port and its own data folder, and a
// frame pump that waits, boundedly, for the web worker.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "apps/project_server/project_server.h"
#include "platform/base/temp_folder.h"
#include "platform/core/engine.h"

namespace WebTesting {

inline const std::string kSignature = "local-dev-only-signature-replace-me-0037";

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shipped project data (projects/37.json) in a folder of its own, served until destruction.
class LocalProjectServer {
 public:
  explicit LocalProjectServer(std::string signature = kSignature) {
    std::filesystem::create_directories(folder_ / "projects");
    std::filesystem::copy_file(std::filesystem::path(THIEF_ASSETS_DIR) / "Server/projects/37.json",
                               folder_ / "projects/37.json");
    std::filesystem::create_directories(folder_ / "videos");
    // The shipped campaign videos, served as the real server serves them.
    const std::filesystem::path videos = std::filesystem::path(THIEF_ASSETS_DIR) / "Server/videos";
    if (std::filesystem::is_directory(videos)) {
      for (const auto& video : std::filesystem::directory_iterator(videos)) {
        std::filesystem::copy_file(video.path(), folder_ / "videos" / video.path().filename());
      }
    }
    options_.port = 0;
    options_.dataFolder = folder_.path();
    options_.videosFolder = folder_ / "videos";
    options_.reviewsFile = folder_ / "reviews.jsonl";
    options_.signature = std::move(signature);
    Start();
    options_.port = server_->port();  // a restart comes back at the same address
  }

  // Takes the server down: its port refuses connections until Start().
  void Stop() { server_.reset(); }
  // Serves again; a new server, so its request counters start from 0.
  void Start() {
    server_ = std::make_unique<ProjectServer::Server>(options_);
    if (!server_->Bind()) throw std::runtime_error("the test server cannot bind 127.0.0.1");
    server_->ServeInBackground();
  }

  ProjectServer::Server& server() { return *server_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(options_.port); }
  const TempFolder& folder() const { return folder_; }
  void AddProject(int pid, const std::string& body) {
    WriteText(folder_ / "projects" / (std::to_string(pid) + ".json"), body);
  }

 private:
  TempFolder folder_;
  ProjectServer::ServerOptions options_;
  std::unique_ptr<ProjectServer::Server> server_;
};

// A loopback port that accepts connections (the kernel does) and never answers.
class SilentPort {
 public:
  SilentPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket_, 8) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentPort() { ::close(socket_); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  int port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// A loopback port nobody listens on: bound once to pick it, then closed.
inline int RefusedPort() {
  SilentPort picked;
  return picked.port();
}

// Runs frames until `done` holds, sleeping a millisecond between frames so the worker can
// finish; gives up after `maxFrames` (a few seconds).
inline bool PumpUntil(Platform::Engine& engine, const std::function<bool()>& done,
                      int maxFrames = 4000) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    engine.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace WebTesting
