#pragma once
// The base of the lock puzzles (dial lock, keypad): the result texts, the scene lists run on
// success and failure, and the three operations every lock answers.

#include <string>

#include "platform/core/component.h"
#include "platform/core/event_list.h"

class LockSystemCallBack : public Platform::Component {
  COMPONENT(LockSystemCallBack, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  std::string successMessageText = "ACCESS GRANTED";
  std::string failMessageText = "ACCESS DENIED";
  Platform::EventList<> onAccessGranted;
  Platform::EventList<> onAccessDenied;
  bool isAccessGuarenteed = false;  // set by the dial lock once it is solved

  Platform::EventList<>& OnAccessGranted() { return onAccessGranted; }
  Platform::EventList<>& OnAccessDenied() { return onAccessDenied; }

  virtual void AccessDenied() = 0;
  virtual void AccessGranted() = 0;
  // One key press; `inputValue` is the key's value ("7", "Enter").
  virtual void AddInput(std::string inputValue) = 0;
};
