// Assets by resource path: settings records, textures, and prefabs instantiated from code.

#include <stb_image_write.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "asset_test_support.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/assets/texture.h"
#include "platform/reflect/type_builder.h"

namespace Platform::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Loads records, textures and prefabs by their path under Resources, without the extension, and
// compares the results with the files just written. SpawnedProbe shows when a component wakes and
// starts: it adds a line to this journal from Awake and Start, and its Awake may instantiate
// another prefab. The journal is shared by every test in the file and outlives each fixture, so
// the fixture's constructor clears it.
std::vector<std::string> journal;

struct LevelTiming {
  RECORD(LevelTiming)
  int Time = 60;
};
void LevelTiming::Reflect(TypeBuilder<LevelTiming>& type) {
  type.Field("Time", &LevelTiming::Time);
}

// Has a number, a text, a list of records and a vector, each with a default that a test can
// recognise when the data is refused.
struct GameSettings {
  RECORD(GameSettings)
  float Speed = 1.0f;
  std::string Name = "unnamed";
  std::vector<LevelTiming> Levels;
  glm::vec3 Gravity{0.0f, -9.8f, 0.0f};
};
void GameSettings::Reflect(TypeBuilder<GameSettings>& type) {
  type.Field("Speed", &GameSettings::Speed)
      .Field("Name", &GameSettings::Name)
      .Field("Levels", &GameSettings::Levels)
      .Field("Gravity", &GameSettings::Gravity);
}

class SpawnedProbe : public Component {
  COMPONENT(SpawnedProbe, Component)
 public:
  int Count = 0;
  Ref<GameObject> Target;
  std::string PrefabToSpawn;  // instantiated under this object in Awake
  // Awake copies the fields into these two, so a test can see what was filled in by then and not
  // merely afterwards. The -1 would remain if Awake had not run.
  int countInAwake = -1;
  GameObject* targetInAwake = nullptr;

 protected:
  // The line is added before anything is spawned, so a spawned object's Awake comes after its
  // spawner's in the journal. An empty name spawns nothing, and so does a prefab that cannot be
  // loaded.
  void Awake() override {
    journal.push_back(gameObject().name + ".Awake");
    countInAwake = Count;
    targetInAwake = Target.Get();
    if (!PrefabToSpawn.empty()) {
      if (auto prefab = Resources::LoadPrefab(PrefabToSpawn)) Instantiate(*prefab, &transform());
    }
  }
  void Start() override { journal.push_back(gameObject().name + ".Start"); }
};
void SpawnedProbe::Reflect(TypeBuilder<SpawnedProbe>& type) {
  type.Field("Count", &SpawnedProbe::Count)
      .Field("Target", &SpawnedProbe::Target)
      .Field("PrefabToSpawn", &SpawnedProbe::PrefabToSpawn);
}

class ResourcesTest : public AssetTest {
 protected:
  // The door's Target names "hinge", an id defined further down in the same file, on its child.
  ResourcesTest() {
    RegisterType<SpawnedProbe>();
    journal.clear();
    Write("Resources/Prefabs/Door.json", R"({"$type": "Prefab", "root": {"name": "Door",
      "position": [0, 1, 0], "components": [{"$type": "SpawnedProbe", "Count": 4,
      "Target": {"$ref": "hinge"}}],
      "children": [{"$id": "hinge", "name": "Hinge", "position": [1, 0, 0]}]}})");
  }
};

