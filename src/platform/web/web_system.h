#pragma once
// Runs web transfers off the main thread and delivers their outcomes on it. The engine owns one
// (Engine::System<WebSystem>()); its worker thread stops, abandoning a running transfer, when
// the engine goes.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/web/web_request.h"

namespace Platform {

class WebSystem : public EngineSystem {
 public:
  explicit WebSystem(Engine& engine);
  ~WebSystem() override;
  WebSystem(const WebSystem&) = delete;
  WebSystem& operator=(const WebSystem&) = delete;

  void Submit(RequestDescription description, std::shared_ptr<WebRequestState> state);
  // Requests sent and not yet delivered.
  std::size_t PendingCount() const;
  // Some transfer has finished and waits for the next frame to be delivered.
  bool HasFinished() const;
  // Headless runs: each delivery first waits for every transfer sent before it, so an outcome
  // arrives in the frame after its request on any machine, as if the transfer took no time.
  // Off by default: a test may watch a transfer that is still running.
  void SetWaitForTransfers(bool wait) { waitForTransfers_ = wait; }
  // Delivers finished transfers: their requests read as done from here on.
  void OnInput() override;

 private:
  struct Job {
    RequestDescription description;
    std::shared_ptr<WebRequestState> state;  // touched on the main thread only
    WebResponse response;                    // written by the worker
  };
  void Work(std::stop_token stop);

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::unique_ptr<Job>> queued_;
  std::vector<std::unique_ptr<Job>> finished_;
  std::condition_variable_any finishedWake_;
  std::size_t pending_ = 0;  // main thread only
  bool waitForTransfers_ = false;
  std::jthread worker_;  // last: it stops and joins before the queues go
};

// Runs one transfer on the calling thread; `stop` aborts it. Used by the worker.
WebResponse PerformTransfer(const RequestDescription& description, std::stop_token stop);

}  // namespace Platform
