/*
 * Offers small scene operations, published by name in Reflect, that act on objects set in the
 * scene data or passed as arguments. Awake claims the shared `Ins`, Start then pushes the values
 * of the two optional sliders into the sound controller, and OnDestroy gives `Ins` up again. The
 * operations need no set order between them, but the temporary-object pair shares `objectSpawned`,
 * and the screen flash and code panel pop go on after their call has returned. A missing scene
 * object ends an operation early, either quietly or with a logged warning.
 */
#include "gameplay/mission/gm_helper.h"

#include <utility>

#include "framework/audio/brisk_sfx_controller.h"
#include "framework/game_controller/game_manager.h"
#include "gameplay/doors/door_controller.h"
#include "gameplay/interaction/interactable.h"
#include "gameplay/interaction/interactable_object.h"
#include "gameplay/locks/lock_dial_sequence.h"
#include "gameplay/mission/sound_manager_helper.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/layer_names.h"
#include "platform/log/log.h"
#include "platform/reflect/read_context.h"
#include "platform/reflect/type_builder.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using MirelGames::Briskwork::Controllers::Brisk_SFXController;
using MirelGames::Briskwork::Controllers::GameManager;

namespace {
constexpr float kFadeDarkAlpha = 0.87f;
constexpr float kFadeInSeconds = 0.08f;
// Counted from the start of the fade-in, not from its end, so the panel stays at full darkness for
// about 1.0 - 0.08 = 0.92 seconds.
constexpr double kFadeHoldSeconds = 1.0;
constexpr float kFadeOutSeconds = 0.12f;
constexpr float kCodePanelPopSeconds = 0.5f;
constexpr glm::vec4 kCodeColour{0.0f, 1.0f, 0.0f, 1.0f};

// Shown is judged through the whole parent chain, so an object under a hidden parent counts as
// hidden and gets its own flag set to true.
void Toggle(Platform::GameObject* obj) {
  if (obj) obj->SetActive(!obj->activeInHierarchy());
}

// Hands a null from GetChild on to the caller, so nested lookups can test each level before going
// deeper.
Platform::GameObject* Child(const Platform::GameObject& parent, int index) {
  Platform::Transform* child = parent.transform().GetChild(index);
  return child ? &child->gameObject() : nullptr;
}
}  // namespace

void GmHelper::Reflect(Platform::TypeBuilder<GmHelper>& type) {
  type.Field("fadePanel", &GmHelper::fadePanel)
      .Field("musicSlider", &GmHelper::musicSlider)
      .Field("sfxSlider", &GmHelper::sfxSlider)
      .Field("playerCar", &GmHelper::playerCar)
      .Field("fpsController", &GmHelper::fpsController)
      .Field("soundManagerHelper", &GmHelper::soundManagerHelper)
      .Field("codePanelLvl1", &GmHelper::codePanelLvl1)
      .Field("objectSpawned", &GmHelper::objectSpawned)
      .Operation("FadeUiPanel", &GmHelper::FadeUiPanel)
      .Operation("ObjectiveComplete", &GmHelper::ObjectiveComplete)
      .Operation("EnableDisableCarInteractable", &GmHelper::EnableDisableCarInteractable)
      .Operation("LockDoor", &GmHelper::LockDoor)
      .Operation("UnlockDoor", &GmHelper::UnlockDoor)
      .Operation("UnlockAndCloseDoor", &GmHelper::UnlockAndCloseDoor)
      .Operation("ActiveLockPad", &GmHelper::ActiveLockPad)
      .Operation("DeactiveTempObjects", &GmHelper::DeactiveTempObjects)
      .Operation("ActivateTempObjects", &GmHelper::ActivateTempObjects)
      .Operation("ActiveFpsWeapon", &GmHelper::ActiveFpsWeapon)
      .Operation("DestroyGameONebvjct", &GmHelper::DestroyGameONebvjct)
      .Operation("PlayObjectGenericAnim", &GmHelper::PlayObjectGenericAnim)
      .Operation("SetPlayerCarPosition", &GmHelper::SetPlayerCarPosition)
      .Operation("ActivateObjects", &GmHelper::ActivateObjects)
      .Operation("ShowObjectivePanel", &GmHelper::ShowObjectivePanel)
      .Operation("ActiveAndDeactiveTorchBtn", &GmHelper::ActiveAndDeactiveTorchBtn)
      .Operation("ChangePlayerCarLayer", &GmHelper::ChangePlayerCarLayer)
      .Operation("AssignSportsCarInteracableLayer", &GmHelper::AssignSportsCarInteracableLayer)
      .Operation("FadeCodePanelLvl", &GmHelper::FadeCodePanelLvl)
      .Operation("SetMusicVolume", &GmHelper::SetMusicVolume)
      .Operation("SetSfxolume", &GmHelper::SetSfxolume);
}

