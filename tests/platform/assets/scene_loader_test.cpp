// Scene files: fields of every kind, references, prefab instances with overrides, includes,
// enumerations, and the messages that name the place of bad data.

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "asset_test_support.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/event_list.h"
#include "platform/reflect/type_builder.h"

namespace Platform::Testing {
namespace {
// Writes JSON scene, prefab and include files, loads them through SceneManager, and compares the
// resulting objects and messages with exact expectations. Two probe components are filled by the
// loader through their Reflect functions, and their callbacks append to a shared journal, which
// shows the order of waking. LoaderProbe also takes a snapshot of its own fields in Awake, so a
// test can tell what was set before waking from what came later. The fixture registers both probes
// and empties the journal before a test body runs; the tests then load a text with LoadMain and
// look objects up by name. Line and column numbers in expected messages count from the first
// character of the JSON text, so changing the layout of such a text changes the expectations.
enum class Mood : int { Calm = 0, Happy = 2, Angry = 7 };
}  // namespace
}  // namespace Platform::Testing

// The specialization has to stand outside Platform::Testing, in a scope that encloses Platform,
// and before LoaderProbe::Reflect, which registers a field of type Mood.
template <>
struct Platform::EnumTraits<Platform::Testing::Mood> {
  using E = Platform::Testing::Mood;
  // These texts are what a scene file may write for the value. They are matched with their case:
  // "Angry" gives 7, while "angry" is refused.
  static constexpr std::array entries{EnumEntry<E>{E::Calm, "Calm"},
                                      EnumEntry<E>{E::Happy, "Happy"},
                                      EnumEntry<E>{E::Angry, "Angry"}};
};

namespace Platform::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Shared by both probe types and filled in call order as "<object name>.<callback>". LoadMain does
// not clear it, so a test that loads twice would see the entries of both loads.
std::vector<std::string> journal;

// A record nested inside a component field. A bad member is reported with its path, as in
// LoaderProbe.Record/Level, and the other members are still read.
struct LoaderStats {
  RECORD(LoaderStats)
  int Level = 1;
  std::vector<std::string> Items;
};
void LoaderStats::Reflect(TypeBuilder<LoaderStats>& type) {
  type.Field("Level", &LoaderStats::Level).Field("Items", &LoaderStats::Items);
}

// The target for typed references and for event entries. It notes both Awake and OnEnable, which
// lets a test tell a disabled component, which only wakes, from an enabled one.
class LoaderPeer : public Component {
  COMPONENT(LoaderPeer, Component)
 public:
  int Value = 0;
  // Not registered in Reflect, so it is no field of the scene file and only calls to Poke change
  // it.
  int pokes = 0;
  void Poke() { ++pokes; }

 protected:
  void Awake() override { journal.push_back(gameObject().name + ".Awake"); }
  void OnEnable() override { journal.push_back(gameObject().name + ".OnEnable"); }
};
// The operation name is what an event entry in a scene file gives under "operation", next to the
// component type that has it.
void LoaderPeer::Reflect(TypeBuilder<LoaderPeer>& type) {
  type.Field("Value", &LoaderPeer::Value).Operation("Poke", &LoaderPeer::Poke);
}

// Holds one field of each kind the tests load. Several defaults, such as 1.5 for Speed and "none"
// for Label, are compared literally by tests that expect a field to stay untouched, so changing
// one here means changing those tests.
class LoaderProbe : public Component {
  COMPONENT(LoaderProbe, Component)
 public:
  bool Flag = false;
  int Count = 0;
  float Speed = 1.5f;
  double Precise = 0.0;
  std::string Label = "none";
  Mood Feeling = Mood::Calm;
  std::vector<int> Numbers;
  std::optional<int> Maybe;
  glm::vec2 Size{0.0f};
  glm::vec3 Offset{0.0f};
  glm::vec4 Tint{1.0f};
  // The glm constructor takes w first, so this is the identity rotation, not a half turn about x.
  glm::quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
  LoaderStats Record;
  Ref<GameObject> Target;
  Ref<Transform> Anchor;
  Ref<LoaderPeer> Peer;
  std::vector<Ref<GameObject>> Targets;
  EventList<> OnPoke;

