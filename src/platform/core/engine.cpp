/*
 * Owns the scenes and their objects, and turns clock time into frames that run component hooks,
 * routines and systems in a fixed order. Components enter through Register, which files them by
 * hook, and through pendingStarts_, which RunStarts empties before they take part in updates.
 * Destroying runs hooks and invalidates handles at once but leaves the memory until FreeDestroyed,
 * so raw pointers held by a running phase stay valid. The Time functions read whichever engine is
 * current, so one must exist before they are called.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/assets/scene_manager.h"
#include "platform/storage/data_folder.h"

namespace Platform {

namespace {
// Top of a chain linked through previous_: a constructor saves the old value and the destructor
// puts it back, so nested engines must go in reverse order of their making.
Engine* current = nullptr;
}

Engine::Engine(EngineSettings settings)
    : clock_(std::move(settings.clock)),
      assetsFolder_(std::move(settings.assetsFolder)),
      dataFolder_(std::move(settings.dataFolder)),
      scheduler_(*this) {
  // The settings default to a simulated clock, but a caller may still pass null.
  if (!clock_) clock_ = std::make_unique<SimulatedClock>();
  if (dataFolder_.empty()) dataFolder_ = DefaultDataFolder("thief");
  // The first frame's delta counts from here, not from the clock's zero.
  lastRealTime_ = clock_->Now();
  // UnloadScene refuses this scene, and the list holds it by pointer, so persistent_ stays valid
  // however scenes_ grows or shrinks.
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", true));
  persistent_ = scenes_.back().get();
  sceneManager_ = std::make_unique<SceneManager>(*this);
  previous_ = current;
  current = this;
}

Engine::~Engine() {
  sceneManager_->Shutdown();  // OnDestroy hooks below must not start loading scenes
  // Objects are destroyed by hand here, while the scheduler and the other members still exist and
  // before current changes, because OnDestroy hooks may use them.
  for (Scene* scene : LoadedScenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) Destroy(*root);
  }
  for (GameObject* root : persistent_->GetRootGameObjects()) Destroy(*root);
  FreeDestroyed();
  current = previous_;
}

Engine& Engine::Current() {
  assert(current && "no engine is running");
  return *current;
}

bool Engine::HasCurrent() {
  return current != nullptr;
}

SceneManager& Engine::sceneManager() {
  return *sceneManager_;
}

// Built on the first call and kept, so later calls share one store.
Preferences& Engine::preferences() {
  if (!preferences_) preferences_ = std::make_unique<Preferences>(dataFolder_ / "prefs.json");
  return *preferences_;
}

// ---- Objects ----

GameObject& Engine::CreateObject(std::string name) {
  if (!activeScene_) {
    Scene& scene = CreateScene("Untitled");
    activeScene_ = &scene;
  }
  return CreateObject(std::move(name), *activeScene_);
}

GameObject& Engine::CreateObject(std::string name, Scene& scene) {
  std::unique_ptr<GameObject> object(new GameObject(*this, scene, std::move(name)));
  GameObject& ref = *object;
  scene.objects_.push_back(std::move(object));
  // Nothing wakes here during a load. The object waits in pendingWake_ so that its fields can be
  // set before Awake sees them.
  if (loadDepth_ > 0) {
    ref.asleep_ = true;
    pendingWake_.push_back(&ref);
  }
  return ref;
}

// Files the component by its type's hook bits, so a type without frame hooks costs nothing per
// frame. Appending keeps each list in creation order.
void Engine::Register(Component& component) {
  component.sequence_ = nextSequence_++;
  const unsigned hooks = component.GetType().hooks;
  if (hooks & kFixedUpdateHook) fixedUpdates_.push_back(&component);
  if (hooks & kUpdateHook) updates_.push_back(&component);
  if (hooks & kLateUpdateHook) lateUpdates_.push_back(&component);
}

// An inactive object only loses its asleep mark here; its components are left unwoken.
void Engine::Wake(GameObject& object) {
  if (object.IsDestroyed()) return;
  object.asleep_ = false;
  if (!object.activeInHierarchy_) return;
  // Indexed, with the size read again each round, because a waking component may add others to the
  // same object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    object.WakeComponent(*object.components_[i]);
  }
}

Engine::LoadBatch::LoadBatch(Engine& engine) : engine_(engine) {
  ++engine_.loadDepth_;
}

// Batches nest, and only the outermost one wakes objects. The list is swapped out first, so a hook
// that opens its own batch fills a fresh list instead of changing the one being walked.
Engine::LoadBatch::~LoadBatch() {
  if (--engine_.loadDepth_ > 0) return;
  std::vector<GameObject*> pending;
  pending.swap(engine_.pendingWake_);
  for (GameObject* object : pending) engine_.Wake(*object);
  engine_.ForEachSystem([](EngineSystem& system) { system.OnObjectsLoaded(); });
}

// Clearing moved_ lets a later write put the transform on the list again. The first call returns
// nothing, since NoteMoved keeps no record before it.
std::vector<Ref<Transform>> Engine::TakeMovedTransforms() {
  keepMovedTransforms_ = true;
  std::vector<Ref<Transform>> moved;
  moved.swap(movedTransforms_);
  for (const Ref<Transform>& t : moved) {
    if (t) t->moved_ = false;
  }
  return moved;
}

bool Engine::NoteMoved(Transform& transform) {
  if (!keepMovedTransforms_) return false;
  movedTransforms_.emplace_back(&transform);
  return true;
}

// Works from the parent down. The first pass disables every component before the second calls any
// OnDestroy, so those hooks find their siblings already disabled.
void Engine::DestroyRecursive(GameObject& object) {
  if (object.IsDestroyed()) return;
  for (auto& c : object.components_) {
    if (c->IsDestroyed()) continue;
    object.DisableComponent(*c);
  }
  for (auto& c : object.components_) {
    if (c->IsDestroyed()) continue;
    // A component that never had Awake gets no OnDestroy either.
    if (c->awoken_) c->OnDestroy();
    scheduler_.Forget(*c);
    c->Invalidate();
  }
  anyDestroyed_ = true;
  // Copied because a child's OnDestroy may destroy or detach a sibling, which changes the parent's
  // own list.
  const std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children) DestroyRecursive(child->gameObject());
  // The object stays in its scene's list, skipped as destroyed, until the frame ends.
  object.transform_.Invalidate();
  object.Invalidate();
}

// Hands ownership of destroyed objects to destroyedObjects_ without freeing them. With B
// destroyed, A B C becomes A C in the scene, order kept, and B moves over.
void Engine::MoveDestroyedOut(Scene& scene) {
  auto& list = scene.objects_;
  auto live = std::stable_partition(list.begin(), list.end(),
                                    [](const auto& o) { return !o->IsDestroyed(); });
  for (auto it = live; it != list.end(); ++it) destroyedObjects_.push_back(std::move(*it));
  list.erase(live, list.end());
}

void Engine::Destroy(GameObject& object) {
  if (object.IsDestroyed()) return;
  DestroyRecursive(object);
  // Only the top needs unlinking from a surviving parent; its descendants were destroyed along
  // with it.
  object.transform_.Detach();
}

void Engine::Destroy(Component& component) {
  if (component.IsDestroyed()) return;
  GameObject& object = component.gameObject();
  object.DisableComponent(component);
  if (component.awoken_) component.OnDestroy();
  scheduler_.Forget(component);
  component.Invalidate();
  anyDestroyed_ = true;
  auto& list = object.components_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != list.end()) {
    // Kept until the frame ends, since a component may destroy itself from inside one of its own
    // hooks.
    destroyedComponents_.push_back(std::move(*it));
    list.erase(it);
  }
}

// Moves the whole hierarchy from its root, even when given a child, because a child must live in
// its parent's scene.
void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform_.root().gameObject();
  if (root.IsDestroyed()) return;
  MoveHierarchy(root, *persistent_);
}

void Engine::MoveHierarchy(GameObject& top, Scene& to) {
  // Also guards the loop below, which would otherwise append to the very list it walks.
  if (top.scene_ == &to) return;
  // Move the whole subtree, keeping creation order.
  std::unordered_set<const GameObject*> subtree;
  std::vector<Transform*> stack{&top.transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.insert(&t->gameObject());
    for (Transform* child : t->children()) stack.push_back(child);
  }
  auto& from = top.scene_->objects_;
  // The set decides who moves and the partition keeps the order. Moving A with its child A1 out of
  // A B A1 C leaves B C and appends A A1 to the target.
  auto staying = std::stable_partition(from.begin(), from.end(),
                                       [&](const auto& o) { return !subtree.contains(o.get()); });
  for (auto it = staying; it != from.end(); ++it) {
    (*it)->scene_ = &to;
    to.objects_.push_back(std::move(*it));
  }
  from.erase(staying, from.end());
}

// ---- Scenes ----

Scene& Engine::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), false));
  Scene& scene = *scenes_.back();
  if (!activeScene_) activeScene_ = &scene;
  return scene;
}

// The destroyed objects must leave the scene before it is erased from scenes_, or they would be
// freed with it while hooks or lists still point at them.
void Engine::UnloadScene(Scene& scene) {
  if (scene.isPersistent()) return;
  for (GameObject* root : scene.GetRootGameObjects()) DestroyRecursive(*root);
  // The memory goes at the end of the frame, with the scene's other destroyed objects.
  MoveDestroyedOut(scene);
  if (activeScene_ == &scene) activeScene_ = nullptr;
  std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
  // The oldest remaining ordinary scene takes over as active. With none left it stays null, and
  // the next CreateObject makes a new one.
  for (const auto& s : scenes_) {
    if (!activeScene_ && !s->isPersistent()) activeScene_ = s.get();
  }
}

void Engine::UnloadAllScenes() {
  // LoadedScenes returns a separate list, so erasing from scenes_ is harmless to this loop. The
  // persistent scene is in it, but UnloadScene ignores that one.
  for (Scene* scene : LoadedScenes()) UnloadScene(*scene);
}

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> result;
  for (const auto& s : scenes_) {
    if (!s->isPersistent()) result.push_back(s.get());
  }
  // Persistent objects are found too, after the ordinary scenes.
  result.push_back(persistent_);
  return result;
}

// ---- Finding ----

GameObject* Engine::Find(std::string_view name) const {
  // With several matches the first wins: ordinary scenes in creation order, then the persistent
  // one.
  for (Scene* scene : LoadedScenes()) {
    for (GameObject* object : scene->objects()) {
      if (object->activeInHierarchy() && object->name == name) return object;
    }
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (Scene* scene : LoadedScenes()) {
    for (GameObject* object : scene->objects()) {
      if (object->activeInHierarchy() && object->tag == tag) return object;
    }
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> result;
  for (Scene* scene : LoadedScenes()) {
    for (GameObject* object : scene->objects()) {
      if (object->activeInHierarchy() && object->tag == tag) result.push_back(object);
    }
  }
  return result;
}

// ---- The frame ----

void Engine::AddSystem(EngineSystem& system) {
  systems_.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
  // Cleared rather than erased: a phase may be walking the list.
  std::replace(systems_.begin(), systems_.end(), &system, static_cast<EngineSystem*>(nullptr));
}

template <class Call>
void Engine::ForEachSystem(Call call) {
  // A system may be made during a phase (a click starts the first tween): it waits its turn.
  const std::size_t count = systems_.size();
  // Indexed because AddSystem may reallocate the list during a call. Slots emptied by RemoveSystem
  // are skipped.
  for (std::size_t i = 0; i < count; ++i) {
    if (systems_[i]) call(*systems_[i]);
  }
}

void Engine::UpdateTime() {
  clock_->Tick();
  const double now = clock_->Now();
  // A clock that steps backwards counts as no time passed.
  const double real = std::max(0.0, now - lastRealTime_);
  lastRealTime_ = now;
  time_.unscaledDeltaTime = real;
  time_.unscaledTime += real;
  // The cap applies before the scale: 0.5 s real with a maximum of 0.1 and a scale of 2 gives 0.2,
  // while unscaled time still gains 0.5.
  time_.deltaTime = std::min(real, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
}

template <class Hook>
void Engine::ForEachLive(const std::vector<Component*>& list, Hook hook) {
  // Components made during this phase wait for the next frame. Destroyed ones are not live.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // A component woken after the last start pass is live but not started, so it gets no update
    // before its Start.
    if (c->live_ && c->started_) hook(*c);
  }
}

void Engine::RunStarts() {
  // Start may enable more components; they start in this pass too.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (c->live_ && !c->started_) {
      // Set before the call, so a component queued twice, or queued again by its own Start, starts
      // once.
      c->started_ = true;
      c->Start();
    }
  }
  // Those still inactive are queued again when they wake.
  pendingStarts_.clear();
}

void Engine::Frame() {
  sceneManager_->OnFrameBegin();
  ++time_.frameCount;
  UpdateTime();
  if (clock_->IsSimulated()) {
    ForEachSystem([&](EngineSystem& s) { s.AwaitOutsideWork(time_.unscaledTime); });
  }

  ForEachSystem([&](EngineSystem& s) { s.OnInput(); });

  RunStarts();
  fixedAccumulator_ += time_.deltaTime;
  // With a delta of 0.05 and a step of 0.02, two steps run and 0.01 carries over. At most 8 run
  // per frame; if a full step is still owed after that, the whole remainder is dropped so that
  // slow frames can't pile up work.
  for (int steps = 0; fixedAccumulator_ >= time_.fixedDeltaTime && steps < 8; ++steps) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ForEachLive(fixedUpdates_, [](Component& c) { c.FixedUpdate(); });
    ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(time_.fixedDeltaTime); });
  }
  if (fixedAccumulator_ >= time_.fixedDeltaTime) fixedAccumulator_ = 0.0;  // drop a backlog

  // Components enabled during the fixed steps start here, in time for this frame's Update.
  RunStarts();
  ForEachLive(updates_, [](Component& c) { c.Update(); });
  scheduler_.Run();
  ForEachSystem([&](EngineSystem& s) { s.OnAfterRoutines(); });
  ForEachLive(lateUpdates_, [](Component& c) { c.LateUpdate(); });
  ForEachSystem([&](EngineSystem& s) { s.OnDraw(); });
  sceneManager_->OnFrameEnd();  // scene loads asked for during the frame

  // Comes after the scene manager's turn, so objects destroyed by a scene change are freed in this
  // same frame.
  FreeDestroyed();
  if (onFrameEnd) onFrameEnd();
}

void Engine::FreeDestroyed() {
  // Frames that destroyed nothing skip the sweep of scenes and hook lists.
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  for (const auto& scene : scenes_) MoveDestroyedOut(*scene);
  // Drop the pointers first: their handles live inside the memory about to go.
  auto destroyed = [](Component* c) { return c->IsDestroyed(); };
  std::erase_if(fixedUpdates_, destroyed);
  std::erase_if(updates_, destroyed);
  std::erase_if(lateUpdates_, destroyed);
  std::erase_if(pendingStarts_, destroyed);
  destroyedComponents_.clear();
  destroyedObjects_.clear();
}

// Quitting is checked between frames, so the frame that asks for it still completes.
void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame();
}

void Engine::Simulate(double seconds) {
  // The small margin absorbs rounding: ten steps of 0.1 add up to just under 1.0, which would
  // otherwise cost an eleventh frame.
  const double end = clock_->Now() + seconds - 1e-9;
  while (clock_->Now() < end && !quitRequested_) Frame();
}

// ---- Time ----

double Time::time() {
  return Engine::Current().time().time;
}
float Time::deltaTime() {
  return static_cast<float>(Engine::Current().time().deltaTime);
}
double Time::unscaledTime() {
  return Engine::Current().time().unscaledTime;
}
float Time::unscaledDeltaTime() {
  return static_cast<float>(Engine::Current().time().unscaledDeltaTime);
}
double Time::timeScale() {
  return Engine::Current().time().timeScale;
}
void Time::SetTimeScale(double scale) {
  // Negative scales become 0, which stops scaled time and fixed steps while unscaled time runs on.
  Engine::Current().time().timeScale = std::max(0.0, scale);
}
float Time::fixedDeltaTime() {
  return static_cast<float>(Engine::Current().time().fixedDeltaTime);
}
std::int64_t Time::frameCount() {
  return Engine::Current().time().frameCount;
}

// ---- Scene ----

Scene::~Scene() = default;

// Returns a separate list, so callers can destroy or move the roots while walking it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> result;
  for (const auto& o : objects_) {
    if (!o->IsDestroyed() && !o->transform().parent()) result.push_back(o.get());
  }
  return result;
}

std::vector<GameObject*> Scene::objects() const {
  std::vector<GameObject*> result;
  result.reserve(objects_.size());
  for (const auto& o : objects_) {
    if (!o->IsDestroyed()) result.push_back(o.get());
  }
  return result;
}

}  // namespace Platform
