#pragma once
// Runs every tween once per frame, after routines and delayed calls (Engine::System<TweenSystem>
// holds the engine's instance). Tweens run in the order they were started; one started during
// a frame starts counting time on the next frame's step. Completion callbacks run here, on the
// main thread; they may start or kill tweens (new ones first move on the next frame).

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/engine.h"

namespace Platform {

namespace detail {
class TweenCore;
}

class TweenSystem final : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine) : engine_(engine) {}

  // Used by Tweens:: to start a tween.
  void Add(std::shared_ptr<detail::TweenCore> tween);
  // Tweens still running (sequences count once, with their steps inside).
  std::size_t ActiveCount() const;
  void KillAll(bool complete = false);

  void OnAfterRoutines() override;

 private:
  Engine& engine_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace Platform