  // Every field as Awake saw it, references written as {"$ref": "<object name>"}.
  Json seen;
  // Stays all zero until Awake copies Turn. Multiplying a vector by a zero quaternion leaves the
  // vector as it was, so the rotation check in the first test fails if Awake did not run.
  glm::quat seenTurn{0.0f, 0.0f, 0.0f, 0.0f};

 protected:
  void Awake() override {
    journal.push_back(gameObject().name + ".Awake");
    seen = Json::object();
    // Goes through the registered fields rather than naming them, so a field added to Reflect
    // joins the snapshot by itself. The snapshot and seenTurn are not registered, which keeps the
    // snapshot from containing itself.
    for (const FieldInfo* field : GetType().AllFields()) {
      seen[field->name] = field->write(static_cast<const Component*>(this));
    }
    seenTurn = Turn;
  }
};
// The names given here are the keys in scene files, the keys of the snapshot, and the part after
// the dot in messages such as LoaderProbe.Speed. Renaming one breaks all three uses.
void LoaderProbe::Reflect(TypeBuilder<LoaderProbe>& type) {
  type.Field("Flag", &LoaderProbe::Flag)
      .Field("Count", &LoaderProbe::Count)
      .Field("Speed", &LoaderProbe::Speed)
      .Field("Precise", &LoaderProbe::Precise)
      .Field("Label", &LoaderProbe::Label)
      .Field("Feeling", &LoaderProbe::Feeling)
      .Field("Numbers", &LoaderProbe::Numbers)
      .Field("Maybe", &LoaderProbe::Maybe)
      .Field("Size", &LoaderProbe::Size)
      .Field("Offset", &LoaderProbe::Offset)
      .Field("Tint", &LoaderProbe::Tint)
      .Field("Turn", &LoaderProbe::Turn)
      .Field("Record", &LoaderProbe::Record)
      .Field("Target", &LoaderProbe::Target)
      .Field("Anchor", &LoaderProbe::Anchor)
      .Field("Peer", &LoaderProbe::Peer)
      .Field("Targets", &LoaderProbe::Targets)
      .Field("OnPoke", &LoaderProbe::OnPoke);
}

class SceneLoaderTest : public AssetTest {
 protected:
  // Registration has to come before the first load, because a component type the loader does not
  // know is reported as an error and skipped.
  SceneLoaderTest() {
    RegisterType<LoaderPeer>();
    RegisterType<LoaderProbe>();
    journal.clear();
  }

  // The scene is found by its bare name, without folder or extension. A second call in the same
  // test overwrites the file and loads it anew, which the enumeration test relies on.
  void LoadMain(std::string_view text) {
    Write("Scenes/Main.json", text);
    SceneManager::LoadScene("Main");
  }
  // The first object in scene order wins when names repeat. Tests with several objects of one name
  // take them by index from objects() instead.
  GameObject& Object(std::string_view name) {
    GameObject* found = nullptr;
    for (GameObject* object : SceneManager::GetActiveScene().objects()) {
      if (object->name == name && !found) found = object;
    }
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Looks only at the first object with the name, so a component on a later namesake is not found.
  template <class T>
  T& Get(std::string_view name) {
    T* found = Object(name).GetComponent<T>();
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Gives the names in the scene's own order, parents before their children, and includes inactive
  // objects and duplicate names.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (GameObject* object : SceneManager::GetActiveScene().objects()) {
      names.push_back(object->name);
    }
    return names;
  }
};

// Builds the form a reference has in the snapshot. It carries the object's name, not the id from
// the file: {"$ref": "other"} in the scene is expected back as {"$ref": "Other"}.
Json Reference(const char* name) {
  return Json{{"$ref", name}};
}

