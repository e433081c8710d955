// Broken and hostile design data: the loader reports it, skips the bad parts and never crashes,
// loops or reads outside the assets folder.

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "asset_test_support.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/scene_manager.h"
#include "platform/assets/texture.h"
#include "platform/reflect/type_builder.h"

namespace Platform::Testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The tests write damaged scenes, prefabs, records and images into the temporary assets folder,
// load them, and compare the logged lines with what was built. HostileProbe is the component that
// the data tries to fill, with one field for each kind of value: number, text, list, reference and
// event. Most scene tests go through LoadMain, which overwrites one file and loads it, so what a
// refused load leaves behind is the scene before it. Tests that load more than once clear the log
// in between, because they count lines exactly.
class HostileProbe : public Component {
  COMPONENT(HostileProbe, Component)
 public:
  // Neither zero nor the 3 that the good scene writes, so a test can tell a kept default from a
  // cleared or a loaded value.
  int Count = 7;
  std::string Label = "default";
  std::vector<float> Weights;
  Ref<GameObject> Target;
  EventList<> OnFire;
  // Not listed in Reflect, so design data cannot set it; only Awake changes it.
  int awakes = 0;

 protected:
  void Awake() override { ++awakes; }
};
void HostileProbe::Reflect(TypeBuilder<HostileProbe>& type) {
  type.Field("Count", &HostileProbe::Count)
      .Field("Label", &HostileProbe::Label)
      .Field("Weights", &HostileProbe::Weights)
      .Field("Target", &HostileProbe::Target)
      .Field("OnFire", &HostileProbe::OnFire);
}

struct HostileRecord {
  RECORD(HostileRecord)
  int Level = 1;
};
void HostileRecord::Reflect(TypeBuilder<HostileRecord>& type) {
  type.Field("Level", &HostileRecord::Level);
}

// Packs many kinds of syntax into one text: an include, an escaped quote, an exponent, a reference
// to an object defined later, an event and a prefab with an override. Cutting it at every length
// therefore stops the parser inside each of them. It must load without errors, giving A, its child
// Thing, then B, then P from the include.
constexpr const char* kGoodScene = R"({"$type": "Scene", "include": ["Scenes/Part.json"],
  "objects": [{"$id": "a", "name": "A", "position": [1, 2, 3], "components": [
    {"$type": "HostileProbe", "Count": 3, "Label": "x\"y", "Weights": [0.5, 1e3],
     "Target": {"$ref": "b"}, "OnFire": [{"target": {"$ref": "a"}, "component": "HostileProbe",
     "operation": "Nothing"}]}],
    "children": [{"$prefab": "Prefabs/Thing", "$id": "t", "overrides": {"$root": {"layer": 2}}}]},
   {"$id": "b", "name": "B"}]})";

class HostileDataTest : public AssetTest {
 protected:
  // The base constructor has already started the engine, so the type can be registered here,
  // before any test loads data that names it. The two files written are the ones kGoodScene needs.
  HostileDataTest() {
    RegisterType<HostileProbe>();
    Write("Scenes/Part.json", R"({"$type": "SceneInclude", "objects": [{"name": "P"}]})");
    Write(
        "Resources/Prefabs/Thing.json",
        R"({"$type": "Prefab", "root": {"name": "Thing", "components": [{"$type": "HostileProbe"}]}})");
  }
  // The load takes effect before this returns: tests look at the scene straight afterwards,
  // without stepping a frame.
  void LoadMain(std::string_view text) {
    Write("Scenes/Main.json", text);
    SceneManager::LoadScene("Main");
  }
  // Lists children as well as top-level objects, in the scene's own order, so comparing it checks
  // both what was built and the order.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (GameObject* object : SceneManager::GetActiveScene().objects()) {
      names.push_back(object->name);
    }
    return names;
  }
};

