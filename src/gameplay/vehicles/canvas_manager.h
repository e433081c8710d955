#pragma once
// Which on-screen controls are shown: the on-foot controls or the driving controls, never both.
//
// Scene singleton through Singleton<CanvasManager>: the first one found.

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "shared/singleton.h"

class CanvasManager : public Singleton<CanvasManager> {
  COMPONENT(CanvasManager, Singleton<CanvasManager>)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::GameObject> FirstPersonControl;  // the on-foot controls
  Platform::Ref<Platform::GameObject> RCCCanvas;           // the driving controls

  void ActiveRccCanvas();
  void ActiveFPCSCanvas();

 protected:
  // A level starts on foot.
  void Start() override { ActiveFPCSCanvas(); }
};
