#include "platform/web/web_system.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/log/log.h"
#include "platform/services/script_section.h"
#include "platform/services/service_profile.h"

namespace Platform {

namespace {

constexpr const char* kService = "web";
// Engine times closer than this are the same moment (sums of frame steps).
constexpr double kSameMoment = 1e-9;
// The wait of a request sent without a timeout.
constexpr double kUntimedWaitSeconds = 30.0;
// Time a frame waits beyond a transfer's own timeout, for curl to notice it and return.
constexpr double kTimeoutGraceSeconds = 1.0;

// curl's global set-up is not thread-safe: done once, before any worker runs.
void InitCurlOnce() {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!ok) throw std::runtime_error("libcurl could not be initialised");
}

std::chrono::steady_clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(seconds));
}

}  // namespace

WebSystem::WebSystem(Engine& engine) : engine_(engine) {
  InitCurlOnce();
  worker_ = std::jthread([this](std::stop_token stop) { Work(stop); });
}

WebSystem::~WebSystem() {
  worker_.request_stop();
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

double WebSystem::Latency() const {
  const ServiceProfile* profile = engine_.FindSystem<ServiceProfile>();
  if (!profile) return 0.0;
  return ScriptSection(kService, profile->Section(kService)).Seconds("latency", 0.0);
}

void WebSystem::Submit(RequestDescription description, std::shared_ptr<WebRequestState> state) {
  auto job = std::make_unique<Job>();
  job->description = std::move(description);
  job->state = std::move(state);
  job->due = engine_.time().unscaledTime + Latency();
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  changed_.notify_all();
}

std::size_t WebSystem::PendingCount() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

bool WebSystem::HasFinished() const {
  std::lock_guard lock(mutex_);
  return std::any_of(jobs_.begin(), jobs_.end(), [](const auto& job) { return job->finished; });
}

void WebSystem::AwaitOutsideWork(double unscaledTime) {
  std::vector<std::string> abandoned;
  {
    std::unique_lock lock(mutex_);
    for (;;) {
      const SteadyTime now = std::chrono::steady_clock::now();
      // The worker runs one transfer at a time; the others queue behind it.
      const auto runningAt = std::find_if(jobs_.begin(), jobs_.end(), [](const auto& job) {
        return job->started && !job->finished;
      });
      const Job* running = runningAt != jobs_.end() ? runningAt->get() : nullptr;
      bool waiting = false;
      for (const auto& job : jobs_) {
        if (job->finished || job->waitAbandoned || job->due > unscaledTime + kSameMoment) continue;
        // A queued transfer waits no longer than the one ahead of it.
        if (running && now >= running->waitLimit) {
          job->waitAbandoned = true;
          abandoned.push_back(job->description.url);
          continue;
        }
        waiting = true;
      }
      if (!waiting) break;
      if (running) {
        const SteadyTime limit = running->waitLimit;
        changed_.wait_until(lock, limit);
      } else {
        changed_.wait(lock);  // the worker is picking the next transfer up
      }
    }
  }
  for (const std::string& url : abandoned) {
    LogWarning("The web request to " + url +
               " has not answered within its timeout; time goes on without waiting for it.");
  }
}

void WebSystem::OnInput() {
  const double now = engine_.time().unscaledTime;
  std::vector<std::unique_ptr<Job>> due;
  {
    std::lock_guard lock(mutex_);
    auto split = std::stable_partition(jobs_.begin(), jobs_.end(), [now](const auto& job) {
      return !job->finished || job->due > now + kSameMoment;
    });
    std::move(split, jobs_.end(), std::back_inserter(due));
    jobs_.erase(split, jobs_.end());
  }
  // All of them before any game code runs: their order within the frame is not seen.
  for (auto& job : due) {
    job->state->response = std::move(job->response);
    job->state->done = true;
  }
}

void WebSystem::Work(std::stop_token stop) {
  while (!stop.stop_requested()) {
    Job* job = nullptr;
    {
      std::unique_lock lock(mutex_);
      const auto next = [this] {
        return std::find_if(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j->started; });
      };
      if (!changed_.wait(lock, stop, [&] { return next() != jobs_.end(); })) return;
      job = next()->get();
      job->started = true;
      const double timeout = job->description.timeoutSeconds > 0.0 ? job->description.timeoutSeconds
                                                                   : kUntimedWaitSeconds;
      job->waitLimit = std::chrono::steady_clock::now() + Seconds(timeout + kTimeoutGraceSeconds);
    }
    changed_.notify_all();
    // Only the description is read here; the response is written under the lock. The job
    // stays in the list until it has finished, so the pointer holds.
    WebResponse response = PerformTransfer(job->description, stop);
    {
      std::lock_guard lock(mutex_);
      job->response = std::move(response);
      job->finished = true;
    }
    changed_.notify_all();
  }
}

}  // namespace Platform
