/*
 * Decides when scene loads run and swaps the scenes. Requests of both kinds share one queue: those
 * for a load at once carry only a name, asynchronous ones also an operation and a loader that
 * keeps its state between frames. OnFrameEnd works through the queue from the front, while a load
 * at once outside a frame runs directly. Both kinds end in Activate.
 */
#include "platform/assets/scene_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace Platform {

SceneManager::SceneManager(Engine& engine) : engine_(engine), prefabs_(engine) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() {
  return Engine::Current().sceneManager();
}

void SceneManager::LoadScene(std::string_view sceneName) {
  Current().Load(sceneName);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view sceneName) {
  return Current().LoadAsync(sceneName);
}

Scene& SceneManager::GetActiveScene() {
  return Current().activeScene();
}

Scene& SceneManager::activeScene() {
  if (Scene* scene = engine_.ActiveScene()) return *scene;
  return engine_.CreateScene("Untitled");
}

bool SceneManager::CheckName(std::string_view sceneName) const {
  if (SceneLoader::Exists(engine_, sceneName)) return true;
  LogError("Scene '" + std::string(sceneName) +
           "' couldn't be loaded because it has not been added to the build settings or the "
           "AssetBundle has not been loaded.");
  return false;
}

void SceneManager::Load(std::string_view sceneName) {
  if (shutDown_ || !CheckName(sceneName)) return;
  // busy_ covers calls from Awake or a listener while a scene is being activated: running them
  // here would unload that scene in the middle of its own load.
  if (inFrame_ || busy_) {
    queue_.push_back({std::string(sceneName), nullptr, nullptr});
    return;
  }
  busy_ = true;
  LoadNow(std::string(sceneName));
  RunQueuedLoadsAtOnce();  // asked for by the new scene's Awake or a sceneLoaded listener
  busy_ = false;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(std::string_view sceneName) {
  auto operation = std::make_shared<AsyncOperation>();
  if (shutDown_ || !CheckName(sceneName)) {
    operation->progress_ = 1.0f;
    operation->done_ = true;
    return operation;
  }
  // Nothing is read yet; the first file is read at a frame end, when this request reaches the
  // front.
  queue_.push_back({std::string(sceneName), operation,
                    std::make_unique<SceneLoader>(engine_, std::string(sceneName))});
  return operation;
}

// With A at once, B asynchronous and C at once in the queue, A loads and B takes one step. C runs
// in this frame only if that step finished B. A second asynchronous load would wait for the next
// frame.
void SceneManager::OnFrameEnd() {
  busy_ = true;
  bool stepped = false;  // asynchronous loads take one step a frame
  while (!queue_.empty()) {
    // Stays valid while listeners queue more loads, since push_back on a deque does not move its
    // elements.
    Request& head = queue_.front();
    if (!head.operation) {
      const std::string sceneName = head.sceneName;
      queue_.pop_front();
      LoadNow(sceneName);
      continue;
    }
    if (stepped) break;
    stepped = true;
    if (!Advance(head)) break;
    queue_.pop_front();
  }
  busy_ = false;
  inFrame_ = false;
}

void SceneManager::Shutdown() {
  shutDown_ = true;
  queue_.clear();
}

// Stops at the first asynchronous request, which only OnFrameEnd advances.
void SceneManager::RunQueuedLoadsAtOnce() {
  while (!queue_.empty() && !queue_.front().operation) {
    const std::string sceneName = queue_.front().sceneName;
    queue_.pop_front();
    LoadNow(sceneName);
  }
}

void SceneManager::LoadNow(const std::string& sceneName) {
  SceneLoader loader(engine_, sceneName);
  loader.ReadAll();
  if (loader.failed()) return;
  Activate(loader, sceneName);
}

// Reading and activation take separate steps: a scene with two includes reads for three frames and
// activates in the fourth at the earliest.
bool SceneManager::Advance(Request& request) {
  SceneLoader& loader = *request.loader;
  AsyncOperation& operation = *request.operation;
  if (!loader.done()) {
    loader.ReadNext();
    // Must be checked right after the read: a failed loader is also done(), so the next step would
    // activate an empty scene. The operation ends as done, and the old scenes stay.
    if (loader.failed()) {
      operation.progress_ = 1.0f;
      operation.done_ = true;
      return true;
    }
    operation.progress_ = std::max(operation.progress_, 0.9f * loader.progress());
    return false;
  }
  operation.progress_ = 0.9f;
  if (!operation.allowSceneActivation) return false;
  Activate(loader, request.sceneName);
  // Set after Activate returns, so sceneLoaded listeners still see isDone() as false.
  operation.progress_ = 1.0f;
  operation.done_ = true;
  return true;
}

// The new scene is made active before Build, so an Awake that asks for the active scene gets this
// one and not an unloaded one.
void SceneManager::Activate(SceneLoader& loader, const std::string& sceneName) {
  engine_.UnloadAllScenes();
  Scene& scene = engine_.CreateScene(sceneName);
  engine_.SetActiveScene(scene);
  loader.Build(scene);
  activeSceneChanged.Invoke(scene);
  sceneLoaded.Invoke(scene);
}

}  // namespace Platform
