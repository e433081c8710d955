/*
 * Turns a held press into progress. OnMouseDown and OnMouseUp only set flags and the text, while
 * Update adds valToAdd once per frame and finishes the hack. The step is not scaled by time, so
 * 120 frames take two seconds at 60 fps but four at 30.
 */
#include "gameplay/detectors/laptop_hacking.h"

#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"

void LaptopHacking::Reflect(Platform::TypeBuilder<LaptopHacking>& type) {
  type.Field("val", &LaptopHacking::val, "0 at start; hacked at 12")
      .Field("valToAdd", &LaptopHacking::valToAdd, "per frame held; 0.1")
      .Field("hackingProgressText", &LaptopHacking::hackingProgressText)
      .Field("mouseDown", &LaptopHacking::mouseDown)
      .Field("missionDone", &LaptopHacking::missionDone)
      .Field("eventToInvokeAfterHack", &LaptopHacking::eventToInvokeAfterHack)
      .Field("missionStarted", &LaptopHacking::missionStarted)
      .Operation("OnMouseDown", &LaptopHacking::OnMouseDown)
      .Operation("OnMouseUp", &LaptopHacking::OnMouseUp);
}

void LaptopHacking::OnMouseDown() {
  if (!missionDone) {
    missionStarted = true;
    if (hackingProgressText) hackingProgressText->text.clear();
  }
  mouseDown = true;
}

void LaptopHacking::OnMouseUp() {
  mouseDown = false;
  // The hint needs some progress first: a press released before any Update leaves the text empty.
  if (val > 0.0f && !missionDone && hackingProgressText &&
      hackingProgressText->gameObject().activeInHierarchy()) {
    hackingProgressText->text = "Please Press And Hold The Green Button To Hack The Laptop.";
  }
}

void LaptopHacking::Update() {
  if (missionDone) return;
  if (mouseDown && missionStarted) val += valToAdd;
  // Only val is tested, not the button, so a scene that starts val at 12 or more finishes without
  // a press.
  if (val < kHackedAt) return;
  // The list runs while missionDone is still false; setting the flag at the end keeps later frames
  // from running it again.
  eventToInvokeAfterHack.Invoke();
  if (hackingProgressText) {
    hackingProgressText->text = "Laptop Hacked";
    hackingProgressText->gameObject().SetActive(true);
  }
  missionDone = true;
}
