#pragma once
// Shows the saved coin count on a text, on the first frame and whenever asked.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

class CashUpdateor : public Platform::Component {
  COMPONENT(CashUpdateor, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::Text> cashText;

  void UpdateText();

 protected:
  void Start() override { UpdateText(); }
};
