#pragma once
// Scenes loaded by name, at once or asynchronously with activation held back, and the
// notification that a scene has loaded. One per engine; game code uses the static calls, like
// the engine API it mirrors:
//
//   SceneManager::LoadScene("MainMenu");
//   auto load = SceneManager::LoadSceneAsync("GamePlay");
//   load->allowSceneActivation = false;   // progress stops at 0.9 until this is set again
//   Subscription s = SceneManager::Current().sceneLoaded.Subscribe([](Scene& scene) { ... });
//
// Loading a scene replaces every loaded scene but the persistent one. A load asked for during a
// frame happens at the end of that frame (after LateUpdate and drawing); one asked for outside a
// frame happens at once. Loads run in the order asked for: one that is held back holds back the
// loads behind it.

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/prefab.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/event.h"

namespace Platform {

class Engine;
class Scene;

class AsyncOperation {
 public:
  // 0 to 0.9 while the files are read; 0.9 while activation is held back; 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // When false, the load stops at 0.9 and the old scenes stay until it is set to true.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The running engine's scene manager; the static calls below use it.
  static SceneManager& Current();
  static void LoadScene(std::string_view sceneName);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view sceneName);
  static Scene& GetActiveScene();

  // The same on this engine. An unknown name is logged as an error and changes nothing; the
  // asynchronous form then returns an operation that is already done.
  void Load(std::string_view sceneName);
  std::shared_ptr<AsyncOperation> LoadAsync(std::string_view sceneName);
  // The scene new objects go to (an empty "Untitled" one is made if there is none).
  Scene& activeScene();

  // Raised when a loaded scene's objects have woken (Awake, OnEnable), before their Start.
  Event<Scene&> sceneLoaded;
  // Raised when a load has replaced the active scene by this one, just before sceneLoaded. A
  // scene loaded beside the active one would not raise it.
  Event<Scene&> activeSceneChanged;

  // The prefabs read so far, shared by scene loads and Resources::LoadPrefab.
  PrefabLibrary& prefabs() { return prefabs_; }

  // Called by the engine: frame start and end (where loads asked for during the frame run),
  // and teardown, after which loads are refused.
  void OnFrameBegin() { inFrame_ = true; }
  void OnFrameEnd();
  void Shutdown();

 private:
  struct Request {
    std::string sceneName;
    std::shared_ptr<AsyncOperation> operation;  // none for a load at once
    std::unique_ptr<SceneLoader> loader;        // for an asynchronous load
  };

  bool CheckName(std::string_view sceneName) const;
  // Reads and activates a scene now; nothing changes when its file cannot be read.
  void LoadNow(const std::string& sceneName);
  void Activate(SceneLoader& loader, const std::string& sceneName);
  // One frame's step of an asynchronous load; true when it has finished.
  bool Advance(Request& request);
  void RunQueuedLoadsAtOnce();

  Engine& engine_;
  PrefabLibrary prefabs_;
  std::deque<Request> queue_;
  bool inFrame_ = false;
  bool busy_ = false;  // a load is running: new requests wait in the queue
  bool shutDown_ = false;
};

}  // namespace Platform