TEST_F(HostileDataTest, EveryTruncationOfAGoodSceneIsReportedNotCrashed) {
  const std::string good = kGoodScene;
  // Loading the whole text first shows that it is valid, and provides the old scene that must
  // survive every cut.
  LoadMain(good);
  ASSERT_THAT(Errors(), IsEmpty());
  ASSERT_THAT(Names(), ElementsAre("A", "Thing", "B", "P"));
  // Length 0 is an empty file. The loop stops one short of the full text, and even that last cut
  // fails because it loses the closing brace.
  for (std::size_t length = 0; length < good.size(); ++length) {
    log_.Clear();
    LoadMain(good.substr(0, length));
    // Cut anywhere, the file is no longer JSON: one located error and the old scene stays.
    ASSERT_EQ(Errors().size(), 1u) << length;
    // The pattern has to match the whole line, so a message without both a line and a column
    // number fails.
    EXPECT_THAT(Errors()[0], ::testing::MatchesRegex("Scenes/Main\\.json:[0-9]+:[0-9]+: .*"))
        << length;
    EXPECT_THAT(Names(), ElementsAre("A", "Thing", "B", "P")) << length;
  }
}

TEST_F(HostileDataTest, NumbersOutOfRangeAreReportedWithTheirPlace) {
  // Leaves a known scene in place for the case whose file is refused as a whole.
  LoadMain(kGoodScene);
  ASSERT_THAT(Errors(), IsEmpty());
  struct Case {
    std::string scene;
    std::string error;
    bool replaced;  // the scene loads, with the field at its default
  };
  // 1e400 does not fit even a double, so parsing stops and nothing loads. -1e39 and 9e38 are valid
  // doubles but beyond a float's limit of about 3.4e38, so just the field is refused. The third
  // text starts with a three-byte UTF-8 mark that the reported column leaves out: column 58 is the
  // bracket that opens the position list.
  const std::vector<Case> cases = {
      {R"({"$type": "Scene", "objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
       "Scenes/Main.json:1:59: number overflow parsing '1e400'", false},
      {R"({"$type": "Scene", "objects": [{"name": "N", "components": [
        {"$type": "HostileProbe", "Weights": [0.5, -1e39]}]}]})",
       "number -1e+39 is out of range", true},
      {"\xEF\xBB\xBF"
       R"({"$type": "Scene", "objects": [{"name": "M", "position": [0, 9e38, 0]}]})",
       "Scenes/Main.json:1:58: 'position' of 'M': number 9e+38 is out of range", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    log_.Clear();
    LoadMain(c.scene);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr(c.error));
    if (!c.replaced) {
      EXPECT_THAT(Names(), ElementsAre("A", "Thing", "B", "P"));
      continue;
    }
    ASSERT_EQ(Names().size(), 1u);
    GameObject& object = *SceneManager::GetActiveScene().objects()[0];
    EXPECT_EQ(object.transform().localPosition, glm::vec3(0));
    // Just the second case has a probe. The check accepts a list that kept 0.5 as well as an empty
    // one, as long as no infinity got in.
    if (HostileProbe* probe = object.GetComponent<HostileProbe>()) {
      EXPECT_TRUE(std::all_of(probe->Weights.begin(), probe->Weights.end(),
                              [](float w) { return std::isfinite(w); }));
    }
  }
}

