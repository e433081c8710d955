#pragma once
// Multicast callback lists. Adding or removing listeners while the event is being raised is
// safe: a listener removed during dispatch is not called afterwards, one added during dispatch
// is called from the next raise on.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

using ListenerId = std::uint64_t;

// Removes its listener when it goes: a scene object keeps these as members so that its
// listeners on process-wide events end with it.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
  Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      remove_ = std::exchange(other.remove_, {});
    }
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (remove_) std::exchange(remove_, {})();
  }
  bool active() const { return static_cast<bool>(remove_); }

 private:
  std::function<void()> remove_;
};

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  ListenerId Add(Callback callback) {
    const ListenerId id = state_->nextId++;
    state_->listeners.push_back({id, std::move(callback), false});
    return id;
  }
  void Remove(ListenerId id) {
    for (auto& l : state_->listeners) {
      if (l.id == id) l.removed = true;
    }
    Compact();
  }
  // Adds a listener that is removed when the returned subscription goes.
  [[nodiscard]] Subscription Subscribe(Callback callback) {
    const ListenerId id = Add(std::move(callback));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) {
        for (auto& l : state->listeners) {
          if (l.id == id) l.removed = true;
        }
        if (state->depth == 0)
          std::erase_if(state->listeners, [](const auto& x) { return x.removed; });
      }
    });
  }
  void Clear() {
    for (auto& l : state_->listeners) l.removed = true;
    Compact();
  }
  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& l : state_->listeners) n += l.removed ? 0 : 1;
    return n;
  }
  bool HasListeners() const { return Count() > 0; }

  void Invoke(Args... args) {
    std::shared_ptr<State> keep = state_;  // a listener may destroy the event's owner
    ++keep->depth;
    const std::size_t count = keep->listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (keep->listeners[i].removed) continue;
      Callback callback = keep->listeners[i].callback;  // the list may grow while it runs
      callback(args...);
    }
    --keep->depth;
    if (keep->depth == 0) std::erase_if(keep->listeners, [](const auto& x) { return x.removed; });
  }

 private:
  struct Listener {
    ListenerId id;
    Callback callback;
    bool removed;
  };
  struct State {
    std::vector<Listener> listeners;
    ListenerId nextId = 1;
    int depth = 0;
  };
  void Compact() {
    if (state_->depth == 0)
      std::erase_if(state_->listeners, [](const auto& x) { return x.removed; });
  }
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Platform