// Loads each registered field with a value other than its default and checks the snapshot, so a
// field filled only after Awake would fail here. Probe refers to Other, which the file defines
// later, and also to itself.
TEST_F(SceneLoaderTest, FieldsOfEveryKindAndForwardReferencesAreSetBeforeAwake) {
  LoadMain(R"({"$type": "Scene", "objects": [
    {"$id": "probe", "name": "Probe", "components": [{"$type": "LoaderProbe",
      "Flag": true, "Count": 42, "Speed": 2.5, "Precise": 0.125, "Label": "hello",
      "Feeling": "Happy", "Numbers": [3, 1, 2], "Maybe": 9, "Size": [1, 2],
      "Offset": {"x": 1, "z": 3}, "Tint": [0.5, 0.25, 1, 1], "Turn": [0, 90, 0],
      "Record": {"Level": 4, "Items": ["key", "rod"]},
      "Target": {"$ref": "other"}, "Anchor": {"$ref": "other"}, "Peer": {"$ref": "other"},
      "Targets": [{"$ref": "other"}, null, {"$ref": "probe"}],
      "OnPoke": [{"target": {"$ref": "other"}, "component": "LoaderPeer", "operation": "Poke"}]
    }]},
    {"$id": "other", "name": "Other", "components": [{"$type": "LoaderPeer", "Value": 5}]}
  ]})");
  EXPECT_THAT(Errors(), ElementsAre());
  EXPECT_THAT(Warnings(), ElementsAre());
  // Awake and OnEnable in creation order, after every object was filled.
  EXPECT_THAT(journal, ElementsAre("Probe.Awake", "Other.Awake", "Other.OnEnable"));

  LoaderProbe& probe = Get<LoaderProbe>("Probe");
  const Json& seen = probe.seen;
  EXPECT_EQ(seen["Flag"], true);
  EXPECT_EQ(seen["Count"], 42);
  EXPECT_EQ(seen["Speed"], 2.5);
  EXPECT_EQ(seen["Precise"], 0.125);
  EXPECT_EQ(seen["Label"], "hello");
  // The file names the value "Happy", but writing the field gives the underlying number.
  EXPECT_EQ(seen["Feeling"], 2);
  EXPECT_EQ(seen["Numbers"], Json::parse("[3, 1, 2]"));
  EXPECT_EQ(seen["Maybe"], 9);
  EXPECT_EQ(seen["Size"], Json::parse("[1, 2]"));
  // The file gives only x and z; the missing y keeps its default 0, so {"x": 1, "z": 3} becomes
  // [1, 0, 3].
  EXPECT_EQ(seen["Offset"], Json::parse("[1, 0, 3]"));
  EXPECT_EQ(seen["Tint"], Json::parse("[0.5, 0.25, 1, 1]"));
  // Three numbers for a rotation are angles in degrees. A turn of 90 about y carries (0, 0, 1) to
  // (1, 0, 0); rotating a vector avoids comparing quaternions, where q and -q mean the same
  // rotation.
  const glm::vec3 turned = probe.seenTurn * glm::vec3(0, 0, 1);
  EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
  EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
  EXPECT_EQ(seen["Record"], Json::parse(R"({"Level": 4, "Items": ["key", "rod"]})"));
  // The other object comes later in the file: forward references are resolved too.
  EXPECT_EQ(seen["Target"], Reference("Other"));
  EXPECT_EQ(seen["Anchor"], Reference("Other"));
  EXPECT_EQ(seen["Peer"], Reference("Other"));
  // The null entry keeps its place as an empty reference, so the list still has three elements.
  EXPECT_EQ(seen["Targets"], Json::array({Reference("Other"), nullptr, Reference("Probe")}));
  EXPECT_EQ(seen["OnPoke"][0]["target"], Reference("Other"));

  LoaderPeer& other = Get<LoaderPeer>("Other");
  // The file refers to an object in all three cases, and the type of the field decides what is
  // taken from it: the object itself, its LoaderPeer or its Transform.
  EXPECT_EQ(probe.Peer.Get(), &other);
  EXPECT_EQ(probe.Anchor.Get(), &other.transform());
  // Invoking the event shows that the entry is bound to the live component, not merely stored as
  // data.
  probe.OnPoke.Invoke();
  EXPECT_EQ(other.pokes, 1);
}

