/*
 * Changes scenes behind a full-screen overlay. A request raises the overlay, blocks taps and
 * subscribes to the scene-loaded event; when that fade completes, the scene is loaded or the held
 * load is released. The event then starts the opposite fade, which gives taps back at its end. The
 * fades share one handle and one overlay reference. Initialize has to run before the first
 * request, or that request changes scenes without a fade.
 */
#include "framework/scenes/fade_system.h"

#include "framework/settings/brisk_settings.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Platform::SceneManager;
using Shared::SharedUtils;

namespace {
void Error(std::string_view message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
}
}  // namespace

void FadeSystem::Reflect(Platform::TypeBuilder<FadeSystem>& type) {
  type.Field("fadeCanvasGroup", &FadeSystem::fadeCanvasGroup, "the overlay's group")
      .Field("_sceneName", &FadeSystem::_sceneName, "the scene being loaded")
      .Field("fadeSpeed", &FadeSystem::fadeSpeed, "seconds per fade; 1 until initialised")
      .Operation("LoadScene", &FadeSystem::LoadScene)
      .Operation("ToggleCanvasGroup", &FadeSystem::ToggleCanvasGroup);
}

void FadeSystem::Initialize(Platform::Transform& parent) {
  // An overlay already in place is kept; a second call would otherwise stack another one on top.
  if (fadeCanvasGroup) return;
  const std::shared_ptr<const Platform::Prefab> prefab =
      Platform::Resources::LoadPrefab(FaderResourcePath);
  if (!prefab) {
    Error("The fade template \"Prefabs/Fader\" is missing: scenes change without a fade.");
    return;
  }
  Platform::GameObject& fader = Platform::Instantiate(*prefab, &transform());
  Platform::CanvasGroup* group = fader.GetComponentInChildren<Platform::CanvasGroup>(true);
  if (!group) {
    Error("The fade template \"Prefabs/Fader\" has no CanvasGroup: scenes change without a fade.");
    // An instance without a group cannot be faded, so it is removed rather than left in the scene.
    gameObject().engine().Destroy(fader);
    return;
  }
  fader.transform().SetParent(&parent, false);
  fadeCanvasGroup = group;
  // Starts fully opaque, so that the fade to 0 below has something to reveal the first scene from.
  group->alpha = 1.0f;
  fadeSpeed = BriskSettings::GetFadeSpeed();
  // The first fade runs in game time: the game starts unpaused.
  StartFade(0.0f, false, [this] { ToggleCanvasGroup(false); });
}

void FadeSystem::LoadScene(std::string_view sceneName) {
  // Kept in a member because the caller's string may be gone by the time the fade ends and the
  // callback reads the name.
  if (!sceneName.empty()) _sceneName = std::string(sceneName);
  if (!BriskSettings::EnableFadeTransition() || !fadeCanvasGroup) {
    SceneManager::LoadScene(_sceneName);
    return;
  }
  FadeIn([this] { SceneManager::LoadScene(_sceneName); });
}

void FadeSystem::LoadSceneAsync(std::shared_ptr<Platform::AsyncOperation> scene) {
  op = std::move(scene);
  if (!BriskSettings::EnableFadeTransition() || !fadeCanvasGroup) {
    if (op) op->allowSceneActivation = true;
    return;
  }
  FadeIn([this] {
    if (op) op->allowSceneActivation = true;
  });
}

void FadeSystem::OnLoadSceneCompleted(Platform::Scene& /*scene*/) {
  StartFade(0.0f, true, [this] { ToggleCanvasGroup(false); });
  // Dropped after one scene, so a load that did not come through FadeIn starts no fade here.
  sceneLoaded_.Reset();
  op.reset();
  _sceneName.clear();
}

void FadeSystem::OnDestroy() {
  // The scene manager outlives this object's hooks: no load may call into it from now on.
  sceneLoaded_.Reset();
  fade_.Kill();
}

void FadeSystem::ToggleCanvasGroup(bool state) {
  if (!fadeCanvasGroup) return;
  fadeCanvasGroup->interactable = state;
  fadeCanvasGroup->blocksRaycasts = state;
}

void FadeSystem::FadeIn(std::function<void()> then) {
  ToggleCanvasGroup(true);  // no tap reaches the old scene from now on
  // Subscribed before the load can begin, so its completion cannot be missed.
  sceneLoaded_ = SceneManager::Current().sceneLoaded.Subscribe(
      [this](Platform::Scene& scene) { OnLoadSceneCompleted(scene); });
  // Real time, so that a paused game (time scale 0.01) still changes scenes promptly.
  StartFade(1.0f, true, std::move(then));
}

// Takes fadeSpeed seconds whatever opacity it starts from. `then` runs when the tween completes,
// or at once when the overlay is gone, so that a scene change waiting on it still goes through.
void FadeSystem::StartFade(float alpha, bool realTime, std::function<void()> then) {
  fade_.Kill();
  if (!fadeCanvasGroup) {  // the overlay was destroyed: change scenes without it
    if (then) then();
    return;
  }
  fade_ = Platform::Tweens::Fade(*fadeCanvasGroup, alpha, fadeSpeed)
              .SetUpdate(realTime)
              .SetLink(*this)
              .OnComplete(std::move(then));
}

}  // namespace MirelGames::Briskwork::Controllers
