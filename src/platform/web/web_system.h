#pragma once
// Runs web transfers off the main thread and delivers their outcomes on it. The engine owns one
// (Engine::System<WebSystem>()); its worker thread stops, abandoning a running transfer, when
// the engine goes.
//
// An answer is delivered at the moment the request was sent plus the latency the services
// script gives ("web" section, "latency", 0 by default), in engine real (unscaled) time, and
// never before it has arrived. On a simulated clock a frame waits for an answer due by its time
// (bounded by the request's timeout), so the answer comes in the same frame on any machine.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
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
  // Some transfer has finished and waits for a frame to be delivered.
  bool HasFinished() const;
  // Waits until every transfer due by `unscaledTime` has finished, or has run past its
  // timeout (it is then delivered whenever it finishes, and a warning says so).
  void AwaitOutsideWork(double unscaledTime) override;
  // Delivers the finished transfers that are due: their requests read as done from here on.
  void OnInput() override;

 private:
  using SteadyTime = std::chrono::steady_clock::time_point;
  struct Job {
    RequestDescription description;          // read by the worker
    std::shared_ptr<WebRequestState> state;  // main thread only
    double due = 0.0;                        // main thread only: engine real time of delivery
    bool waitAbandoned = false;              // main thread only
    // Guarded by mutex_.
    bool started = false;
    bool finished = false;
    SteadyTime waitLimit;  // set when the transfer starts
    WebResponse response;
  };
  void Work(std::stop_token stop);
  // Seconds from sending to delivery, from the services script.
  double Latency() const;

  Engine& engine_;
  mutable std::mutex mutex_;
  std::condition_variable_any changed_;     // a job was sent, started or finished
  std::vector<std::unique_ptr<Job>> jobs_;  // sent and not delivered, in order sent
  std::jthread worker_;                     // last: it stops and joins before the jobs go
};

// Runs one transfer on the calling thread; `stop` aborts it. Used by the worker.
WebResponse PerformTransfer(const RequestDescription& description, std::stop_token stop);

}  // namespace Platform
