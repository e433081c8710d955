#pragma once
// Where the sandbox's scene event lists report: a finished task and the end of the day go to
// the game state object, which guards a repeated day's end and moves the controller on.

#include "platform/core/component.h"

class SandboxProgress : public Platform::Component {
  COMPONENT(SandboxProgress, Platform::Component)

 public:
  void TaskComplete();
  void DayComplete();
};
