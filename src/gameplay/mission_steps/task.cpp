/*
 * Gives scene events a set of operations that change objects, sound and animation, at once or
 * after a wait. The delayed ones each start a coroutine and keep no handle, so nothing here
 * cancels a wait and repeated calls overlap. The two operations that take their delay from an
 * object's name share ScheduleByName, which parses it with SecondsInName. Awake publishes the
 * component in TaskInstance, which DeactivateObjectivePanel reads in its Start.
 */
#include "gameplay/mission_steps/task.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

namespace {

std::optional<double> SecondsInName(const std::string& name) {
  double seconds = 0.0;
  const char* end = name.data() + name.size();
  // The whole name has to be the number: from_chars stops at the first character it cannot use, so
  // "2.5" gives 2.5, while "2.5s" leaves at short of end and is refused, as are an empty name and
  // "-1".
  const auto [at, error] = std::from_chars(name.data(), end, seconds);
  if (name.empty() || error != std::errc() || at != end || seconds < 0.0) return std::nullopt;
  return seconds;
}

}  // namespace

void Task::Reflect(Platform::TypeBuilder<Task>& type) {
  type.Field("eventToInvokeOnStart", &Task::eventToInvokeOnStart, "runs on the first frame")
      .Field("eventToInvokeAfterCutscene", &Task::eventToInvokeAfterCutscene)
      .Field("isCutscene", &Task::isCutscene, "the mission opens with a cutscene")
      .Field("cutSceneParent", &Task::cutSceneParent)
      .Field("SkipCutSceneButton", &Task::SkipCutSceneButton)
      .Field("Animator", &Task::Animator)
      .Field("AudioSource", &Task::AudioSource)
      .Operation("StartCutscene", &Task::StartCutscene)
      .Operation("SkipCutScene", &Task::SkipCutScene)
      .Operation("OkButtonPress", &Task::OkButtonPress)
      .Operation("ActiveBriefCaseAfterTime", &Task::ActiveBriefCaseAfterTime)
      .Operation("PressOkForCutSceneStart", &Task::PressOkForCutSceneStart)
      .Operation("ActiveSomethingAfterRequiredTime", &Task::ActiveSomethingAfterRequiredTime)
      .Operation("DeactiveSomethingAfterReqTime", &Task::DeactiveSomethingAfterReqTime)
      .Operation("SetAnimatorBoolTrueForObj", &Task::SetAnimatorBoolTrueForObj)
      .Operation("OpenDialPanelAfterDelay", &Task::OpenDialPanelAfterDelay);
}

void Task::StartCutscene(float t) {
  StartCoroutine(CutSceneWait(t));
}

Platform::Routine Task::CutSceneWait(float waitToDeactive) {
  // The parent is shown but not hidden again here; when the time is up only the event list runs. A
  // second StartCutscene during the wait makes the list run twice.
  if (cutSceneParent) cutSceneParent->SetActive(true);
  co_await Platform::WaitForSeconds{waitToDeactive};
  eventToInvokeAfterCutscene.Invoke();
}

void Task::SkipCutScene() {
  if (SkipCutSceneButton) SkipCutSceneButton->SetActive(false);
}

void Task::OkButtonPress() {
  if (!Animator) {
    Platform::LogWarning("Task on '" + gameObject().name + "': no Animator to play.");
    return;
  }
  Animator->SetTrigger("PlayAnimation");
}

void Task::ActiveBriefCaseAfterTime(Platform::Ref<Platform::GameObject> obj) {
  StartCoroutine(WaitToOpenBriefCase(obj));
}

Platform::Routine Task::WaitToOpenBriefCase(Platform::Ref<Platform::GameObject> obj) {
  co_await Platform::WaitForSeconds{kBriefCaseDelay};
  // Tested after the wait, since the object may be gone by then; a null reference simply has no
  // effect.
  if (obj) obj->SetActive(true);
}

void Task::PressOkForCutSceneStart(float /*time*/) {
  // Acts at once: the argument is ignored and no cutscene is started.
  if (AudioSource) AudioSource->Stop();
}

Platform::Routine Task::AudioStop() {
  co_await Platform::WaitForSeconds{kAudioStopDelay};
  if (AudioSource) AudioSource->Stop();
}

void Task::OpenDialPanelAfterDelay(Platform::Ref<Platform::GameObject> obj) {
  StartCoroutine(OpenDialPanel(obj, true));
}

Platform::Routine Task::OpenDialPanel(Platform::Ref<Platform::GameObject> obj, bool active) {
  co_await Platform::WaitForSeconds{kDialPanelDelay};
  if (obj) obj->SetActive(active);
}

void Task::ActiveSomethingAfterRequiredTime(Platform::Ref<Platform::GameObject> obj) {
  ScheduleByName(obj, true);
}

void Task::DeactiveSomethingAfterReqTime(Platform::Ref<Platform::GameObject> obj) {
  ScheduleByName(obj, false);
}

void Task::ScheduleByName(Platform::Ref<Platform::GameObject> obj, bool active) {
  if (!obj) return;
  // The name is read now, so renaming the object during the wait does not change its delay. A name
  // of "0" is valid and asks for a wait of 0 seconds.
  const std::optional<double> seconds = SecondsInName(obj->name);
  if (!seconds) {
    Platform::LogWarning("Task on '" + gameObject().name + "': '" + obj->name +
                         "' is not a number of seconds; nothing scheduled.");
    return;
  }
  StartCoroutine(SetActiveAfterNamedTime(obj, *seconds, active));
}

Platform::Routine Task::SetActiveAfterNamedTime(Platform::Ref<Platform::GameObject> obj,
                                                double wait, bool active) {
  co_await Platform::WaitForSeconds{wait};
  if (obj) obj->SetActive(active);
}

void Task::SetAnimatorBoolTrueForObj(Platform::Ref<Platform::Animator> anim) {
  if (anim) anim->SetBool("genericAnim", true);
}
