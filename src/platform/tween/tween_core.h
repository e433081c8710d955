#pragma once
// One running animation as the tween system and sequences drive it. Game code never touches
// this: it holds a TweenHandle.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace Platform::detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  double delay = 0.0;     // seconds before the tween starts moving
  bool realTime = false;  // counts unscaled time
  Ease ease = Ease::OutQuad;
  std::function<void()> onComplete;
  std::vector<Ref<Object>> guards;  // when any of these is destroyed the tween stops silently
  bool nested = false;              // driven by a sequence, not by the tween system
  std::int64_t madeOnFrame = 0;     // the system starts counting its time on the next frame

  // Seconds from start to end, without the delay.
  virtual double Duration() const = 0;
  double Span() const { return delay + Duration(); }
  // Neither completed, killed, nor bereft of a target.
  bool IsActive() const;

  // Moves to `t` seconds after the start (delay included): the start values are read when the
  // delay is over, and the tween completes (once) on reaching its end.
  void GoTo(double t);
  void Advance(double seconds) { GoTo(time_ + seconds); }
  // Stops; with `complete`, first jumps to the end and completes. Safe from inside the
  // tween's own callbacks.
  void Kill(bool complete);

 protected:
  // Reads the start values.
  virtual void Begin() {}
  // Shows the state `local` seconds in, 0 <= local <= Duration().
  virtual void Update(double local) = 0;
  bool stopped() const { return done_; }

 private:
  bool GuardsAlive() const;
  void Finish();

  double time_ = 0.0;
  bool begun_ = false;
  bool done_ = false;
  bool busy_ = false;  // inside Update: a Kill(true) now waits for it
  bool finishRequested_ = false;
};

}  // namespace Platform::detail