// Covers the properties of objects themselves, and the difference between an object with "active"
// false and a component with "$enabled" false.
TEST_F(SceneLoaderTest, ObjectPropertiesHierarchyAndEnabledFlags) {
  LoadMain(R"({"$type": "Scene", "objects": [
    {"name": "Root", "tag": "Player", "layer": 9, "position": [1, 2, 3],
     "rotation": [0, 90, 0], "scale": [2, 2, 2], "children": [
       {"name": "Hidden", "active": false, "position": [0, 0, 1],
        "components": [{"$type": "LoaderPeer"}]},
       {"name": "Quiet", "components": [{"$type": "LoaderPeer", "$enabled": false}]}]},
    {"name": "Plain"}
  ]})");
  EXPECT_THAT(Errors(), ElementsAre());
  GameObject& root = Object("Root");
  EXPECT_EQ(root.tag, "Player");
  EXPECT_EQ(root.layer, 9);
  EXPECT_EQ(root.transform().localPosition, glm::vec3(1, 2, 3));
  EXPECT_EQ(root.transform().localScale, glm::vec3(2, 2, 2));
  GameObject& hidden = Object("Hidden");
  // Comparing parents first makes the world position below meaningful, since it combines the
  // child's local values with those of Root.
  ASSERT_EQ(hidden.transform().parent(), &root.transform());
  EXPECT_FALSE(hidden.activeSelf());
  // Local values: (0,0,1) scaled by 2 and turned a quarter about y lands at +2 on x.
  const glm::vec3 world = hidden.transform().position();
  // The offset (2, 0, 0) is added to Root's position (1, 2, 3), which gives (3, 2, 3).
  EXPECT_NEAR(world.x, 3.0f, 1e-5f);
  EXPECT_NEAR(world.y, 2.0f, 1e-5f);
  EXPECT_NEAR(world.z, 3.0f, 1e-5f);
  EXPECT_FALSE(Get<LoaderPeer>("Quiet").enabled());
  // Plain states neither tag nor layer, so these are the defaults of a new object.
  EXPECT_EQ(Object("Plain").tag, "Untagged");
  EXPECT_EQ(Object("Plain").layer, 0);
  // An inactive object does not wake; a disabled component wakes but is not enabled.
  EXPECT_THAT(journal, ElementsAre("Quiet.Awake"));
  // Children follow their parent before the next root comes, and Hidden is listed although it is
  // inactive.
  EXPECT_THAT(Names(), ElementsAre("Root", "Hidden", "Quiet", "Plain"));
}

// Three ways a reference can go: the object exists but lacks the component, the id is unknown, or
// the id is used twice. None of them is an error. The missing component leaves the field none
// without a message, while the other two cases give warnings.
TEST_F(SceneLoaderTest, ReferencesThatCannotBeMetAreLeftNone) {
  LoadMain(R"({"$type": "Scene", "objects": [
    {"$id": "bare", "name": "Bare"},
    {"$id": "bare", "name": "Twin"},
    {"name": "Thing", "components": [{"$type": "LoaderProbe",
      "Peer": {"$ref": "bare"}, "Target": {"$ref": "ghost"}, "Anchor": {"$ref": "bare"}}]}
  ]})");
  LoaderProbe& probe = Get<LoaderProbe>("Thing");
  EXPECT_TRUE(probe.Peer.IsNone());  // Bare has no LoaderPeer
  EXPECT_TRUE(probe.Target.IsNone());
  // Both Bare and Twin claim the id; the first one keeps it, so the reference does not move to the
  // later object.
  EXPECT_EQ(probe.Anchor.Get(), &Object("Bare").transform());
  // The duplicate is located at the opening brace of the second object, and the unknown id at the
  // value of the field, not at its key.
  EXPECT_THAT(Warnings(),
              ElementsAre("Scenes/Main.json:3:5: the id 'bare' already belongs to 'Bare'; "
                          "references to it find that object.",
                          "Scenes/Main.json:5:43: LoaderProbe.Target on 'Thing': no object has "
                          "the id 'ghost'; left none."));
  EXPECT_THAT(Errors(), ElementsAre());
}