TEST_F(ResourcesTest, RecordAssetsAreReadWithExactKeysAndLocatedErrors) {
  // Four things are wrong here: "speed" differs from the field in case, one Time is a text,
  // Gravity has two numbers where three are needed, and "Bogus" is no field.
  Write("Resources/Settings/Game.json", R"({"$type": "GameSettings",
  "Speed": 2.5, "speed": 9, "Name": "thief",
  "Levels": [{"Time": 30}, {"Time": "long"}, {"Time": 90}],
  "Gravity": [0, -1],
  "Bogus": true})");
  std::unique_ptr<GameSettings> settings = Resources::Load<GameSettings>("Settings/Game");
  ASSERT_NE(settings, nullptr);
  // The lower-case "speed": 9 did not overwrite the value.
  EXPECT_FLOAT_EQ(settings->Speed, 2.5f);
  EXPECT_EQ(settings->Name, "thief");
  ASSERT_EQ(settings->Levels.size(), 3u);
  EXPECT_EQ(settings->Levels[0].Time, 30);
  // A bad field affects only itself. The list keeps three entries, and the middle one has the
  // default 60.
  EXPECT_EQ(settings->Levels[1].Time, 60);
  EXPECT_EQ(settings->Levels[2].Time, 90);
  // The short list is refused whole: its 0 and -1 are not mixed with the default.
  EXPECT_EQ(settings->Gravity, glm::vec3(0.0f, -9.8f, 0.0f));
  // Positions point at the bad value, so 3:37 is where the text "long" begins.
  EXPECT_THAT(Errors(),
              ElementsAre("Resources/Settings/Game.json:3:37: GameSettings.Levels/1/Time: "
                          "expected a whole number, found a text; left at its default.",
                          "Resources/Settings/Game.json:4:14: GameSettings.Gravity: expected a "
                          "list of 3 numbers, found a list; left at its default."));
  EXPECT_THAT(Warnings(),
              ElementsAre("Resources/Settings/Game.json:2:26: GameSettings has no field "
                          "'speed'; ignored.",
                          "Resources/Settings/Game.json:5:12: GameSettings has no field "
                          "'Bogus'; ignored."));

  // The same file as plain JSON, with the expected "$type" passed by name because there is no C++
  // type to supply it.
  std::optional<Json> json = Resources::LoadAssetJson("Settings/Game", "GameSettings");
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["Name"], "thief");
  EXPECT_EQ(Resources::Root(), assets() / "Resources");
}