TEST_F(HostileDataTest, WrongTypesEverywhereAreReportedAndDefaultsKept) {
  // Almost every value here has the wrong JSON type, at every level: list entries, object keys,
  // components, fields, event entries and overrides. One load must get through all of them, so a
  // problem in one place may not stop the reading of the next.
  LoadMain(R"({"$type": "Scene", "include": "Scenes/Part.json", "objects": [
    1, "two", null, [],
    {"$id": 5, "name": 6, "tag": [], "layer": "x", "active": 1, "position": "p",
     "rotation": {"x": "y"}, "scale": [1], "components": {}, "children": 7, "extra": true},
    {"name": "C", "components": [1, {"$type": 3}, {"Count": 1}, {"$type": "Component"},
      {"$type": "HostileProbe", "$enabled": "yes", "Count": {}, "Label": 4, "Weights": [true],
       "Target": "b", "OnFire": [{"component": 1}, 2, {"target": 3, "component": "X",
       "operation": "Y"}]}],
     "children": [{"$prefab": 4}, {"$prefab": "Prefabs/Thing", "overrides": 3},
                  {"$prefab": "Prefabs/Thing", "overrides": {"$root": {"components": 1}}},
                  {"$prefab": "Prefabs/Thing", "overrides": {"$root": {"components":
                    {"HostileProbe": {"Count": "many", "Nope": 1}}}}}]}]})");
  // A lower bound, so that a further message for the same data does not break the test.
  EXPECT_GE(Errors().size(), 20u);
  EXPECT_THAT(Errors(), Contains(HasSubstr("\"include\" must be a list of file paths")));
  EXPECT_THAT(Errors(), Contains(HasSubstr("HostileProbe.Count on 'Thing'")))
      << "override of a field";
  // Every kept object has defaults where its data was wrong.
  EXPECT_THAT(Names(), ElementsAre("GameObject", "C", "Thing", "Thing", "Thing"));
  GameObject& broken = *SceneManager::GetActiveScene().objects()[0];
  EXPECT_EQ(broken.tag, "Untagged");
  EXPECT_EQ(broken.layer, 0);
  EXPECT_TRUE(broken.activeSelf());
  EXPECT_EQ(broken.transform().localScale, glm::vec3(1));
  // Of the five component entries on C, only the last names a usable type, so this is the probe
  // whose fields were all wrong.
  HostileProbe& probe = *engine().Find("C")->GetComponent<HostileProbe>();
  // A wrong "$enabled" leaves the component enabled, and therefore it also woke, exactly once.
  EXPECT_TRUE(probe.enabled());
  EXPECT_EQ(probe.Count, 7);
  EXPECT_EQ(probe.Label, "default");
  EXPECT_TRUE(probe.Target.IsNone());
  EXPECT_EQ(probe.awakes, 1);
  // Covers the prefab instances too: the override of Count with "many" must leave 7 there, not
  // zero.
  for (Scene* scene : engine().LoadedScenes()) {
    for (GameObject* object : scene->objects()) {
      if (auto* p = object->GetComponent<HostileProbe>()) {
        EXPECT_EQ(p->Count, 7) << object->name;
      }
    }
  }
}

TEST_F(HostileDataTest, ProblemsShownPerFileAreCapped) {
  std::string objects;
  // The layer, the Count and the reference to a missing id are each wrong, so 200 objects make 600
  // problems.
  for (int i = 0; i < 200; ++i) {  // three problems each
    objects += std::string(i ? "," : "") + R"({"name": "N", "layer": "x", "components": [)" +
               R"({"$type": "HostileProbe", "Count": "y", "Target": {"$ref": "z"}}]})";
  }
  LoadMain(R"({"$type": "Scene", "objects": [)" + objects + "]}");
  // 100 problems are shown, then one closing line says that there are more.
  EXPECT_EQ(log_.Lines().size(), 101u);
  EXPECT_EQ(log_.Lines().back().text,
            "Scenes/Main.json: more problems in this file are not shown.");
  // The cap limits the log, not the loading: every object is still built.
  EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 200u);
}

TEST_F(HostileDataTest, TopLevelsThatAreNotScenesChangeNothing) {
  // Stands in the active scene, so it would be destroyed if any of these files replaced that
  // scene.
  GameObject& before = engine().CreateObject("Before");
  // The empty text is not JSON at all. The others parse, but they are not objects, have no
  // "$type", or have one that is not Scene; an include file may not be loaded as a scene either.
  for (const char* text : {"", "[]", "42", "null", R"({"objects": []})",
                           R"({"$type": "SceneInclude"})", R"({"$type": 3})"}) {
    log_.Clear();
    LoadMain(text);
    EXPECT_EQ(Errors().size(), 1u) << text;
    EXPECT_FALSE(before.IsDestroyed()) << text;
  }
}

