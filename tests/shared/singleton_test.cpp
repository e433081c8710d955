// Scene singletons: found lazily, or the first copy kept across scene loads.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"
#include "shared/singleton.h"
#include "shared/singleton_persistent.h"

namespace {

// Uses the lazy kind of singleton, where Instance() is a function that searches when it holds
// nothing; channel tells the copies apart.
class Radio : public Singleton<Radio> {
  COMPONENT(Radio, Singleton<Radio>)
 public:
  int channel = 0;
};
void Radio::Reflect(Platform::TypeBuilder<Radio>& type) {
  type.Field("channel", &Radio::channel);
}

// Uses the persistent kind, where Instance is a static reference that the first component claims
// for itself as it wakes.
class Keeper : public SingletonPersistent<Keeper> {
  COMPONENT(Keeper, SingletonPersistent<Keeper>)
 public:
  std::string label;
};
void Keeper::Reflect(Platform::TypeBuilder<Keeper>& type) {
  type.Field("label", &Keeper::label);
}

// A second component on the same object, to see that the whole object goes.
class Bystander : public Platform::Component {
  COMPONENT(Bystander, Platform::Component)
};
void Bystander::Reflect(Platform::TypeBuilder<Bystander>&) {}

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() : sinkScope_(log_) {
    engine_ = std::make_unique<Platform::Engine>(
        Platform::EngineSettings{.assetsFolder = THIEF_ASSETS_DIR});
  }
  // Takes the engine down first, while the log and its sink scope are still in place for anything
  // written during shutdown.
  ~SingletonTest() override { engine_.reset(); }

  Platform::Engine& engine() { return *engine_; }

  Radio& AddRadio(Platform::Scene& scene, const std::string& name, int channel) {
    Radio& radio = engine().CreateObject(name, scene).AddComponent<Radio>();
    radio.channel = channel;
    return radio;
  }

  Platform::MemorySink log_;

 private:
  Platform::ScopedLogSink sinkScope_;
  std::unique_ptr<Platform::Engine> engine_;
};

TEST_F(SingletonTest, InstanceIsNoneUntilAnActiveOneIsLoadedAndNothingIsCreated) {
  Platform::Scene& scene = engine().CreateScene("Level");
  EXPECT_FALSE(Radio::Instance());
  EXPECT_EQ(scene.objectCount(), 0u);

  // Instance() is not called until this object is inactive. A call before that would have cached
  // this radio, and a cached one stays even when inactive, as the next test shows.
  Radio& hidden = AddRadio(scene, "hidden", 1);
  hidden.gameObject().SetActive(false);
  EXPECT_FALSE(Radio::Instance());

  Radio& shown = AddRadio(scene, "shown", 2);
  EXPECT_EQ(Radio::Instance().Get(), &shown);
  EXPECT_EQ(scene.objectCount(), 2u);
}

TEST_F(SingletonTest, InstanceIsCachedThenFoundAgainOnceItsObjectIsDestroyed) {
  Platform::Scene& scene = engine().CreateScene("Level");
  Radio& first = AddRadio(scene, "first", 1);
  EXPECT_EQ(Radio::Instance().Get(), &first);

  // Cached: a later one does not replace it, even one that would be found first.
  Platform::Scene& other = engine().CreateScene("Other");
  AddRadio(other, "second", 2);
  // With first inactive, a fresh search would have to give the second radio, so getting first back
  // shows that the cached reference was used.
  first.gameObject().SetActive(false);
  EXPECT_EQ(Radio::Instance().Get(), &first);

  // Destroying the object empties the cached reference, so the next call searches again and
  // reaches the radio in the other scene.
  engine().Destroy(first.gameObject());
  const auto found = Radio::Instance();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->channel, 2);

  engine().UnloadScene(other);
  EXPECT_FALSE(Radio::Instance());
}

TEST_F(SingletonTest, PersistentFirstCopySurvivesSceneLoadsAndLaterCopiesDestroyTheirObject) {
  Platform::Scene& menu = engine().CreateScene("MainMenu");
  Platform::GameObject& firstObject = engine().CreateObject("Keeper", menu);
  Keeper& first = firstObject.AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Instance.Get(), &first);
  // Waking moved the object out of menu into the persistent scene, which is why unloading menu
  // leaves it alive.
  EXPECT_TRUE(firstObject.scene()->isPersistent());

  engine().UnloadScene(menu);
  Platform::Scene& level = engine().CreateScene("GamePlay");
  ASSERT_FALSE(first.IsDestroyed());

  Platform::GameObject& copyObject = engine().CreateObject("Keeper", level);
  Platform::GameObject& child = engine().CreateObject("child", level);
  // The child and the bystander are attached before the Keeper, because adding the Keeper destroys
  // the object at once, together with its children and other components.
  child.transform().SetParent(&copyObject.transform());
  Platform::Ref<Bystander> bystander(&copyObject.AddComponent<Bystander>());
  Platform::Ref<Keeper> copy(&copyObject.AddComponent<Keeper>());

  // These plain references may be used just until the frame below runs, since the destroyed
  // objects are freed then.
  EXPECT_TRUE(copyObject.IsDestroyed());
  EXPECT_TRUE(child.IsDestroyed());
  EXPECT_FALSE(copy);
  EXPECT_FALSE(bystander);
  EXPECT_EQ(Keeper::Instance.Get(), &first);
  engine().RunFrames(1);  // the destroyed copy is freed; the first one stays
  EXPECT_EQ(Keeper::Instance.Get(), &first);
  EXPECT_EQ(level.objectCount(), 0u);
}

TEST_F(SingletonTest, PersistentCopyMadeInALoadBatchGoesWhenItWakes) {
  Keeper& first = engine().CreateObject("Keeper").AddComponent<Keeper>();
  Platform::Ref<Platform::GameObject> copyObject;
  {
    // An open batch holds back waking, so the copy lives long enough to be given a label; when the
    // batch ends with this block, the copy finds Instance taken and destroys its object.
    Platform::Engine::LoadBatch batch(engine());
    Platform::GameObject& object = engine().CreateObject("Keeper (copy)");
    object.AddComponent<Keeper>().label = "copy";
    copyObject = Platform::Ref<Platform::GameObject>(&object);
    EXPECT_TRUE(copyObject);  // asleep until the batch closes
  }
  EXPECT_FALSE(copyObject);
  EXPECT_EQ(Keeper::Instance.Get(), &first);
}

TEST_F(SingletonTest, PersistentInstanceIsTakenOverOnceTheFirstIsDestroyed) {
  Keeper& first = engine().CreateObject("Keeper").AddComponent<Keeper>();
  // Destroying the holder empties Instance, so the next Keeper counts as the first copy and keeps
  // its object.
  engine().Destroy(first.gameObject());
  EXPECT_FALSE(Keeper::Instance);

  Keeper& next = engine().CreateObject("Keeper").AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Instance.Get(), &next);
  EXPECT_FALSE(next.IsDestroyed());
}

}  // namespace
