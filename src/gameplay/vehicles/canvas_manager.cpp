/*
 * Shows one set of on-screen controls and hides the other by switching two objects in opposite
 * directions, so each call gives the same result whatever was shown before.
 */
#include "gameplay/vehicles/canvas_manager.h"

#include "platform/reflect/type_builder.h"

void CanvasManager::Reflect(Platform::TypeBuilder<CanvasManager>& type) {
  type.Field("FirstPersonControl", &CanvasManager::FirstPersonControl)
      .Field("RCCCanvas", &CanvasManager::RCCCanvas)
      .Operation("ActiveRccCanvas", &CanvasManager::ActiveRccCanvas)
      .Operation("ActiveFPCSCanvas", &CanvasManager::ActiveFPCSCanvas);
}

void CanvasManager::ActiveRccCanvas() {
  // The two references are checked separately, so one left unset does not stop the other from
  // switching.
  if (RCCCanvas) RCCCanvas->SetActive(true);
  if (FirstPersonControl) FirstPersonControl->SetActive(false);
}

void CanvasManager::ActiveFPCSCanvas() {
  if (RCCCanvas) RCCCanvas->SetActive(false);
  if (FirstPersonControl) FirstPersonControl->SetActive(true);
}