TEST_F(HostileDataTest, IncludeCyclesAreDetectedAndEachFileLoadsOnce) {
  Write("Scenes/A.json",
        R"({"$type": "SceneInclude", "include": ["Scenes/B.json"], "objects": [{"name": "A"}]})");
  // The "./" in the first path must not hide that it is the same file; the error names it as
  // Scenes/A.json. This file includes its includer, the main scene and itself, which gives three
  // cycles of different lengths.
  Write("Scenes/B.json", R"({"$type": "SceneInclude", "include": ["Scenes/./A.json",
    "Scenes/Main.json", "Scenes/B.json"], "objects": [{"name": "B"}]})");
  LoadMain(R"({"$type": "Scene", "include": ["Scenes/A.json", "Scenes/B.json"],
               "objects": [{"name": "Main"}]})");
  // A file's own objects come before those of its includes, so Main is first, and B follows A
  // because A includes it.
  EXPECT_THAT(Names(), ElementsAre("Main", "A", "B"));
  EXPECT_THAT(Errors(),
              ElementsAre(HasSubstr("include cycle Scenes/A.json -> Scenes/B.json -> "
                                    "Scenes/A.json; skipped."),
                          HasSubstr("include cycle Scenes/Main.json -> Scenes/A.json -> "
                                    "Scenes/B.json -> Scenes/Main.json; skipped."),
                          HasSubstr("include cycle Scenes/B.json -> Scenes/B.json; skipped.")));
  // Main lists B a second time after A has brought it in. That is a repeat and not a cycle, so it
  // is a warning and B's objects are not added again.
  EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("'Scenes/B.json' is already included")));
}

TEST_F(HostileDataTest, PrefabsThatInstantiateThemselvesAreCut) {
  Write("Resources/Prefabs/Self.json", R"({"$type": "Prefab", "root": {"name": "Self",
    "children": [{"$prefab": "Prefabs/Self"}]}})");
  Write("Resources/Prefabs/Ping.json", R"({"$type": "Prefab", "root": {"name": "Ping",
    "children": [{"$prefab": "Prefabs/Pong"}]}})");
  // Pong's root is itself an instance of Ping, so cutting the cycle leaves Pong with no object at
  // all.
  Write("Resources/Prefabs/Pong.json",
        R"({"$type": "Prefab", "root": {"$prefab": "Prefabs/Ping"}})");
  LoadMain(R"({"$type": "Scene", "objects": [{"$prefab": "Prefabs/Self"},
    {"$prefab": "Prefabs/Ping"}]})");
  EXPECT_THAT(Names(), ElementsAre("Self", "Ping"));
  // Errors come from the inside out. Ping asks for Pong, Pong asks for Ping and is cut there, and
  // only then does Ping find that Pong has nothing to build.
  EXPECT_THAT(Errors(),
              ElementsAre("Resources/Prefabs/Self.json:2:30: prefab 'Prefabs/Self' instantiates "
                          "itself (Prefabs/Self -> Prefabs/Self); skipped.",
                          "Resources/Prefabs/Pong.json:1:41: prefab 'Prefabs/Ping' instantiates "
                          "itself (Prefabs/Ping -> Prefabs/Pong -> Prefabs/Ping); skipped.",
                          "Resources/Prefabs/Ping.json:2:30: prefab 'Prefabs/Pong' has nothing "
                          "to build; skipped."));
  // Instantiated from code, the prefab is its root without the endless copy of itself.
  auto self = Resources::LoadPrefab("Prefabs/Self");
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->objectCount(), 1u);
}

