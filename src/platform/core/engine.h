#pragma once
// The engine: scenes and their objects, the frame loop, time, routines. One engine runs at a
// time; game code reaches it through Engine::Current() (like the static engine API it mirrors).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/storage/preferences.h"

namespace Platform {

class SceneManager;

// A part of the engine that takes a turn in the frame (input, physics, tweens, drawing).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Simulated clocks only, when the frame's time has moved on to `unscaledTime` and before
  // anything of the frame runs: blocks, in real time, until the outside work whose answer is
  // due by then has answered (each wait bounded by the work's own timeout).
  virtual void AwaitOutsideWork(double /*unscaledTime*/) {}
  virtual void OnInput() {}
  virtual void OnFixedStep(double /*fixedDeltaTime*/) {}
  virtual void OnAfterRoutines() {}  // tweens
  virtual void OnDraw() {}
  // When the objects of a load (a LoadBatch: a scene, a prefab) have woken.
  virtual void OnObjectsLoaded() {}
};

struct EngineSettings {
  std::unique_ptr<Clock> clock = std::make_unique<SimulatedClock>();
  std::filesystem::path assetsFolder;  // holds Resources/ and Scenes/
  std::filesystem::path dataFolder;    // the persistent data folder; the user's when empty
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // ---- Objects ----
  // Creates an object in the active scene (or the given one). Objects made while a LoadBatch
  // is open wake up (Awake, OnEnable) when the batch closes, after their fields are set.
  GameObject& CreateObject(std::string name = "GameObject");
  GameObject& CreateObject(std::string name, Scene& scene);
  // The object and its children, or one component: hooks run now, handles read as none at
  // once, the memory goes at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  // Moves `top` and everything under it into `to` (a child lives in its parent's scene).
  void MoveHierarchy(GameObject& top, Scene& to);

  class LoadBatch {
   public:
    explicit LoadBatch(Engine& engine);
    ~LoadBatch();
    LoadBatch(const LoadBatch&) = delete;
    LoadBatch& operator=(const LoadBatch&) = delete;

   private:
    Engine& engine_;
  };

  // ---- Scenes ----
  Scene& CreateScene(std::string name);
  void UnloadScene(Scene& scene);
  // Unloads every scene but the persistent one.
  void UnloadAllScenes();
  Scene* ActiveScene() const { return activeScene_; }
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  Scene& PersistentScene() { return *persistent_; }
  std::vector<Scene*> LoadedScenes() const;
  // Loads scenes by name; loads asked for during a frame run at its end.
  SceneManager& sceneManager();

  // ---- Finding ----
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* scene : LoadedScenes()) {
      for (GameObject* object : scene->objects()) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> result;
    for (Scene* scene : LoadedScenes()) {
      for (GameObject* object : scene->objects()) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        for (T* c : object->GetComponents<T>()) result.push_back(c);
      }
    }
    return result;
  }
  GameObject* Find(std::string_view name) const;  // active objects only
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  // ---- The frame ----
  // One frame: outside work due by its time (simulated clocks), input, fixed steps, Update,
  // routines and delayed calls, tweens, LateUpdate, draw, then the memory of destroyed objects is
  // freed.
  void Frame();
  void RunFrames(int count);
  // Runs frames until this much real time has passed on the engine's clock.
  void Simulate(double seconds);
  void AddSystem(EngineSystem& system);
  void RemoveSystem(EngineSystem& system);
  // The engine's own instance of a system (tweens, UI input, drawing), made on first use with
  // S(Engine&) and kept until the engine goes. Systems take their turns in the order made.
  template <class S>
  S& System() {
    for (const auto& owned : ownedSystems_) {
      if (auto* found = dynamic_cast<S*>(owned.get())) return *found;
    }
    auto system = std::make_unique<S>(*this);
    S& ref = *system;
    ownedSystems_.push_back(std::move(system));
    AddSystem(ref);
    return ref;
  }
  template <class S>
  S* FindSystem() const {
    for (const auto& owned : ownedSystems_) {
      if (auto* found = dynamic_cast<S*>(owned.get())) return found;
    }
    return nullptr;
  }
  // Called when a frame ends, for the game's own loop (screenshots, quitting).
  std::function<void()> onFrameEnd;

  DisplayState& display() { return display_; }
  const DisplayState& display() const { return display_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  Clock& clock() { return *clock_; }
  Scheduler& scheduler() { return scheduler_; }

  const std::filesystem::path& assetsFolder() const { return assetsFolder_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // The key-value preference store, the file "prefs.json" in the data folder.
  Preferences& preferences();

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- Moved transforms ----
  // From the first call on, the engine keeps the transforms written since the last call (each
  // once; those destroyed meanwhile read as none), for syncing only what moved.
  std::vector<Ref<Transform>> TakeMovedTransforms();
  // Used by Transform: true when the transform went on the list.
  bool NoteMoved(Transform& transform);

  // Used by GameObject and Component.
  void Register(Component& component);
  void QueueStart(Component& component) { pendingStarts_.push_back(&component); }
  void Wake(GameObject& object);
  bool IsLoading() const { return loadDepth_ > 0; }

 private:
  void UpdateTime();
  void RunStarts();
  template <class Call>
  void ForEachSystem(Call call);
  template <class Hook>
  static void ForEachLive(const std::vector<Component*>& list, Hook hook);
  void DestroyRecursive(GameObject& object);
  void MoveDestroyedOut(Scene& scene);
  void FreeDestroyed();

  std::unique_ptr<Clock> clock_;
  std::filesystem::path assetsFolder_;
  std::filesystem::path dataFolder_;
  TimeState time_;
  DisplayState display_;
  double lastRealTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  Scene* activeScene_ = nullptr;
  // Components in creation order, one list per frame hook they override; destroyed ones are
  // swept at the end of the frame.
  std::vector<Component*> fixedUpdates_;
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Component*> pendingStarts_;  // woke since the last start pass
  bool keepMovedTransforms_ = false;
  std::vector<Ref<Transform>> movedTransforms_;
  bool anyDestroyed_ = false;
  std::uint64_t nextSequence_ = 1;
  std::vector<std::unique_ptr<GameObject>> destroyedObjects_;
  std::vector<std::unique_ptr<Component>> destroyedComponents_;
  std::vector<GameObject*> pendingWake_;
  std::vector<EngineSystem*> systems_;
  std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
  int loadDepth_ = 0;
  bool quitRequested_ = false;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<SceneManager> sceneManager_;
  Engine* previous_ = nullptr;
};

}  // namespace Platform
