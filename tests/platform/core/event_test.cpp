// Multicast events and designer-wired event lists.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine_fixture.h"
#include "platform/core/event.h"
#include "platform/core/event_list.h"
#include "platform/reflect/type_builder.h"

namespace Platform::Testing {
namespace {

TEST(EventTest, ListenerRemovedDuringDispatchIsNotCalledAfterwards) {
  Event<int> event;
  std::vector<std::string> calls;
  // Captured by reference, because the id is known only after the first listener has been added.
  ListenerId second = 0;
  event.Add([&](int) {
    calls.push_back("first");
    event.Remove(second);
  });
  second = event.Add([&](int) { calls.push_back("second"); });
  event.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });
  // The first listener removes the second before its turn, so this same raise must skip it and
  // still reach the third.
  event.Invoke(7);
  EXPECT_THAT(calls, ::testing::ElementsAre("first", "third 7"));
  EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, ListenerAddedDuringDispatchWaitsForTheNextRaise) {
  Event<> event;
  int late = 0;
  // Every raise adds one more counter. The first raise only adds one; the second calls that one
  // and adds another, which waits in turn, so late ends at 1.
  event.Add([&] { event.Add([&] { ++late; }); });
  event.Invoke();
  EXPECT_EQ(late, 0);
  event.Invoke();
  EXPECT_EQ(late, 1);
}

TEST(EventTest, ListenerMayRemoveItselfAndOthersMayClearTheList) {
  Event<> event;
  int calls = 0;
  ListenerId self = 0;
  self = event.Add([&] {
    ++calls;
    event.Remove(self);
  });
  event.Add([&] { event.Clear(); });
  event.Add([&] { ++calls; });  // cleared by the listener before it
  // In this raise the first listener counts and removes itself, the second clears the list and the
  // third is never reached. The second raise finds no listeners, so the count stays at 1.
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(event.HasListeners());
}

TEST(EventTest, SubscriptionRemovesItsListenerWhenItGoesEvenAfterTheEvent) {
  auto event = std::make_unique<Event<>>();
  int calls = 0;
  {
    // The subscription ends with this block, so the raise after it must not count.
    Subscription s = event->Subscribe([&] { ++calls; });
    event->Invoke();
  }
  event->Invoke();
  EXPECT_EQ(calls, 1);
  Subscription outlives = event->Subscribe([&] { ++calls; });
  event.reset();
  outlives.Reset();  // must not touch the gone event
  SUCCEED();
}

// Writes down each operation with its argument, so a test can check both the order of calls and
// the values passed.
class Door : public Component {
  COMPONENT(Door, Component)
 public:
  std::vector<std::string> calls;
  void Open() { calls.push_back("Open"); }
  void SetCode(int code) { calls.push_back("SetCode " + std::to_string(code)); }
  void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v)); }
  void Focus(Ref<GameObject> who) { calls.push_back("Focus " + (who ? who->name : "none")); }
};

// Event lists find operations by these names. Close is not among them, which the test of broken
// calls relies on.
void Door::Reflect(TypeBuilder<Door>& type) {
  type.Operation("Open", &Door::Open)
      .Operation("SetCode", &Door::SetCode)
      .Operation("SetVolume", &Door::SetVolume)
      .Operation("Focus", &Door::Focus);
}

class EventListTest : public EngineTest {};

TEST_F(EventListTest, PersistentCallsRunBeforeRuntimeListenersWithTheirArguments) {
  GameObject& doorObject = engine().CreateObject("door");
  Door& door = doorObject.AddComponent<Door>();
  GameObject& panel = engine().CreateObject("panel");
  GameObject& thief = engine().CreateObject("thief");

  EventList<> onClick;
  // Each entry names a target object, a type on it and an operation, then a constant argument, an
  // object argument and whether to pass the event's own value instead. The type "GameObject"
  // addresses the target itself and not one of its components.
  onClick.persistentCalls = {
      {Ref<GameObject>(&doorObject), "Door", "Open", std::nullopt, {}, false},
      {Ref<GameObject>(&doorObject), "Door", "SetCode", Json(4711), {}, false},
      {Ref<GameObject>(&doorObject), "Door", "Focus", std::nullopt, Ref<GameObject>(&thief), false},
      {Ref<GameObject>(&panel), "GameObject", "SetActive", Json(false), {}, false},
  };
  onClick.AddListener([&] { door.calls.push_back("listener"); });
  onClick.Invoke();
  EXPECT_THAT(door.calls,
              ::testing::ElementsAre("Open", "SetCode 4711", "Focus thief", "listener"));
  EXPECT_FALSE(panel.activeSelf());

  onClick.RemoveAllListeners();  // the designer's calls stay
  door.calls.clear();
  onClick.Invoke();
  // Open, SetCode and Focus; the fourth call goes to the panel and leaves no entry here.
  EXPECT_EQ(door.calls.size(), 3u);
}

TEST_F(EventListTest, DynamicCallsReceiveTheEventsValue) {
  GameObject& o = engine().CreateObject("mixer");
  Door& door = o.AddComponent<Door>();
  EventList<float> onValueChanged;
  // With the last flag true, SetVolume gets the 0.5 passed to Invoke. std::to_string prints six
  // decimals, hence "0.500000".
  onValueChanged.persistentCalls = {
      {Ref<GameObject>(&o), "Door", "SetVolume", std::nullopt, {}, true}};
  onValueChanged.Invoke(0.5f);
  EXPECT_THAT(door.calls, ::testing::ElementsAre("SetVolume 0.500000"));
}

TEST_F(EventListTest, BrokenCallsAreSkippedWithAWarning) {
  GameObject& o = engine().CreateObject("door");
  Door& door = o.AddComponent<Door>();
  GameObject& gone = engine().CreateObject("gone");
  EventList<> list;
  // Four entries fail in different ways: a destroyed target, a missing component, an unknown
  // operation and text where SetCode takes a number. The fifth is sound and must still run after
  // them.
  list.persistentCalls = {
      {Ref<GameObject>(&gone), "Door", "Open", std::nullopt, {}, false},
      {Ref<GameObject>(&o), "Lamp", "Open", std::nullopt, {}, false},
      {Ref<GameObject>(&o), "Door", "Close", std::nullopt, {}, false},
      {Ref<GameObject>(&o), "Door", "SetCode", Json("four"), {}, false},
      {Ref<GameObject>(&o), "Door", "Open", std::nullopt, {}, false},
  };
  // Destroyed only after the list is filled, so the reference was good when it was stored.
  engine().Destroy(gone);
  list.Invoke();
  EXPECT_THAT(door.calls, ::testing::ElementsAre("Open"));
  EXPECT_TRUE(log_.Contains("Event call Door.Open has no target object; skipped."));
  EXPECT_TRUE(log_.Contains("'door' has no Lamp"));
  EXPECT_TRUE(log_.Contains("Door has no operation Close"));
  EXPECT_TRUE(log_.Contains("bad argument"));
}

}  // namespace
}  // namespace Platform::Testing