TEST_F(ResourcesTest, TexturesAreReadAsRgba) {
  std::filesystem::create_directories(assets() / "Resources" / "Images");
  // 3 x 2 pixels, RGB: every pixel different.
  const std::vector<unsigned char> rgb = {255, 0,  0,  0,  255, 0,  0,  0,  255,
                                          10,  20, 30, 40, 50,  60, 70, 80, 90};
  const std::string file = (assets() / "Resources" / "Images" / "Logo.png").string();
  // The last argument is the length of a row in bytes, three pixels of three channels. The file
  // has no alpha.
  ASSERT_TRUE(stbi_write_png(file.c_str(), 3, 2, 3, rgb.data(), 3 * 3));
  std::shared_ptr<const Texture> texture = Resources::LoadTexture("Images/Logo");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(texture->height, 2);
  EXPECT_EQ(texture->path, "Images/Logo");
  // The same six pixels in the same order, each with 255 added as alpha, 24 bytes in all. Since
  // every pixel differs, a flipped or swapped image would not match.
  std::vector<std::uint8_t> expected;
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    expected.insert(expected.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  }
  EXPECT_EQ(texture->rgba, expected);
  EXPECT_EQ(Resources::LoadTexture("Images/Absent"), nullptr);
  EXPECT_THAT(Errors(), IsEmpty());
  EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(ResourcesTest, InstantiatedPrefabsAreFilledBeforeAwakeAndReachTheirOwnObjects) {
  std::shared_ptr<const Prefab> prefab = Resources::LoadPrefab("Prefabs/Door");
  ASSERT_NE(prefab, nullptr);
  // Equal pointers: the second load returns the same shared prefab.
  EXPECT_EQ(Resources::LoadPrefab("Prefabs/Door"), prefab);  // read once
  EXPECT_EQ(Resources::LoadPrefab("Prefabs/Absent"), nullptr);

  GameObject& first = Instantiate(*prefab);
  GameObject& second = Instantiate(*prefab);
  EXPECT_EQ(first.name, "Door(Clone)");
  EXPECT_EQ(first.scene(), &SceneManager::GetActiveScene());
  // Both doors come from one prefab, yet each Target must be the hinge under its own door and not
  // the other's. The values copied in Awake show that the count and the reference were already set
  // when it ran.
  for (GameObject* door : {&first, &second}) {
    SpawnedProbe& probe = *door->GetComponent<SpawnedProbe>();
    ASSERT_EQ(door->transform().childCount(), 1);
    GameObject& hinge = door->transform().GetChild(0)->gameObject();
    EXPECT_EQ(hinge.name, "Hinge");
    EXPECT_EQ(probe.countInAwake, 4);
    EXPECT_EQ(probe.targetInAwake, &hinge);
    EXPECT_EQ(probe.Target.Get(), &hinge);
  }
  // Awake has run within Instantiate for both doors, while Start waits for the next frame, which
  // Step runs.
  EXPECT_THAT(journal, ElementsAre("Door(Clone).Awake", "Door(Clone).Awake"));
  Step();
  EXPECT_THAT(journal, ElementsAre("Door(Clone).Awake", "Door(Clone).Awake", "Door(Clone).Start",
                                   "Door(Clone).Start"));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ResourcesTest, AnInstanceUnderAParentJoinsTheParentsScene) {
  Write("Scenes/Next.json", R"({"$type": "Scene", "objects": []})");
  GameObject& keeper = engine().CreateObject("Keeper");
  keeper.transform().localPosition = glm::vec3(10, 0, 0);
  // Moves the keeper to the persistent scene, which loading another scene leaves alone.
  engine().DontDestroyOnLoad(keeper);
  GameObject& door = Instantiate(*Resources::LoadPrefab("Prefabs/Door"), &keeper.transform());
  EXPECT_EQ(door.transform().parent(), &keeper.transform());
  // The prefab's position is kept as a local one, so the world position is the parent's (10, 0, 0)
  // plus (0, 1, 0).
  EXPECT_EQ(door.transform().localPosition, glm::vec3(0, 1, 0));
  EXPECT_EQ(door.transform().position(), glm::vec3(10, 1, 0));
  EXPECT_TRUE(door.scene()->isPersistent());
  // The reference tests false once its object is destroyed, so it can be checked after the load,
  // when using a plain C++ reference to a destroyed door would be an error.
  Ref<GameObject> kept = &door;
  SceneManager::LoadScene("Next");
  EXPECT_TRUE(kept);
}

TEST_F(ResourcesTest, AwakeMayInstantiateWhileASceneLoads) {
  Write("Scenes/Spawning.json", R"({"$type": "Scene", "objects": [
    {"name": "Spawner", "components": [{"$type": "SpawnedProbe", "PrefabToSpawn": "Prefabs/Door"}]},
    {"name": "Later", "components": [{"$type": "SpawnedProbe"}]}]})");
  std::vector<std::string> atLoad;
  // Copies the journal at the moment the event fires. Every Awake is in it by then, including that
  // of Later, which follows the spawner in the file, and no Start is.
  Subscription listener =
      SceneManager::Current().sceneLoaded.Subscribe([&](Scene&) { atLoad = journal; });
  SceneManager::LoadScene("Spawning");
  // The spawned door wakes inside the spawner's Awake, as a direct Instantiate does.
  EXPECT_THAT(atLoad, ElementsAre("Spawner.Awake", "Door(Clone).Awake", "Later.Awake"));
  GameObject* spawner = engine().Find("Spawner");
  ASSERT_NE(spawner, nullptr);
  // The spawned door hangs under its spawner because Awake passes its own transform as the parent.
  ASSERT_EQ(spawner->transform().childCount(), 1);
  EXPECT_EQ(spawner->transform().GetChild(0)->gameObject().name, "Door(Clone)");
  EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace Platform::Testing
