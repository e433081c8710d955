#pragma once
// Runs routines and delayed calls after the update step. Entries that become due in the same
// frame run in the order of their due time, then in the order they were scheduled.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/routine.h"

namespace Platform {

class Component;
class Engine;

struct RoutineTask {
  Scheduler* scheduler = nullptr;
  Component* owner = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> current;  // the innermost routine, resumed when the wait ends
  RoutineWait wait;
  std::uint64_t sequence = 0;  // when the current wait was set
  std::int64_t waitFrame = 0;
  std::uint64_t id = 0;
  std::shared_ptr<RoutineStatus> status = std::make_shared<RoutineStatus>();
  bool running = false;
  bool stopped = false;
};

class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component& owner);
  std::size_t RoutineCount() const;

  void Invoke(Component& owner, std::string operation, double delay, double repeatRate);
  void CancelInvoke(const Component& owner, std::string_view operation = {});
  bool IsInvoking(const Component& owner, std::string_view operation) const;
  // Forgets everything of a destroyed component.
  void Forget(const Component& owner);

  // The frame's routine phase.
  void Run();

  // Used by the awaitables.
  void SetWait(RoutineTask& task, RoutineWait wait);
  double GameTime() const;
  double RealTime() const;

 private:
  struct Invocation {
    Component* owner;
    std::string operation;
    double due;
    double repeatRate;
    std::uint64_t sequence;
    bool cancelled = false;
  };
  bool IsDue(const RoutineTask& task) const;
  void Resume(RoutineTask& task);
  void RemoveFinished();
  void CallOperation(Invocation& invocation);

  Engine& engine_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::vector<Invocation> invocations_;
  std::uint64_t nextSequence_ = 1;
  std::uint64_t nextId_ = 1;
  std::int64_t frame_ = 0;
};

}  // namespace Platform
