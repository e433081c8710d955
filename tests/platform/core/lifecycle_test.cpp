// Hook order, activation, destruction and handles.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine_fixture.h"
#include "platform/reflect/type_builder.h"

namespace Platform::Testing {
namespace {

// One list for all recorders, so that the order of hooks across different objects can be checked.
std::vector<std::string> journal;

// Adds "label.Hook" to the journal for each hook it gets.
class Recorder : public Component {
  COMPONENT(Recorder, Component)
 public:
  // Stays "?" for hooks that run before the label is set, as Awake and OnEnable do for a component
  // added to an active object outside a batch.
  std::string label = "?";
  // Lets a test act from inside Update, for example to destroy the component's own object.
  std::function<void(Recorder&)> onUpdate;

 protected:
  void Awake() override { journal.push_back(label + ".Awake"); }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void Start() override { journal.push_back(label + ".Start"); }
  void FixedUpdate() override { journal.push_back(label + ".FixedUpdate"); }
  void Update() override {
    journal.push_back(label + ".Update");
    // Runs after the journal entry, so the Update is on record even if the callback destroys this
    // component.
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

void Recorder::Reflect(TypeBuilder<Recorder>& type) {
  type.Field("label", &Recorder::label);
}

// The label is set after AddComponent returns. Hooks carry it only if they run later, as they do
// inside a load batch or on an inactive object; other tests clear the journal after adding.
Recorder& AddRecorder(GameObject& object, std::string label) {
  Recorder& r = object.AddComponent<Recorder>();
  r.label = std::move(label);
  return r;
}

class LifecycleTest : public EngineTest {
 protected:
  // The journal outlives each test, so entries left by the one before must go.
  LifecycleTest() { journal.clear(); }
};

TEST_F(LifecycleTest, HooksRunInFrameOrderAndCreationOrder) {
  engine().time().fixedDeltaTime = kStep;  // exactly one fixed step per frame
  GameObject& a = engine().CreateObject("a");
  GameObject& b = engine().CreateObject("b");
  {
    Engine::LoadBatch batch(engine());
    GameObject& c = engine().CreateObject("c");
    // This recorder is added before those of a and b, although object c is created last. The
    // expected order c, a, b therefore shows that hooks follow the creation of components, not of
    // objects.
    AddRecorder(c, "c");
  }
  journal.clear();  // c woke when the batch closed
  // Added outside a batch, so Awake and OnEnable run at once (labels are set afterwards).
  AddRecorder(a, "a");
  AddRecorder(b, "b");
  journal.clear();
  Step();
  // Start for everyone, fixed steps, Update in creation order, then LateUpdate.
  EXPECT_THAT(journal,
              ::testing::ElementsAre("c.Start", "a.Start", "b.Start", "c.FixedUpdate",
                                     "a.FixedUpdate", "b.FixedUpdate", "c.Update", "a.Update",
                                     "b.Update", "c.LateUpdate", "a.LateUpdate", "b.LateUpdate"));
  journal.clear();
  // The second frame has the same order but no Start, which each component gets once.
  Step();
  EXPECT_THAT(journal, ::testing::ElementsAre("c.FixedUpdate", "a.FixedUpdate", "b.FixedUpdate",
                                              "c.Update", "a.Update", "b.Update", "c.LateUpdate",
                                              "a.LateUpdate", "b.LateUpdate"));
}

// Inside the batch no hook runs. Closing it, at the end of the block, runs Awake and OnEnable,
// which by then see the label.
TEST_F(LifecycleTest, LoadBatchWakesObjectsAfterTheyAreFilled) {
  {
    Engine::LoadBatch batch(engine());
    GameObject& o = engine().CreateObject("o");
    AddRecorder(o, "filled");
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_THAT(journal, ::testing::ElementsAre("filled.Awake", "filled.OnEnable"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
  // Frames last 1/60 s, so the few stepped here stay far below 10 s.
  engine().time().fixedDeltaTime = 10.0;  // no fixed steps in this test
  GameObject& parent = engine().CreateObject("parent");
  GameObject& child = engine().CreateObject("child");
  child.transform().SetParent(&parent.transform());
  AddRecorder(child, "child");
  journal.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // Only the parent's own flag changed; the child's activeInHierarchy is false because of its
  // parent.
  EXPECT_TRUE(child.activeSelf());
  // No frame has run before this one, so the child has not had its Start yet. While it is inactive
  // the frame must give it neither Start nor Update.
  Step();
  EXPECT_THAT(journal, ::testing::ElementsAre("child.OnDisable"));
  journal.clear();
  parent.SetActive(true);
  Step();
  // Start comes only now, in the first frame the child is active, and Awake is not repeated.
  EXPECT_THAT(journal, ::testing::ElementsAre("child.OnEnable", "child.Start", "child.Update",
                                              "child.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesOnFirstActivation) {
  GameObject& o = engine().CreateObject("o");
  // Deactivated before the component is added, so even Awake has to wait for the activation, and
  // by then the label is set.
  o.SetActive(false);
  AddRecorder(o, "late");
  EXPECT_TRUE(journal.empty());
  o.SetActive(true);
  EXPECT_THAT(journal, ::testing::ElementsAre("late.Awake", "late.OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdates) {
  GameObject& o = engine().CreateObject("o");
  Recorder& r = AddRecorder(o, "r");
  // Gets Start out of the way, so that the journal afterwards shows only what disabling does.
  Step();
  journal.clear();
  r.SetEnabled(false);
  Step();
  EXPECT_THAT(journal, ::testing::ElementsAre("r.OnDisable"));
}

TEST_F(LifecycleTest, RefReadsAsNoneAfterDestroyAndMemoryOutlivesTheFrame) {
  GameObject& o = engine().CreateObject("o");
  GameObject& child = engine().CreateObject("child");
  child.transform().SetParent(&o.transform());
  Recorder& r = AddRecorder(child, "r");
  Ref<GameObject> objectRef(&o);
  Ref<GameObject> childRef(&child);
  Ref<Recorder> componentRef(&r);
  Ref<Transform> transformRef(&child.transform());
  journal.clear();

  // Destroying the parent takes the child, its transform and its recorder along. The handles read
  // as none and the hooks have run as soon as the call returns, without waiting for a frame.
  engine().Destroy(o);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(transformRef);
  EXPECT_TRUE(objectRef == nullptr);
  EXPECT_THAT(journal, ::testing::ElementsAre("r.OnDisable", "r.OnDestroy"));
  EXPECT_EQ(engine().Find("o"), nullptr);
  Step();  // frees the memory; the handles still read as none
  // Reading through the handle must stay valid although the component's memory is gone.
  EXPECT_EQ(componentRef.Get(), nullptr);
}

TEST_F(LifecycleTest, ComponentMayDestroyItsObjectDuringUpdate) {
  GameObject& o = engine().CreateObject("o");
  Recorder& r = AddRecorder(o, "self");
  // The object is destroyed while its own Update is still on the stack, so its memory must last
  // until that call has returned.
  r.onUpdate = [](Recorder& me) { me.gameObject().engine().Destroy(me.gameObject()); };
  // Stands next in the update order and must survive the destruction of its neighbour.
  Recorder& after = AddRecorder(engine().CreateObject("next"), "next");
  Ref<Recorder> ref(&r);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<Recorder>(&after));
  Step(2);
  // Three frames have run in all, but the component was destroyed in the first, so it has a single
  // Update.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "self.Update"), 1);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  GameObject& o = engine().CreateObject("o");
  Recorder& r = AddRecorder(o, "r");
  engine().Destroy(r);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  // Only the component is gone; the object can still be found by name.
  EXPECT_EQ(engine().Find("o"), &o);
}

TEST_F(LifecycleTest, RefCastChecksTheType) {
  GameObject& o = engine().CreateObject("o");
  Ref<Component> base(&AddRecorder(o, "r"));
  EXPECT_TRUE(RefCast<Recorder>(base));
  // Reports the type of Component as its own, so the cast, which goes by the reported type, must
  // not take it for a Recorder.
  struct Other : Component {
    const TypeInfo& GetType() const override { return Component::StaticType(); }
  };
  Ref<Component> other(&static_cast<Component&>(o.AddComponent<Other>()));
  EXPECT_FALSE(RefCast<Recorder>(other));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveUnloadingTheirScene) {
  Scene& first = engine().CreateScene("First");
  engine().SetActiveScene(first);
  GameObject& keeper = engine().CreateObject("keeper");
  GameObject& keeperChild = engine().CreateObject("keeperChild");
  keeperChild.transform().SetParent(&keeper.transform());
  GameObject& temporary = engine().CreateObject("temporary");
  // Called on the child on purpose: the parent must become persistent too, as the check of
  // keeper's scene shows.
  engine().DontDestroyOnLoad(keeperChild);  // moves the whole root
  Ref<GameObject> keep(&keeper), keepChild(&keeperChild), gone(&temporary);

  engine().UnloadAllScenes();
  Step();
  EXPECT_TRUE(keep);
  EXPECT_TRUE(keepChild);
  EXPECT_FALSE(gone);
  EXPECT_EQ(keeper.scene(), &engine().PersistentScene());
  EXPECT_EQ(engine().Find("keeperChild"), &keeperChild);

  // A child made in a scene after its parent was kept goes with the parent.
  Scene& second = engine().CreateScene("second");
  engine().SetActiveScene(second);
  GameObject& lateChild = engine().CreateObject("lateChild");
  // The child starts in the second scene, and taking a parent from the persistent scene moves it
  // there. That is why the next unload leaves it alive.
  lateChild.transform().SetParent(&keeper.transform());
  Ref<GameObject> late(&lateChild);
  EXPECT_EQ(lateChild.scene(), &engine().PersistentScene());
  engine().UnloadAllScenes();
  Step();
  EXPECT_TRUE(late);
}

TEST_F(LifecycleTest, FindByTypeAndTagSkipInactiveObjects) {
  GameObject& a = engine().CreateObject("a");
  a.tag = "GameController";
  GameObject& b = engine().CreateObject("b");
  b.tag = "GameController";
  AddRecorder(a, "a");
  AddRecorder(b, "b");
  // Object a was made first, so a search in creation order that ignored activity would return it
  // and not b.
  a.SetActive(false);
  EXPECT_EQ(engine().FindWithTag("GameController"), &b);
  EXPECT_EQ(engine().FindGameObjectsWithTag("GameController").size(), 1u);
  EXPECT_EQ(engine().FindObjectOfType<Recorder>()->label, "b");
  // Passing true includes inactive objects, so both recorders count.
  EXPECT_EQ(engine().FindObjectsOfType<Recorder>(true).size(), 2u);
}

}  // namespace
}  // namespace Platform::Testing