TEST_F(HostileDataTest, PathsMayNotLeaveTheAssetsFolder) {
  // Real files outside the assets folder, which none of the paths below may reach.
  WriteAt(root() / "outside.json", R"({"$type": "SceneInclude", "objects": [{"name": "Leak"}]})");
  WriteAt(root() / "Outside" / "Secret.json", R"({"$type": "Prefab", "root": {"name": "Leak"}})");
  WriteAt(root() / "Outside" / "Record.json", R"({"$type": "HostileRecord", "Level": 9})");
  WriteAt(root() / "Scenes" / "Escape.json",
          R"({"$type": "Scene", "objects": [{"name": "Leak"}]})");
  std::filesystem::create_directories(assets() / "Resources");
  // The link lies inside Resources but leads out, so a path through it has no ".." to give it
  // away. The check has to follow links and cannot just compare the text of paths.
  std::filesystem::create_directory_symlink(root() / "Outside", assets() / "Resources" / "Link");

  const std::string outside = (root() / "outside.json").string();
  // Four includes try a relative path, an absolute one, one that enters a folder before climbing
  // out, and the same with backslashes. Three prefabs try a climbing path, the link and an
  // absolute path.
  LoadMain(R"({"$type": "Scene", "include": ["../outside.json", ")" + outside +
           R"(", "Scenes/../../outside.json", "Scenes\\..\\..\\outside.json"],
    "objects": [{"name": "Main"}, {"$prefab": "../Outside/Secret"}, {"$prefab": "Link/Secret"},
                {"$prefab": ")" +
           (root() / "Outside" / "Secret").string() + R"("}]})");
  EXPECT_THAT(Names(), ElementsAre("Main"));
  // One error for each of the four includes and three prefabs. Main alone remains, so no "Leak"
  // object was built.
  EXPECT_EQ(Errors().size(), 7u);
  for (const std::string& error : Errors()) {
    EXPECT_THAT(error, HasSubstr("is outside the assets folder; skipped.")) << error;
  }

  log_.Clear();
  SceneManager::LoadScene("../Scenes/Escape");
  SceneManager::LoadScene("../../Scenes/Escape");
  EXPECT_THAT(Names(), ElementsAre("Main"));
  // Each refused load adds one error and leaves the current scene in place.
  EXPECT_EQ(Errors().size(), 2u);

  log_.Clear();
  EXPECT_EQ(Resources::Load<HostileRecord>("../../Outside/Record"), nullptr);
  EXPECT_EQ(Resources::Load<HostileRecord>("Link/Record"), nullptr);
  // The absolute path depends on the temporary folder, so the expected message below matches only
  // its end.
  EXPECT_EQ(Resources::LoadAssetJson((root() / "Outside" / "Record").string(), "HostileRecord"),
            std::nullopt);
  EXPECT_EQ(Resources::LoadPrefab("Link/Secret"), nullptr);
  EXPECT_EQ(Resources::LoadTexture("../../outside"), nullptr);
  // Every kind of asset reports an error here, in the order of the calls, whereas a file that is
  // simply absent reads as nothing without a line.
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("'../../Outside/Record' leads outside"),
                                    HasSubstr("'Link/Record' leads outside"),
                                    HasSubstr("Record' leads outside"),
                                    HasSubstr("'Link/Secret' leads outside"),
                                    HasSubstr("'../../outside' leads outside")));
}

