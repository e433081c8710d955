#pragma once
// The answers a simulated service has promised for later: each is delivered on the main thread
// once the engine's real time reaches its moment, earliest first, and in the order promised
// when two share a moment.

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace Platform {

class TimedDeliveries {
 public:
  void Add(double due, std::function<void()> deliver) {
    pending_.push_back({due, std::move(deliver)});
  }

  // Deliveries may promise more; those wait for a later call.
  void DeliverDue(double now) {
    std::vector<Pending> due;
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [now](const Pending& p) { return p.due > now; });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (Pending& each : due) each.deliver();
  }

  void Clear() { pending_.clear(); }

 private:
  struct Pending {
    double due = 0.0;
    std::function<void()> deliver;
  };
  std::vector<Pending> pending_;
};

}  // namespace Platform