void GmHelper::Awake() {
  // A second instance leaves the first one registered and still works for calls made on it
  // directly.
  if (!Ins) Ins = this;
}

void GmHelper::Start() {
  // The sliders' starting values are applied here, so the sound controller agrees with them before
  // the player moves one.
  if (musicSlider) SetMusicVolume(musicSlider);
  if (sfxSlider) SetSfxolume(sfxSlider);
}

void GmHelper::OnDestroy() {
  // Only the registered instance clears the reference; destroying a duplicate must not take `Ins`
  // away from the one in use.
  if (Ins == this) Ins.Reset();
}

void GmHelper::FadeUiPanel() {
  StartCoroutine(Fade());
}

// Runs as a coroutine because the dark phase has to outlast the call. Both early exits come before
// the panel is shown, so a panel without an image is not left covering the screen.
Platform::Routine GmHelper::Fade() {
  if (!fadePanel) {
    Platform::LogWarning("GmHelper: no fadePanel to fade.");
    co_return;
  }
  Platform::Ref<Platform::Image> image = fadePanel->GetComponent<Platform::Image>();
  if (!image) {
    Platform::LogWarning("GmHelper: the fadePanel '" + fadePanel->name + "' has no image.");
    co_return;
  }
  // The previous flash ends by hiding the panel, so it has to be switched on again before its
  // image can be seen fading.
  fadePanel->SetActive(true);
  Platform::Tweens::Fade(*image, kFadeDarkAlpha, kFadeInSeconds);
  // The fade-in tween is not awaited and runs during this wait. The whole flash takes about 1.0 +
  // 0.12 = 1.12 seconds.
  co_await Platform::WaitForSeconds{kFadeHoldSeconds};
  // The panel may have gone with its scene during the wait.
  if (!fadePanel || !image) co_return;
  // The callback captures this local reference rather than `this`, because it runs when the tween
  // ends and the component may be gone by then. It tests the panel again for the same reason.
  Platform::Ref<Platform::GameObject> panel = fadePanel;
  Platform::Tweens::Fade(*image, 0.0f, kFadeOutSeconds).OnComplete([panel] {
    if (panel) panel->SetActive(false);
  });
}

void GmHelper::ObjectiveComplete() {
  GameManager::Instance().ObjectiveComplete();
}

void GmHelper::EnableDisableCarInteractable(bool interacable) {
  // No car and a car without the component both end up as null here, so one warning covers the two
  // cases.
  InteractableObject* interactable =
      playerCar ? playerCar->GetComponent<InteractableObject>() : nullptr;
  if (!interactable) {
    Platform::LogWarning("GmHelper: the playerCar has no InteractableObject to switch.");
    return;
  }
  interactable->SetEnabled(interacable);
}

void GmHelper::LockDoor(Platform::Ref<DoorController> door) {
  if (door) door->doorState = DoorController::DoorState::Locked;
}

void GmHelper::UnlockDoor(Platform::Ref<DoorController> door) {
  if (door) door->doorState = DoorController::DoorState::Unlocked;
}