TEST_F(HostileDataTest, DeepNestingAndEndlessCopiesAreBounded) {
  // Arrays nested far deeper than any design data.
  LoadMain(R"({"$type": "Scene", "objects": [{"name": "A", "components": [{"$type":
    "HostileProbe", "Weights": )" +
           std::string(100000, '[') + std::string(100000, ']') + "}]}]}");
  // A single error for the whole file, not one for every level beyond the limit.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("nested more than 256 levels deep; not read."));

  // Objects nested deeper than the limit keep their first levels.
  std::string deep;
  // Every object adds two JSON levels, its braces and its children list. With the two outer
  // levels, 110 objects make 222, below the JSON limit of 256, so the limit of 100 nested objects
  // is the one reached.
  for (int i = 0; i < 110; ++i)
    deep += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
  for (int i = 0; i < 110; ++i) deep += "]}";
  log_.Clear();
  LoadMain(R"({"$type": "Scene", "objects": [)" + deep + "]}");
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("objects nest more than 100 levels deep")));
  // L0 to L99 are kept and the ten below them are dropped.
  EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 100u);

  // Each prefab holds ten of the next: 111111 objects if nothing stopped it.
  Write("Resources/Prefabs/L5.json", R"({"$type": "Prefab", "root": {"name": "Leaf"}})");
  // Writes L4 down to L1, each with ten instances of the level after it. One L1 is thus 1 + 10 +
  // 100 + 1000 + 10000 = 11111 objects.
  for (int level = 4; level >= 1; --level) {
    std::string children;
    for (int i = 0; i < 10; ++i) {
      children += std::string(i ? "," : "") + R"({"$prefab": "Prefabs/L)" +
                  std::to_string(level + 1) + R"("})";
    }
    Write("Resources/Prefabs/L" + std::to_string(level) + ".json",
          R"({"$type": "Prefab", "root": {"name": "Level", "children": [)" + children + "]}}");
  }
  std::string instances;
  for (int i = 0; i < 10; ++i)
    instances += std::string(i ? "," : "") + R"({"$prefab": "Prefabs/L1"})";
  log_.Clear();
  Write("Scenes/Main.json", R"({"$type": "Scene", "objects": [)" + instances + "]}");
  // Read only: building and unloading tens of thousands of objects is for benchmarks.
  SceneLoader loader(engine(), "Main");
  loader.ReadAll();
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("more than 50000 objects; the rest is skipped.")));
  std::size_t planned = 0;
  // The scene has just ten top-level entries, so Count has to include everything nested in each
  // plan.
  for (const ObjectPlan& plan : loader.plan().objects) planned += plan.Count();
  // Four instances make 44444 objects. A fifth would make 55555, over the limit of 50000, so it is
  // left out whole and not cut in the middle.
  EXPECT_EQ(planned, 4u * 11111u);  // the instances that fit whole
}

TEST_F(HostileDataTest, BrokenResourcesReadAsNothing) {
  // The value after "Level" is missing, so the error points at the closing brace in column 37.
  Write("Resources/Bad.json", "{\"$type\": \"HostileRecord\", \"Level\": }");
  Write("Resources/Other.json", R"({"$type": "SomethingElse", "Level": 3})");
  Write("Resources/NotAnImage.png", "this is not a PNG");
  Write("Resources/Empty.json", "");
  EXPECT_EQ(Resources::Load<HostileRecord>("Bad"), nullptr);
  EXPECT_EQ(Resources::Load<HostileRecord>("Other"), nullptr);
  EXPECT_EQ(Resources::Load<HostileRecord>("Empty"), nullptr);
  // An absent file returns null and adds nothing to either list checked below.
  EXPECT_EQ(Resources::Load<HostileRecord>("Absent"), nullptr);
  EXPECT_EQ(Resources::LoadPrefab("Bad"), nullptr);
  EXPECT_EQ(Resources::LoadPrefab("Other"), nullptr);
  EXPECT_EQ(Resources::LoadTexture("NotAnImage"), nullptr);
  EXPECT_EQ(Resources::LoadTexture("Absent"), nullptr);
  // Text that is not JSON is an error, and Bad.json appears twice because each attempt reports it
  // again. The file is broken for a record and a prefab alike.
  EXPECT_THAT(Errors(), ElementsAre(::testing::StartsWith("Resources/Bad.json:1:37: "),
                                    ::testing::StartsWith("Resources/Empty.json:1:1: "),
                                    ::testing::StartsWith("Resources/Bad.json:1:37: ")));
  // Readable files that hold the wrong thing are warnings: Other.json is refused once as a record
  // and once as a prefab, each with its own wording.
  EXPECT_THAT(Warnings(),
              ElementsAre("Resources/Other.json: its \"$type\" is 'SomethingElse', not "
                          "'HostileRecord'; not loaded.",
                          "Resources/Other.json: not a prefab; not loaded.",
                          AllOf(HasSubstr("Resources/NotAnImage.png: not a readable image"),
                                HasSubstr("; not loaded."))));
}