// Each case loads a fresh scene with one value for Feeling. A number is taken even when no entry
// has it, as 5 shows, while a text must match an entry exactly. The value true is refused rather
// than read as 1, and a refused value leaves the default Calm.
TEST_F(SceneLoaderTest, EnumerationsByNameOrNumber) {
  struct Case {
    const char* value;
    Mood expected;
    bool error;
  };
  for (const Case& c :
       {Case{R"("Angry")", Mood::Angry, false}, Case{"2", Mood::Happy, false},
        Case{"5", static_cast<Mood>(5), false}, Case{R"("angry")", Mood::Calm, true},
        Case{R"("Sulky")", Mood::Calm, true}, Case{"true", Mood::Calm, true}}) {
    // Messages add up over loads, so without clearing them the error count of one case would
    // include those of earlier ones.
    log_.Clear();
    LoadMain(std::string(R"({"$type": "Scene", "objects": [{"name": "Thing", "components": [)") +
             R"({"$type": "LoaderProbe", "Feeling": )" + c.value + "}]}]}");
    EXPECT_EQ(Get<LoaderProbe>("Thing").Feeling, c.expected) << c.value;
    EXPECT_EQ(Errors().size(), c.error ? 1u : 0u) << c.value;
  }
}

// Places the same prefab three times and checks that each instance has its own objects. Ids inside
// a prefab are local to the instance; from the scene they are reached as "<instance id>/<inner
// id>". Overrides are keyed by inner id, with "$root" for the root object, and references within
// them use the scene's paths, as "front/handle" does.
TEST_F(SceneLoaderTest, PrefabInstancesWithOverridesAndReferencesIntoThem) {
  Write("Resources/Prefabs/Door.json", R"({"$type": "Prefab", "root":
    {"$id": "door", "name": "Door",
     "components": [{"$type": "LoaderProbe", "Count": 5, "Target": {"$ref": "handle"}}],
     "children": [{"$id": "handle", "name": "Handle", "position": [0.5, 1, 0],
                   "components": [{"$type": "LoaderPeer", "Value": 1}]}]}})");
  LoadMain(R"({"$type": "Scene", "objects": [
    {"$prefab": "Prefabs/Door", "$id": "front", "name": "FrontDoor", "position": [10, 0, 0],
     "overrides": {
       "handle": {"name": "Knob", "components": {"LoaderPeer": {"Value": 7}}},
       "$root": {"tag": "Door",
                 "components": {"LoaderProbe": {"Label": "front", "Peer": {"$ref": "front/handle"}}}}}},
    {"$prefab": "Prefabs/Door", "$id": "back"},
    {"$prefab": "Prefabs/Door", "name": "Anonymous"},
    {"name": "Watcher", "components": [{"$type": "LoaderProbe",
      "Target": {"$ref": "front/handle"}, "Anchor": {"$ref": "back"},
      "Targets": [{"$ref": "back/handle"}, {"$ref": "front/door"}]}]}
  ]})");
  EXPECT_THAT(Errors(), ElementsAre());
  EXPECT_THAT(Warnings(), ElementsAre());
  // An instance without a "name" keeps the one from the prefab, so the second is called Door. An
  // override may rename an inner object, which turns the first Handle into Knob.
  EXPECT_THAT(Names(),
              ElementsAre("FrontDoor", "Knob", "Door", "Handle", "Anonymous", "Handle", "Watcher"));
  // Taken by position because two objects are called Handle, and a lookup by name would reach only
  // the first. The indexes follow the order checked just above.
  const std::vector<GameObject*> objects = SceneManager::GetActiveScene().objects();
  GameObject& front = *objects[0];
  GameObject& knob = *objects[1];
  GameObject& back = *objects[2];
  GameObject& backHandle = *objects[3];
  GameObject& anonymous = *objects[4];
  GameObject& anonymousHandle = *objects[5];

  LoaderProbe& frontProbe = *front.GetComponent<LoaderProbe>();
  EXPECT_EQ(front.tag, "Door");
  EXPECT_EQ(front.transform().localPosition, glm::vec3(10, 0, 0));
  EXPECT_EQ(frontProbe.Count, 5);
  EXPECT_EQ(frontProbe.Label, "front");
  EXPECT_EQ(frontProbe.Target.Get(), &knob);  // each instance reaches its own handle
  EXPECT_EQ(frontProbe.Peer.Get(), knob.GetComponent<LoaderPeer>());
  EXPECT_EQ(knob.GetComponent<LoaderPeer>()->Value, 7);
  // The override for the handle gives only a name and a component value; its position still comes
  // from the prefab.
  EXPECT_EQ(knob.transform().localPosition, glm::vec3(0.5f, 1, 0));

  // The overrides of one instance stay with it.
  LoaderProbe& backProbe = *back.GetComponent<LoaderProbe>();
  EXPECT_EQ(back.tag, "Untagged");
  EXPECT_EQ(backProbe.Label, "none");
  EXPECT_EQ(backProbe.Target.Get(), &backHandle);
  EXPECT_EQ(backHandle.GetComponent<LoaderPeer>()->Value, 1);
  // This instance has no "$id", so the scene cannot refer into it, yet the reference inside the
  // prefab still finds its own handle.
  EXPECT_EQ(anonymous.GetComponent<LoaderProbe>()->Target.Get(), &anonymousHandle);

  LoaderProbe& watcher = Get<LoaderProbe>("Watcher");
  EXPECT_EQ(watcher.Target.Get(), &knob);
  // The instance id alone leads to the root object of the instance.
  EXPECT_EQ(watcher.Anchor.Get(), &back.transform());
  ASSERT_EQ(watcher.Targets.size(), 2u);
  EXPECT_EQ(watcher.Targets[0].Get(), &backHandle);
  // The root can also be reached by its inner id, so "front/door" and "front" name the same
  // object.
  EXPECT_EQ(watcher.Targets[1].Get(), &front);
}

