/*
 * Toggles a drawer between open and closed, with a sound on each use and two one-time event lists.
 * PlayDrawerAnim flips drawerOpened, then calls PlayDrawerSound and EventInvoke. EventInvoke
 * tracks the first two uses through val and isWeaponPicked and schedules the lists by operation
 * name, so those strings must match the names registered in Reflect.
 */
#include "gameplay/doors/drawer_animated_controller.h"

#include "gameplay/mission/gm_helper.h"
#include "gameplay/mission/sound_manager_helper.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

namespace {
Platform::Ref<DrawerAnimatedController> cachedInstance;
}

void DrawerAnimatedController::Reflect(Platform::TypeBuilder<DrawerAnimatedController>& type) {
  using C = DrawerAnimatedController;
  type.Field("anim", &C::anim, "taken from its own object on the first frame")
      .Field("isWeaponPicked", &C::isWeaponPicked)
      .Field("eventAfterDrawerOpen", &C::eventAfterDrawerOpen, "0.25 s after the first opening")
      .Field("eventAfterDrawerClose", &C::eventAfterDrawerClose, "1 s after the first closing")
      .Field("soundToPlayName", &C::soundToPlayName, "effect name of the level's sound manager")
      .Field("containsMiniMap", &C::containsMiniMap)
      .Field("miniMapItem", &C::miniMapItem, "removed on the first opening")
      .Field("drawerOpened", &C::drawerOpened)
      .Field("val", &C::val)
      .Operation("PlayDrawerAnim", &C::PlayDrawerAnim)
      .Operation("PlayDrawerSound", &C::PlayDrawerSound)
      .Operation("EventInvoke", &C::EventInvoke)
      .Operation("invokeOnOpen", &C::invokeOnOpen)
      .Operation("invokeOnClose", &C::invokeOnClose);
}

DrawerAnimatedController* DrawerAnimatedController::Instance() {
  if (!cachedInstance && Platform::Engine::HasCurrent()) {
    cachedInstance = Platform::Engine::Current().FindObjectOfType<DrawerAnimatedController>();
  }
  return cachedInstance.Get();
}

void DrawerAnimatedController::Start() {
  // Replaces any animator set in the scene data, even when none is found.
  anim = gameObject().GetComponent<Platform::Animator>();
  if (!anim) {
    Platform::LogWarning("DrawerAnimatedController on '" + gameObject().name +
                         "': no Animator; the drawer will not move.");
  }
}

void DrawerAnimatedController::OnDestroy() {
  if (cachedInstance == this) cachedInstance.Reset();
}

// The animator gets the new value, so it is set from the negated flag before the flag flips.
// Without an animator the state, sound and events still proceed.
void DrawerAnimatedController::PlayDrawerAnim() {
  if (anim) anim->SetBool(kOpenParameter, !drawerOpened);
  drawerOpened = !drawerOpened;
  PlayDrawerSound();
  EventInvoke();
}

void DrawerAnimatedController::PlayDrawerSound() {
  SoundManagerHelper* sounds = GmHelper::Ins ? GmHelper::Ins->soundManagerHelper.Get() : nullptr;
  if (!sounds) {
    Platform::LogWarning("DrawerAnimatedController on '" + gameObject().name +
                         "': the level has no sound manager; '" + soundToPlayName +
                         "' not played.");
    return;
  }
  sounds->PlaySFX(soundToPlayName);
}

// Counts uses rather than reading drawerOpened. Starting from val 0, the first call schedules the
// open list and sets val to 1; the second schedules the close list and sets isWeaponPicked; from
// the third on it returns at once.
void DrawerAnimatedController::EventInvoke() {
  if (isWeaponPicked) return;
  if (val == 0) {
    Invoke("invokeOnOpen", kOpenEventDelay);
    val = 1;
    if (containsMiniMap && miniMapItem) gameObject().engine().Destroy(*miniMapItem);
  } else {
    Invoke("invokeOnClose", kCloseEventDelay);
    isWeaponPicked = true;
  }
}

// The flag is set before the list runs, so a listener that calls this again does not start it
// twice. invokeOnClose works the same way.
void DrawerAnimatedController::invokeOnOpen() {
  if (openListRan_) return;
  openListRan_ = true;
  eventAfterDrawerOpen.Invoke();
}

void DrawerAnimatedController::invokeOnClose() {
  if (closeListRan_) return;
  closeListRan_ = true;
  eventAfterDrawerClose.Invoke();
}
