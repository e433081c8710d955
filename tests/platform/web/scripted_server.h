#pragma once
// A stand-in project server on 127.0.0.1 with a free port: every GET /brisk/project gets the
// same scripted status and body. While the gate is closed, replies wait for it to open.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace WebTesting {

class ScriptedServer {
 public:
  ScriptedServer(int status, std::string body) : status_(status), body_(std::move(body)) {
    http_.Get("/brisk/project", [this](const httplib::Request&, httplib::Response& response) {
      ++requests_;
      {
        std::unique_lock lock(mutex_);
        // Bounded, so a test that forgets to open the gate still ends.
        gateOpened_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; });
      }
      response.status = status_;
      response.set_content(body_, "application/json");
    });
    port_ = http_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the stand-in server cannot bind 127.0.0.1");
    serving_ = true;
    thread_ = std::thread([this] {
      http_.listen_after_bind();
      serving_ = false;
    });
  }
  ~ScriptedServer() {
    Open();
    // httplib ignores a stop that comes before its accept loop runs: stop until it is done.
    while (serving_) {
      http_.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread_.join();
  }
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string projectUrl() const {
    return baseUrl() + "/brisk/project?pid=37&platform=Google&version=1.0.2";
  }
  int requestCount() const { return requests_; }

  void Close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    gateOpened_.notify_all();
  }

 private:
  int status_;
  std::string body_;
  httplib::Server http_;
  int port_ = 0;
  std::atomic<int> requests_ = 0;
  std::atomic<bool> serving_ = false;
  std::mutex mutex_;
  std::condition_variable gateOpened_;
  bool open_ = true;
  std::thread thread_;
};

}  // namespace WebTesting
