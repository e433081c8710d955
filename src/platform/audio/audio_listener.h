#pragma once
// The ears of the scene. Its static pause holds every source where it is and silences the
// output until it is lifted (a paused game).

#include "platform/core/component.h"

namespace Platform {

class AudioListener : public Component {
  COMPONENT(AudioListener, Component)

 public:
  static bool pause() { return paused_; }
  static void SetPause(bool value) { paused_ = value; }

 private:
  static inline bool paused_ = false;
};

}  // namespace Platform