void GmHelper::UnlockAndCloseDoor(Platform::Ref<DoorController> door) {
  // Closed is a state of its own beside Locked and Unlocked. The door holds a single state, so
  // this assignment also replaces Locked.
  if (door) door->doorState = DoorController::DoorState::Closed;
}

void GmHelper::ActiveLockPad(Platform::Ref<LockDialSequence> lockSeq) {
  if (!lockSeq) {
    Platform::LogWarning("GmHelper: ActiveLockPad has no dial lock to show.");
    return;
  }
  // A solved lock never comes back over its open door.
  if (lockSeq->isAccessGuarenteed) return;
  // Each step up is tested, so a lock at the root or only one level deep reaches the warning
  // instead of following a null parent.
  Platform::Transform* parent = lockSeq->transform().parent();
  Platform::Transform* panel = parent ? parent->parent() : nullptr;
  if (!panel) {
    Platform::LogWarning("GmHelper: the dial lock '" + lockSeq->gameObject().name +
                         "' has no panel two levels above it.");
    return;
  }
  panel->gameObject().SetActive(true);
}

// Hidden objects stay in the list, so ActivateTempObjects can show them again. Once they are
// destroyed the list is empty, and that call does nothing until new objects are added.
void GmHelper::DeactiveTempObjects(bool isDestroy) {
  if (isDestroy) {
    // Destroying can run scene callbacks that touch the list: empty it first.
    std::vector<Platform::Ref<Platform::GameObject>> objects = std::exchange(objectSpawned, {});
    for (const auto& obj : objects) {
      // Entries can already be empty when something else has destroyed the object, so each one is
      // tested before use.
      if (obj) obj->engine().Destroy(*obj);
    }
    return;
  }
  for (const auto& obj : objectSpawned) {
    if (obj) obj->SetActive(false);
  }
}

void GmHelper::ActivateTempObjects(bool /*isDestroy*/) {
  for (const auto& obj : objectSpawned) {
    if (obj) obj->SetActive(true);
  }
}

void GmHelper::ActiveFpsWeapon() {
  if (!fpsController) return;
  // The weapon is reached through its operation table, whichever weapon the player carries.
  for (Platform::Component* component :
       fpsController->GetComponentsInChildren<Platform::Component>(true)) {
    // Matches by type name, so this file needs no weapon header. The search ends at the first
    // match, even if that component has no such operation, and later weapons are not tried.
    if (!component->GetType().IsA("WeaponBehavior")) continue;
    if (const Platform::OperationInfo* select =
            component->GetType().FindOperation("SelectWeaponOnClick")) {
      // The operation is called with an empty argument, as a button click with no value would do.
      Platform::ReadContext context;
      select->call(component, Platform::OperationArgument{}, context);
    }
    return;
  }
}

void GmHelper::DestroyGameONebvjct(Platform::Ref<Platform::GameObject> obj) {
  if (obj) obj->engine().Destroy(*obj);
}

void GmHelper::PlayObjectGenericAnim(Platform::Ref<Platform::GameObject> obj) {
  // A null object and an object without an animator share the warning below.
  Platform::Animator* animator = obj ? obj->GetComponent<Platform::Animator>() : nullptr;
  if (!animator) {
    Platform::LogWarning("GmHelper: no animator to play the generic animation on.");
    return;
  }
  // The flag is only raised here; nothing in this class lowers it, so a repeated call leaves it as
  // it was.
  animator->SetBool("genericAnim", true);
}

void GmHelper::SetPlayerCarPosition(Platform::Ref<Platform::Transform> pos) {
  // Either reference may be empty; SetRuntimePosition tests both and logs.
  SetRuntimePosition(playerCar.Get(), pos.Get());
}

void GmHelper::SetRuntimePosition(Platform::GameObject* objToSetPos,
                                  const Platform::Transform* posToTransform) {
  if (!objToSetPos || !posToTransform) {
    Platform::LogWarning("GmHelper: SetRuntimePosition needs an object and a place.");
    return;
  }
  // Scale and parent stay as they are; only the place and the facing are taken over.
  objToSetPos->transform().SetPosition(posToTransform->position());
  objToSetPos->transform().SetRotation(posToTransform->rotation());
}

