// Loading scenes by name: replacing the loaded scenes, keeping persistent objects, loads asked
// for during a frame, asynchronous loads held back at 0.9, and the scene-loaded notification.

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "asset_test_support.h"
#include "platform/assets/scene_manager.h"
#include "platform/reflect/type_builder.h"

namespace Platform::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Loads small scenes by name and checks when the old scene goes, when the new one wakes and when
// listeners hear of it. Components and the fixture's sceneLoaded listener write to this one
// journal, so its order is the order of events across both scenes. A load asked for outside a
// frame happens at once; one asked for inside a frame waits for the end of that frame, so tests
// use Step to run frames and a component to act within them. Tests clear the journal after their
// setup load when they compare it as a whole.
std::vector<std::string> journal;

// Notes its callbacks in the journal and, depending on the fields set by the scene file, makes its
// object persistent or asks for another scene.
class ManagerProbe : public Component {
  COMPONENT(ManagerProbe, Component)
 public:
  bool Persist = false;
  std::string LoadOnUpdate;  // a scene to ask for in the first Update

 protected:
  void Awake() override {
    Note("Awake");
    // Done in Awake, which works because the loader fills Persist before waking the component.
    // From then on the object belongs to the persistent scene and is not removed by the next load.
    if (Persist) gameObject().engine().DontDestroyOnLoad(gameObject());
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (LoadOnUpdate.empty() || asked_) return;
    // Makes the request a single one, since Update runs again in every later frame the object
    // lives through.
    asked_ = true;
    Note("Update asks for " + LoadOnUpdate);
    SceneManager::LoadScene(LoadOnUpdate);
    // Records which scene is active right after the request, which shows that LoadScene returned
    // without switching.
    journal.push_back("active now: " + SceneManager::GetActiveScene().name());
  }
  void LateUpdate() override {
    // Noted once, and only after a load was asked for, so the journals of other tests stay free of
    // frame callbacks.
    if (asked_ && !lateNoted_) {
      lateNoted_ = true;
      Note("LateUpdate");
    }
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& what) { journal.push_back(gameObject().name + "." + what); }
  bool asked_ = false;
  bool lateNoted_ = false;
};
void ManagerProbe::Reflect(TypeBuilder<ManagerProbe>& type) {
  type.Field("Persist", &ManagerProbe::Persist).Field("LoadOnUpdate", &ManagerProbe::LoadOnUpdate);
}

// Runs an action in its next Update: a way for a test to act inside a frame.
class FrameHook : public Component {
  COMPONENT(FrameHook, Component)
 public:
  std::function<void()> action;

 protected:
  void Update() override {
    // The action is taken out before it is called, so it runs once, and it could set a new action
    // for the next frame without losing it.
    if (action) std::exchange(action, {})();
  }
};
void FrameHook::Reflect(TypeBuilder<FrameHook>&) {}

// Writes three scenes afresh for each test: A with a persistent and a plain object, B with one
// probe, and C with an object that has no probe and so leaves no callbacks in the journal.
class SceneManagerTest : public AssetTest {
 protected:
  SceneManagerTest() {
    RegisterType<ManagerProbe>();
    journal.clear();
    Write("Scenes/A.json", R"({"$type": "Scene", "objects": [
      {"name": "Keeper", "components": [{"$type": "ManagerProbe", "Persist": true}]},
      {"name": "Plain", "components": [{"$type": "ManagerProbe"}]}]})");
    Write("Scenes/B.json", R"({"$type": "Scene", "objects": [
      {"name": "Fresh", "components": [{"$type": "ManagerProbe"}]}]})");
    Write("Scenes/C.json", R"({"$type": "Scene", "objects": [{"name": "Last"}]})");
    // The listener writes both to the journal, for the order among callbacks, and to loaded_, for
    // tests that only ask which scenes were loaded.
    loadedListener_ = SceneManager::Current().sceneLoaded.Subscribe([this](Scene& scene) {
      journal.push_back("sceneLoaded " + scene.name());
      loaded_.push_back(scene.name());
    });
  }

  // A hook that outlives scene loads.
  FrameHook& Hook() {
    // Created in the persistent scene, because an object in the active scene would be gone after
    // the first load and could not act again.
    GameObject& object = engine().CreateObject("Hook", engine().PersistentScene());
    return object.AddComponent<FrameHook>();
  }

  std::vector<std::string> loaded_;

 private:
  // Declared after loaded_, so it is destroyed first, while the list its callback writes to still
  // exists.
  Subscription loadedListener_;
};