// The CRC that ends a PNG chunk, over its type and data.
std::uint32_t ChunkCrc(std::string_view typeAndData) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : typeAndData) {
    // Without the cast a byte above 127 could be sign-extended where char is signed, and would
    // disturb the upper 24 bits.
    crc ^= static_cast<unsigned char>(c);
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is mixed in only when that bit was set.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Overwrites four bytes in place, highest first, so the string must already reach at + 4. For
// example 100000, which is 0x000186A0, becomes 00 01 86 A0.
void PutBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// An 8 x 8 opaque grey PNG as stb writes it: signature, then IHDR at byte 8.
std::string SmallPng() {
  std::string png;
  const std::vector<unsigned char> grey(64, 128);
  // The callback appends, so the result is complete whether the writer delivers the file in one
  // piece or several. The arguments after the context are width, height, one channel, the pixels
  // and a row length of 8 bytes.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
      },
      &png, 8, 8, 1, grey.data(), 8);
  return png;
}

// The PNG with the IHDR's width and height replaced, its CRC made right again.
std::string WithSize(std::string png, std::uint32_t width, std::uint32_t height) {
  PutBigEndian32(png, 16, width);
  PutBigEndian32(png, 20, height);
  PutBigEndian32(png, 29, ChunkCrc(std::string_view(png).substr(12, 17)));
  return png;
}

TEST_F(HostileDataTest, DamagedImagesAreRefusedWithTheReason) {
  const std::string png = SmallPng();
  // WithSize relies on fixed offsets, so the test stops here if the header is not where they
  // expect it.
  ASSERT_EQ(png.substr(12, 4), "IHDR");
  std::string badCrc = png;
  badCrc[40] ^= 0x55;  // inside the image data
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // The headers with changed sizes carry a correct CRC, so they are judged by their size and not
  // refused for a bad sum. A reason of "(" is already part of the expected prefix, which leaves
  // the decoder's wording open for those cases.
  const std::vector<Case> cases = {
      {"Huge", WithSize(png, 100000, 100000), "100000x100000 pixels is too large"},
      {"LargestHeader", WithSize(png, 0x7FFFFFFF, 0x7FFFFFFF), "Invalid IHDR data"},
      {"ZeroWidth", WithSize(png, 0, 8), "("},
      {"Truncated", png.substr(0, png.size() / 2), "("},
      {"DamagedData", badCrc, "("},
      {"Jpeg", std::string("\xFF\xD8\xFF\xC4\x00\x1F\x00") + std::string(64, '\xFF'), "("},
      {"Empty", "", "("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    Write(std::string("Resources/Broken/") + c.name + ".png", c.bytes);
    EXPECT_EQ(Resources::LoadTexture(std::string("Broken/") + c.name), nullptr);
    // Asserted, not just expected, because the next check reads the first warning.
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_THAT(Warnings()[0], AllOf(::testing::StartsWith(std::string("Resources/Broken/") +
                                                           c.name + ".png: not a readable image ("),
                                     HasSubstr(c.reason), ::testing::EndsWith("); not loaded.")));
  }
  // The undamaged image reads, grey spread over the three colours.
  Write("Resources/Broken/Fine.png", png);
  std::shared_ptr<const Texture> fine = Resources::LoadTexture("Broken/Fine");
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->width, 8);
  // Four bytes for each of the 64 pixels, although the file stores a single grey value for each.
  EXPECT_EQ(fine->rgba.size(), 8u * 8u * 4u);
  EXPECT_EQ(fine->rgba[0], 128);
  EXPECT_EQ(fine->rgba[2], 128);
  // The file has no alpha channel, so the pixel is filled in as opaque.
  EXPECT_EQ(fine->rgba[3], 255);
}

}  // namespace
}  // namespace Platform::Testing