// House contains an instance of Door, and each level adds its instance id to the path:
// "home/entry/handle" goes from the scene through House and Door to the handle. Overrides from
// both levels apply to that one object: House renames it, and the scene sets its Value to 3.
TEST_F(SceneLoaderTest, NestedPrefabsAreAddressedThroughEachInstance) {
  Write("Resources/Prefabs/Door.json", R"({"$type": "Prefab", "root":
    {"$id": "door", "name": "Door",
     "components": [{"$type": "LoaderProbe", "Target": {"$ref": "handle"}}],
     "children": [{"$id": "handle", "name": "Handle",
                   "components": [{"$type": "LoaderPeer", "Value": 1}]}]}})");
  Write("Resources/Prefabs/House.json", R"({"$type": "Prefab", "root":
    {"name": "House", "children": [
      {"$prefab": "Prefabs/Door", "$id": "entry", "overrides": {"handle": {"name": "HouseKnob"}}}]}})");
  LoadMain(R"({"$type": "Scene", "objects": [
    {"$prefab": "Prefabs/House", "$id": "home",
     "overrides": {"entry/handle": {"components": {"LoaderPeer": {"Value": 3}}}}},
    {"name": "Watcher", "components": [{"$type": "LoaderProbe",
      "Target": {"$ref": "home/entry/handle"}, "Anchor": {"$ref": "home/entry"}}]}
  ]})");
  EXPECT_THAT(Errors(), ElementsAre());
  EXPECT_THAT(Names(), ElementsAre("House", "Door", "HouseKnob", "Watcher"));
  GameObject& knob = Object("HouseKnob");
  EXPECT_EQ(knob.GetComponent<LoaderPeer>()->Value, 3);
  // The door's own reference says just "handle" and is resolved inside the inner instance, however
  // deep that instance lies.
  EXPECT_EQ(Get<LoaderProbe>("Door").Target.Get(), &knob);
  EXPECT_EQ(Get<LoaderProbe>("Watcher").Target.Get(), &knob);
  EXPECT_EQ(Get<LoaderProbe>("Watcher").Anchor.Get(), &Object("Door").transform());
}

