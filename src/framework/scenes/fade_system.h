#pragma once
// The persistent fade-and-scene loader: every scene change of the framework goes through it.
// A full-screen black overlay (the "Prefabs/Fader" template) fades in over the old scene, the
// scene is loaded, and the overlay fades out over the new one. While it is up it swallows taps.
//
// GameManager creates it on a scene object named "FadeSystem" and calls Initialize with that
// object's transform. Screens reach it through FadeSystem::Instance.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/tween/tween_handle.h"
#include "shared/singleton_persistent.h"

namespace Platform {
class AsyncOperation;
class CanvasGroup;
class Scene;
class Transform;
}  // namespace Platform

namespace MirelGames::Briskwork::Controllers {

class FadeSystem : public SingletonPersistent<FadeSystem> {
  COMPONENT(FadeSystem, SingletonPersistent<FadeSystem>)

 public:
  static constexpr std::string_view FaderResourcePath = "Prefabs/Fader";

  // The group of the full-screen black overlay: its opacity, interactivity and tap blocking.
  Platform::Ref<Platform::CanvasGroup> fadeCanvasGroup;
  std::string _sceneName;  // the scene being loaded
  float fadeSpeed = 1.0f;  // seconds per fade; the settings' FadeSpeed once initialised
  // The pending asynchronous load; run time only.
  std::shared_ptr<Platform::AsyncOperation> op;

  // Makes the overlay (once) under `parent` and fades it out over fadeSpeed seconds of game time.
  void Initialize(Platform::Transform& parent);
  // Fades in over fadeSpeed seconds of real time, then loads the scene, replacing the loaded
  // ones; at once when the settings switch fade transitions off. An empty name reloads the
  // remembered one.
  void LoadScene(std::string_view sceneName);
  // The same for a load started with activation held back: it is allowed to activate once the
  // overlay is up.
  void LoadSceneAsync(std::shared_ptr<Platform::AsyncOperation> scene);
  // The scene-loaded listener: fades the overlay out in real time.
  void OnLoadSceneCompleted(Platform::Scene& scene);
  // Sets the overlay's interactivity and tap blocking together.
  void ToggleCanvasGroup(bool state);

 protected:
  void OnDestroy() override;

 private:
  // Raises the overlay and runs `then` once it is fully black (real time).
  void FadeIn(std::function<void()> then);
  void StartFade(float alpha, bool realTime, std::function<void()> then);

  Platform::Subscription sceneLoaded_;
  Platform::TweenHandle fade_;  // one fade at a time: a new one replaces it
};

}  // namespace MirelGames::Briskwork::Controllers