void GmHelper::ActivateObjects(Platform::Ref<Platform::GameObject> obj) {
  Toggle(obj.Get());
}

void GmHelper::ShowObjectivePanel(Platform::Ref<Platform::GameObject> obj) {
  Toggle(obj.Get());
}

void GmHelper::ActiveAndDeactiveTorchBtn(Platform::Ref<Platform::GameObject> obj) {
  if (!obj) return;
  Platform::GameObject* first = Child(*obj, 0);
  Platform::GameObject* second = Child(*obj, 1);
  if (!first || !second) {
    Platform::LogWarning("GmHelper: '" + obj->name + "' needs two children to swap.");
    return;
  }
  // The first child alone decides the result, so exactly one of the two is switched on afterwards,
  // even if both were on before: first on gives first off and second on. Reading its own flag
  // rather than the parent chain keeps the swap working while the button's parent is hidden.
  const bool firstShown = first->activeSelf();
  first->SetActive(!firstShown);
  second->SetActive(firstShown);
}

void GmHelper::AssignLayer(Platform::GameObject* obj, std::string_view layer) {
  if (!obj) return;
  // A negative number means the name is unknown. It must not reach `layer`, so the object keeps
  // its old one.
  const int number = Platform::NameToLayer(layer);
  if (number < 0) {
    Platform::LogWarning("GmHelper: there is no layer named '" + std::string(layer) + "'.");
    return;
  }
  obj->layer = number;
}

void GmHelper::ChangePlayerCarLayer(bool assignOrignalLayer) {
  // True puts the car on the "Interaction" layer and false moves it to "Default", whatever layer
  // it had before.
  AssignLayer(playerCar.Get(), assignOrignalLayer ? "Interaction" : "Default");
}

void GmHelper::AssignSportsCarInteracableLayer(Platform::Ref<Platform::GameObject> obj) {
  AssignLayer(obj.Get(), "Interaction");
}

void GmHelper::FadeCodePanelLvl(std::string_view codeText) {
  if (!codePanelLvl1) {
    Platform::LogWarning("GmHelper: no codePanelLvl1 to show the code on.");
    return;
  }
  Platform::GameObject* frame = Child(*codePanelLvl1, 0);
  // The text sits at a fixed place in the panel's hierarchy, so reordering the children there
  // breaks this lookup. A missing frame gives a null line and then a null text.
  Platform::GameObject* line = frame ? Child(*frame, 2) : nullptr;
  Platform::Text* text = line ? line->GetComponent<Platform::Text>() : nullptr;
  if (text) {
    text->text = std::string(codeText);
    text->color = kCodeColour;
  } else {
    // Only a warning: the panel still pops in below, with whatever it showed before.
    Platform::LogWarning("GmHelper: the code panel '" + codePanelLvl1->name +
                         "' has no text at child 2 of child 0.");
  }
  codePanelLvl1->SetActive(true);
  // Starting from zero makes the pop visible on every call; a panel still at full size from the
  // last time would have nothing to grow.
  codePanelLvl1->transform().localScale = glm::vec3(0.0f);
  Platform::Tweens::Scale(codePanelLvl1->transform(), 1.0f, kCodePanelPopSeconds);
}

void GmHelper::SetMusicVolume(Platform::Ref<Platform::Slider> slider) {
  if (!slider) return;
  // Without a sound controller the slider's value is dropped, not kept for later.
  if (Brisk_SFXController* sound = Brisk_SFXController::Instance.Get()) {
    sound->SetMusicVolume(slider->value());
  }
}

void GmHelper::SetSfxolume(Platform::Ref<Platform::Slider> slider) {
  if (!slider) return;
  if (Brisk_SFXController* sound = Brisk_SFXController::Instance.Get()) {
    sound->SetSFXVolume(slider->value());
  }
}