// Loads B over A and follows one object that moved to the persistent scene and one that did not.
// Keeper has no entries in the journal of the second load: it is neither disabled nor destroyed
// nor woken again.
TEST_F(SceneManagerTest, LoadingReplacesTheScenesButKeepsPersistentObjects) {
  SceneManager::LoadScene("A");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
  Ref<GameObject> keeper = engine().Find("Keeper");
  Ref<GameObject> plain = engine().Find("Plain");
  ASSERT_TRUE(keeper && plain);
  EXPECT_TRUE(keeper->scene()->isPersistent());
  journal.clear();

  SceneManager::LoadScene("B");  // outside a frame: at once
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
  // The reference was taken while the object lived and turns none once the object is destroyed.
  EXPECT_TRUE(plain.IsNone());
  ASSERT_TRUE(keeper);
  EXPECT_NE(engine().Find("Fresh"), nullptr);
  ASSERT_EQ(engine().LoadedScenes().size(), 2u);  // B and the persistent scene
  EXPECT_EQ(engine().LoadedScenes()[0]->name(), "B");
  // The old scene goes before the new one wakes; the notification comes before Start.
  EXPECT_THAT(journal, ElementsAre("Plain.OnDisable", "Plain.OnDestroy", "Fresh.Awake",
                                   "Fresh.OnEnable", "sceneLoaded B"));
  Step();
  EXPECT_EQ(journal.back(), "Fresh.Start");
  EXPECT_THAT(Errors(), IsEmpty());
}

// Both ways of loading give the same error. The asynchronous one still returns an operation,
// already done, so a caller waiting on it does not wait forever.
TEST_F(SceneManagerTest, AnUnknownSceneIsAnErrorAndChangesNothing) {
  SceneManager::LoadScene("A");
  Ref<GameObject> plain = engine().Find("Plain");
  const std::string expected =
      "Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings "
      "or the AssetBundle has not been loaded.";
  SceneManager::LoadScene("Nowhere");
  EXPECT_THAT(Errors(), ElementsAre(expected));
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Nowhere");
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(load->isDone());
  // Running a few frames shows that nothing was left in the queue: no further error comes, and A
  // stays active.
  Step(3);
  EXPECT_THAT(Errors(), ElementsAre(expected, expected));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
  EXPECT_TRUE(plain);
  EXPECT_THAT(loaded_, ElementsAre("A"));
}

// Replaces the fixture's A with a scene whose object asks for B in its first Update. The frame is
// finished first, LateUpdate included, and only then is the old scene taken down and the new one
// woken. Fresh gets its Start in the following frame.
TEST_F(SceneManagerTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
  Write("Scenes/A.json", R"({"$type": "Scene", "objects": [
    {"name": "Asker", "components": [{"$type": "ManagerProbe", "LoadOnUpdate": "B"}]}]})");
  SceneManager::LoadScene("A");
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("Asker.Start", "Asker.Update asks for B", "active now: A",
                                   "Asker.LateUpdate", "Asker.OnDisable", "Asker.OnDestroy",
                                   "Fresh.Awake", "Fresh.OnEnable", "sceneLoaded B"));
  Step();
  EXPECT_EQ(journal.back(), "Fresh.Start");
}

// Runs the same check for both ways of loading. It starts from C, whose object has no probe, so
// unloading it adds nothing to the expected entries.
TEST_F(SceneManagerTest, SceneLoadedIsRaisedAfterAwakeAndBeforeStart) {
  SceneManager::LoadScene("C");
  for (bool async : {false, true}) {
    journal.clear();
    if (async) {
      auto load = SceneManager::LoadSceneAsync("B");
      // The limit of ten frames makes a load that never finishes fail the test instead of hanging
      // it.
      for (int frame = 0; frame < 10 && !load->isDone(); ++frame) Step();
      EXPECT_TRUE(load->isDone());
      EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    } else {
      SceneManager::LoadScene("B");
    }
    Step();
    EXPECT_THAT(journal,
                ElementsAre("Fresh.Awake", "Fresh.OnEnable", "sceneLoaded B", "Fresh.Start"))
        << (async ? "async" : "at once");
    // Goes back to C for the next pass; the entries this causes are cleared at the top of the
    // loop.
    SceneManager::LoadScene("C");
  }
}

