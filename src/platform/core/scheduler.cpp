/*
 * Drives routines and delayed calls from one pass per frame. Start runs a routine at once up to
 * its first wait; the awaitables reach SetWait, which records what the task waits for, and Run
 * later gathers the due entries, sorts them and resumes or calls them one by one. Nested routines
 * share the task of the outermost one, whose current handle marks where to resume. Finished and
 * cancelled entries stay in their lists until RemoveFinished erases them at the end of Run, so the
 * pointers and indices Run has gathered stay valid.
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <tuple>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/reflect/read_context.h"

namespace Platform {

// ---- The coroutine plumbing -------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  RoutineTask* task = h.promise().task;
  std::coroutine_handle<> parent = h.promise().parent;
  // A nested routine has ended: control passes straight to the one that awaited it, in the same
  // frame. A stopped task must not go on, so control returns to Resume, which destroys it.
  if (parent && task && !task->stopped) {
    task->current = parent;
    return parent;
  }
  if (task && !parent) task->status->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("A routine stopped on an error: ") + e.what());
  } catch (...) {
    LogError("A routine stopped on an unknown error.");
  }
  // Ends the whole task, including the routines awaiting this one; their code never sees the
  // exception.
  if (task) task->stopped = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  RoutineTask* task = awaiting.promise().task;
  // The inner routine takes over the task, so its own waits are recorded there and the next resume
  // goes to it, not to the outer one.
  handle_.promise().task = task;
  handle_.promise().parent = awaiting;
  if (task) task->current = handle_;
  return handle_;
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
  // The predicate holds its own share of the status, so it does not depend on the handle staying
  // alive.
  auto status = status_;
  detail::SetWait(awaiting, {WaitKind::Until, 0.0, [status] { return !status || status->done; }});
}

void detail::SetWait(Routine::Handle awaiting, RoutineWait wait) {
  RoutineTask* task = awaiting.promise().task;
  if (task) task->scheduler->SetWait(*task, std::move(wait));
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineTask* task = h.promise().task;
  if (!task) return;
  task->scheduler->SetWait(*task, {WaitKind::GameTime, task->scheduler->GameTime() + seconds, {}});
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineTask* task = h.promise().task;
  if (!task) return;
  task->scheduler->SetWait(*task, {WaitKind::RealTime, task->scheduler->RealTime() + seconds, {}});
}

// ---- The scheduler ------------------------------------------------------------------------

Scheduler::~Scheduler() {
  for (auto& task : tasks_) {
    // Start took the handle out of its Routine, so the scheduler has to destroy the frame.
    if (task->root) task->root.destroy();
  }
}

double Scheduler::GameTime() const {
  return engine_.time().time;
}
double Scheduler::RealTime() const {
  return engine_.time().unscaledTime;
}

void Scheduler::SetWait(RoutineTask& task, RoutineWait wait) {
  task.wait = std::move(wait);
  task.sequence = nextSequence_++;
  // A wait set in frame 10 is first due in frame 11, even one of 0 seconds; see IsDue.
  task.waitFrame = engine_.time().frameCount;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  auto task = std::make_unique<RoutineTask>();
  task->scheduler = this;
  task->owner = &owner;
  task->root = routine.Release_();
  task->id = nextId_++;
  // An empty Routine gives a handle that is done from the start.
  if (!task->root) {
    task->status->done = true;
    return RoutineHandle(task->status, task->id);
  }
  task->root.promise().task = task.get();
  task->current = task->root;
  RoutineHandle handle(task->status, task->id);
  RoutineTask& ref = *task;
  // Stored before it first runs, so Stop and StopAll can find it from within its own first step.
  tasks_.push_back(std::move(task));
  Resume(ref);
  return handle;
}

void Scheduler::Resume(RoutineTask& task) {
  task.wait = {};
  task.running = true;
  task.current.resume();
  task.running = false;
  // The stop may have come during the step, when the frame could not be destroyed because it was
  // still executing.
  if (task.stopped || task.root.done()) {
    task.status->done = true;
    task.root.destroy();
    task.root = {};
  }
}

void Scheduler::Stop(const RoutineHandle& handle) {
  for (auto& task : tasks_) {
    if (task->id != handle.id() || !task->root) continue;
    task->stopped = true;
    task->status->done = true;
    if (!task->running) {
      task->root.destroy();
      task->root = {};
    }
  }
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& task : tasks_) {
    if (task->owner != &owner || !task->root) continue;
    task->stopped = true;
    task->status->done = true;
    // A routine that stops itself finishes its current step; it is destroyed when it suspends.
    if (!task->running) {
      task->root.destroy();
      task->root = {};
    }
  }
}

std::size_t Scheduler::RoutineCount() const {
  return static_cast<std::size_t>(std::count_if(
      tasks_.begin(), tasks_.end(), [](const auto& t) { return t->root && !t->stopped; }));
}

void Scheduler::Invoke(Component& owner, std::string operation, double delay, double repeatRate) {
  // A negative delay counts as 0.
  invocations_.push_back({&owner, std::move(operation), GameTime() + std::max(0.0, delay),
                          repeatRate, nextSequence_++});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view operation) {
  for (auto& inv : invocations_) {
    if (inv.owner == &owner && (operation.empty() || inv.operation == operation)) {
      // Marked, not erased, because Run refers to entries by index.
      inv.cancelled = true;
    }
  }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view operation) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
    return !inv.cancelled && inv.owner == &owner &&
           (operation.empty() || inv.operation == operation);
  });
}

void Scheduler::Forget(const Component& owner) {
  StopAll(owner);
  CancelInvoke(owner);
}

bool Scheduler::IsDue(const RoutineTask& task) const {
  if (!task.root || task.stopped || task.running) return false;
  // Every wait lasts at least until the next frame.
  if (task.waitFrame >= engine_.time().frameCount) return false;
  switch (task.wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameTime:
      return GameTime() >= task.wait.until;
    case WaitKind::RealTime:
      return RealTime() >= task.wait.until;
    case WaitKind::Until:
      return task.wait.predicate();
  }
  return false;
}

void Scheduler::CallOperation(Invocation& inv) {
  const TypeInfo& type = inv.owner->GetType();
  const OperationInfo* op = type.FindOperation(inv.operation);
  if (!op) {
    LogError("Trying to Invoke method: " + type.name + "." + inv.operation +
             " couldn't be called.");
    // Stops a repeating call after one error instead of logging it at each interval. Run passes a
    // copy and carries this mark back.
    inv.cancelled = true;
    return;
  }
  ReadContext context;
  op->call(inv.owner, OperationArgument{}, context);
}

void Scheduler::Run() {
  // Entries due now, in (untimed first, due time, scheduling order).
  struct Due {
    // 0 for an untimed entry and 1 for a timed one, so ascending order puts the untimed first.
    int untimed;
    double due;
    std::uint64_t sequence;
    RoutineTask* task;
    std::size_t invocation;
  };
  std::vector<Due> due;
  for (auto& task : tasks_) {
    if (!IsDue(*task)) continue;
    const bool timed =
        task->wait.kind == WaitKind::GameTime || task->wait.kind == WaitKind::RealTime;
    due.push_back({timed ? 1 : 0, timed ? task->wait.until : 0.0, task->sequence, task.get(), 0});
  }
  const double now = GameTime();
  for (std::size_t i = 0; i < invocations_.size(); ++i) {
    const Invocation& inv = invocations_[i];
    if (inv.cancelled || inv.due > now) continue;
    due.push_back({1, inv.due, inv.sequence, nullptr, i});
  }
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return std::tie(a.untimed, a.due, a.sequence) < std::tie(b.untimed, b.due, b.sequence);
  });

  for (const Due& entry : due) {
    if (entry.task) {
      // An entry run earlier in this pass may have stopped this task.
      if (entry.task->root && !entry.task->stopped) Resume(*entry.task);
      continue;
    }
    Invocation& inv = invocations_[entry.invocation];
    if (inv.cancelled) continue;
    if (inv.repeatRate > 0.0) {
      // Counted from the due time, not from now, so lateness does not add up: due at 3.0 with a
      // rate of 0.5 and run at 3.1, it is next due at 3.5. At most one call is made per Run.
      inv.due += inv.repeatRate;
      inv.sequence = nextSequence_++;
    } else {
      inv.cancelled = true;
    }
    // The call may schedule more; copy what it needs first.
    Invocation call = inv;
    CallOperation(call);
    // By index again, since the call may have grown the vector and left inv dangling.
    if (call.cancelled) invocations_[entry.invocation].cancelled = true;
  }
  RemoveFinished();
}

void Scheduler::RemoveFinished() {
  std::erase_if(tasks_, [](const auto& task) { return !task->root && !task->running; });
  std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

}  // namespace Platform