// Ids form one space over the scene and its includes, in both directions: M refers to an object
// two includes away, and B refers back to M. Include paths carry folder and extension, unlike the
// names of scenes and prefabs. C, included by A, comes after A's own object and before B.
TEST_F(SceneLoaderTest, IncludedFilesAddTheirObjectsAndShareIds) {
  Write("Scenes/Parts/A.json",
        R"({"$type": "SceneInclude", "include": ["Scenes/Parts/C.json"],
            "objects": [{"name": "A"}]})");
  Write("Scenes/Parts/B.json", R"({"$type": "SceneInclude", "objects": [
    {"name": "B", "components": [{"$type": "LoaderProbe", "Target": {"$ref": "m"}}]}]})");
  Write("Scenes/Parts/C.json",
        R"({"$type": "SceneInclude", "objects": [{"$id": "c", "name": "C"}]})");
  LoadMain(R"({"$type": "Scene", "include": ["Scenes/Parts/A.json", "Scenes/Parts/B.json"],
    "objects": [{"$id": "m", "name": "M",
                 "components": [{"$type": "LoaderProbe", "Target": {"$ref": "c"}}]}]})");
  EXPECT_THAT(Errors(), ElementsAre());
  // The scene's own objects, then each include in order with its own includes first.
  EXPECT_THAT(Names(), ElementsAre("M", "A", "C", "B"));
  EXPECT_EQ(Get<LoaderProbe>("M").Target.Get(), &Object("C"));
  EXPECT_EQ(Get<LoaderProbe>("B").Target.Get(), &Object("M"));
}

// The file is parsed before anything is unloaded, so the object made beforehand survives a broken
// scene.
TEST_F(SceneLoaderTest, ASyntaxErrorNamesFileLineAndColumnAndLoadsNothing) {
  GameObject& before = engine().CreateObject("Before");
  LoadMain("{\"$type\": \"Scene\",\n \"objects\": [\n   {\"name\": \"A\",}\n ]}\n");
  ASSERT_EQ(Errors().size(), 1u);
  // Column 17 is the closing brace after the trailing comma, where a further key was expected.
  // Only the start is compared, which leaves the wording of the parser's message free.
  EXPECT_THAT(Errors()[0], ::testing::StartsWith("Scenes/Main.json:3:17: "));
  EXPECT_FALSE(before.IsDestroyed());
  EXPECT_EQ(engine().Find("A"), nullptr);
}