// The load moves in four equal steps up to 0.9: 0.225, 0.45, 0.675 and 0.9. Until activation is
// allowed, the old scene stays active with its objects, and none of the new objects can be found.
TEST_F(SceneManagerTest, AnAsynchronousLoadIsHeldBackAtNinetyPercentUntilAllowed) {
  Write("Scenes/Big.json", R"({"$type": "Scene", "include": ["Scenes/Big1.json",
    "Scenes/Big2.json"], "objects": [{"name": "BigRoot"}]})");
  Write("Scenes/Big1.json", R"({"$type": "SceneInclude", "objects": [{"name": "Big1"}]})");
  Write("Scenes/Big2.json", R"({"$type": "SceneInclude", "objects": [{"name": "Big2"}]})");
  SceneManager::LoadScene("A");
  Ref<GameObject> plain = engine().Find("Plain");

  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Big");
  // Set before the first Step, as the load would otherwise be free to activate as soon as it was
  // ready.
  load->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  std::vector<float> progress;
  for (int frame = 0; frame < 8; ++frame) {
    Step();
    progress.push_back(load->progress());
    EXPECT_FALSE(load->isDone());
  }
  // A file a frame, so the bar moves; then it waits at 0.9.
  EXPECT_THAT(progress,
              ElementsAre(0.9f * 0.25f, 0.9f * 0.5f, 0.9f * 0.75f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
  EXPECT_TRUE(plain);
  EXPECT_EQ(engine().Find("BigRoot"), nullptr);

  // The waiting load has its files already, so a single frame is enough to switch scenes and bring
  // progress to 1.
  load->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Big");
  EXPECT_TRUE(plain.IsNone());
  EXPECT_NE(engine().Find("Big2"), nullptr);
  EXPECT_THAT(loaded_, ElementsAre("A", "Big"));
}

// Two loads asked for in one Update both run at the end of that frame, first B and then C, so the
// second does not replace the first.
TEST_F(SceneManagerTest, LoadsRunInTheOrderAskedFor) {
  FrameHook& hook = Hook();
  hook.action = [] {
    SceneManager::LoadScene("B");
    SceneManager::LoadScene("C");
  };
  Step();
  EXPECT_THAT(loaded_, ElementsAre("B", "C"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "C");

  // A load behind a held-back one waits for it.
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("B");
  load->allowSceneActivation = false;
  // The same hook can be used again because it lives in the persistent scene. Its request for A
  // queues behind the held-back B, and five frames pass without either of them.
  hook.action = [] { SceneManager::LoadScene("A"); };
  Step(5);
  EXPECT_THAT(loaded_, ElementsAre("B", "C"));
  load->allowSceneActivation = true;
  Step();
  // Once B is allowed, one frame completes both loads, still in the order they were asked for.
  EXPECT_THAT(loaded_, ElementsAre("B", "C", "B", "A"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
  EXPECT_THAT(Errors(), IsEmpty());
}

// The listener asks for C from within the notification for B. The name check ends the chain, since
// the notification for C asks for nothing more.
TEST_F(SceneManagerTest, AListenerMayLoadAnotherSceneAtOnce) {
  Subscription chain = SceneManager::Current().sceneLoaded.Subscribe([](Scene& scene) {
    if (scene.name() == "B") SceneManager::LoadScene("C");
  });
  SceneManager::LoadScene("B");
  EXPECT_THAT(loaded_, ElementsAre("B", "C"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "C");
  // No frame was run, so the chained load was already complete when the outer LoadScene returned.
  EXPECT_EQ(engine().Find("Fresh"), nullptr);
}

}  // namespace
}  // namespace Platform::Testing
