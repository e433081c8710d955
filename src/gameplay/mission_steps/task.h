#pragma once
// A mission step: runs its start list on the first frame, times its cutscene and then runs
// the after-cutscene list, and offers small timed operations for scene wiring. An object whose
// name is a number of seconds ("2.5") can be shown or hidden that long after the call.
//
// `TaskInstance` is the last one created.

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

class Task : public Platform::Component {
  COMPONENT(Task, Platform::Component)

 public:
  static constexpr double kBriefCaseDelay = 1.5;  // seconds
  static constexpr double kAudioStopDelay = 0.5;  // seconds
  static constexpr double kDialPanelDelay = 1.0;  // seconds

  static inline Platform::Ref<Task> TaskInstance;

  // ---- Fields, in the order of the scene data ----
  Platform::EventList<> eventToInvokeOnStart;
  Platform::EventList<> eventToInvokeAfterCutscene;
  bool isCutscene = false;
  Platform::Ref<Platform::GameObject> cutSceneParent;
  Platform::Ref<Platform::GameObject> SkipCutSceneButton;
  Platform::Ref<Platform::Animator> Animator;
  Platform::Ref<Platform::AudioSource> AudioSource;

  void StartCutscene(float t);
  // Hides the skip button only: the cutscene's time still runs out as planned.
  void SkipCutScene();
  void OkButtonPress();
  void ActiveBriefCaseAfterTime(Platform::Ref<Platform::GameObject> obj);
  void PressOkForCutSceneStart(float time);
  void ActiveSomethingAfterRequiredTime(Platform::Ref<Platform::GameObject> obj);
  void DeactiveSomethingAfterReqTime(Platform::Ref<Platform::GameObject> obj);
  void SetAnimatorBoolTrueForObj(Platform::Ref<Platform::Animator> anim);
  // Starts `OpenDialPanel(obj, true)`: the object appears after the lock delay.
  void OpenDialPanelAfterDelay(Platform::Ref<Platform::GameObject> obj);

  Platform::Routine CutSceneWait(float waitToDeactive);
  Platform::Routine WaitToOpenBriefCase(Platform::Ref<Platform::GameObject> obj);
  Platform::Routine OpenDialPanel(Platform::Ref<Platform::GameObject> obj, bool active);
  Platform::Routine AudioStop();

 protected:
  void Awake() override { TaskInstance = this; }
  void Start() override { eventToInvokeOnStart.Invoke(); }

 private:
  Platform::Routine SetActiveAfterNamedTime(Platform::Ref<Platform::GameObject> obj, double wait,
                                            bool active);
  void ScheduleByName(Platform::Ref<Platform::GameObject> obj, bool active);
};