// Each bad value gives one error and loading continues with the next. How much is kept depends on
// the kind: a list of numbers keeps its good elements, a record its good members, but a vector or
// rotation is taken whole or not at all.
TEST_F(SceneLoaderTest, AWrongTypedFieldNamesItsPlaceAndFieldAndKeepsItsDefault) {
  LoadMain(R"({"$type": "Scene",
 "objects": [
  {"name": "Thing",
   "components": [
    {"$type": "LoaderProbe",
     "Speed": "fast",
     "Count": 3,
     "Numbers": [1, "x", 3],
     "Turn": [1, "a", 0, 0],
     "Record": {"Level": "high", "Items": ["ok"]}}]},
  {"name": "Other", "scale": [1, 2],
   "layer": 40}]})");
  EXPECT_THAT(
      Errors(),
      ElementsAre("Scenes/Main.json:11:30: 'scale' of 'Other': expected a list of 3 numbers, "
                  "found a list; left at its default.",
                  "Scenes/Main.json:12:13: 'layer' of 'Other': 40 is not a layer (0 to 31); left "
                  "at its default.",
                  "Scenes/Main.json:6:15: LoaderProbe.Speed on 'Thing': expected a number, found "
                  "a text; left at its default.",
                  "Scenes/Main.json:8:21: LoaderProbe.Numbers/1 on 'Thing': expected a whole "
                  "number, found a text; left at its default.",
                  "Scenes/Main.json:9:14: LoaderProbe.Turn on 'Thing': expected numbers in the "
                  "list; left at its default.",
                  "Scenes/Main.json:10:26: LoaderProbe.Record/Level on 'Thing': expected a whole "
                  "number, found a text; left at its default."));
  LoaderProbe& probe = Get<LoaderProbe>("Thing");
  EXPECT_FLOAT_EQ(probe.Speed, 1.5f);
  EXPECT_EQ(probe.Count, 3);  // loading went on
  // The refused element keeps its place with the value 0, so the 3 behind it does not move up.
  EXPECT_EQ(probe.Numbers, (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(probe.Turn, glm::quat(1, 0, 0, 0));  // not half-read
  EXPECT_EQ(probe.Record.Level, 1);
  EXPECT_EQ(probe.Record.Items, std::vector<std::string>{"ok"});
  EXPECT_EQ(Object("Other").transform().localScale, glm::vec3(1));
  EXPECT_EQ(Object("Other").layer, 0);
}

// Separates errors from warnings. A component type, prefab or include that cannot be found is an
// error; an unknown field, or an override that matches nothing, is a warning. In each case only
// the part concerned is left out.
TEST_F(SceneLoaderTest, UnknownTypesFieldsFilesAndIdsAreReportedAndSkipped) {
  Write("Resources/Prefabs/Door.json", R"({"$type": "Prefab", "root": {"$id": "door",
    "name": "Door", "components": [{"$type": "LoaderPeer"}]}})");
  LoadMain(R"({"$type": "Scene", "include": ["Scenes/Nope.json"], "objects": [
  {"name": "Thing", "components": [{"$type": "Nope"}, {"$type": "LoaderPeer", "Valu": 1}]},
  {"$prefab": "Prefabs/Missing"},
  {"$prefab": "Prefabs/Door", "overrides": {"knob": {"name": "X"},
                                            "door": {"components": {"LoaderProbe": {}}}}}]})");
  // The missing include is reported last although it stands on the first line, because the scene's
  // own objects are made before the includes are followed.
  EXPECT_THAT(Errors(),
              ElementsAre("Scenes/Main.json:2:46: unknown component type 'Nope' on 'Thing'; "
                          "skipped.",
                          "Scenes/Main.json:3:15: prefab 'Prefabs/Missing' not found; skipped.",
                          "Scenes/Main.json:1:32: include 'Scenes/Nope.json' not found; skipped."));
  EXPECT_THAT(Warnings(),
              ElementsAre("Scenes/Main.json:2:87: LoaderPeer on 'Thing' has no field 'Valu'; "
                          "ignored.",
                          "Scenes/Main.json:4:53: prefab 'Prefabs/Door' has no object with the id "
                          "'knob'; override skipped.",
                          "Scenes/Main.json:5:84: 'Door' of prefab 'Prefabs/Door' has no "
                          "LoaderProbe; override skipped."));
  // The rest of the scene is there.
  EXPECT_EQ(Get<LoaderPeer>("Thing").Value, 0);
  // Only LoaderPeer is counted: the unknown type leaves no empty place, and the object's transform
  // is not part of this list.
  EXPECT_EQ(Object("Thing").components().size(), 1u);
  // The missing prefab makes no object at all, while Door is created in spite of its two failed
  // overrides.
  EXPECT_THAT(Names(), ElementsAre("Thing", "Door"));
}

}  // namespace
}  // namespace Platform::Testing
