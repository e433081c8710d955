/*
 * Moves each request through queued_, a single worker thread and finished_ back to the main
 * thread. Submit queues a job, Work takes jobs in order and runs them one at a time, and OnInput
 * delivers the results. mutex_ guards the two queues; pending_ rises in Submit and falls in
 * OnInput, both on the main thread, so it needs no lock.
 */
#include "platform/web/web_system.h"

#include <curl/curl.h>

#include <stdexcept>

namespace Platform {

namespace {

// curl's global set-up is not thread-safe: done once, before any worker runs.
void InitCurlOnce() {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!ok) throw std::runtime_error("libcurl could not be initialised");
}

}  // namespace

WebSystem::WebSystem(Engine& /*engine*/) {
  InitCurlOnce();
  worker_ = std::jthread([this](std::stop_token stop) { Work(stop); });
}

WebSystem::~WebSystem() {
  worker_.request_stop();
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void WebSystem::Submit(RequestDescription description, std::shared_ptr<WebRequestState> state) {
  auto job = std::make_unique<Job>();
  job->description = std::move(description);
  job->state = std::move(state);
  ++pending_;
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(job));
  }
  wake_.notify_one();
}

std::size_t WebSystem::PendingCount() const {
  return pending_;
}

bool WebSystem::HasFinished() const {
  std::lock_guard lock(mutex_);
  return !finished_.empty();
}

void WebSystem::OnInput() {
  std::vector<std::unique_ptr<Job>> finished;
  {
    std::unique_lock lock(mutex_);
    // pending_ counts queued, running and finished jobs, so when finished_ is as long, nothing is
    // left to run; with no jobs, 0 == 0 ends the wait at once.
    if (waitForTransfers_)
      finishedWake_.wait(lock, [this] { return finished_.size() == pending_; });
    // Swapped out so that delivery runs without the lock and the worker can go on.
    finished.swap(finished_);
  }
  for (auto& job : finished) {
    job->state->response = std::move(job->response);
    job->state->done = true;
    --pending_;
  }
}

void WebSystem::Work(std::stop_token stop) {
  while (!stop.stop_requested()) {
    std::unique_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      // False means that a stop was requested while the queue was empty.
      if (!wake_.wait(lock, stop, [this] { return !queued_.empty(); })) return;
      job = std::move(queued_.front());
      queued_.pop_front();
    }
    // Only the description and the response are touched here; the state stays on the main thread.
    job->response = PerformTransfer(job->description, stop);
    {
      std::lock_guard lock(mutex_);
      finished_.push_back(std::move(job));
    }
    finishedWake_.notify_all();
  }
}

}  // namespace Platform
