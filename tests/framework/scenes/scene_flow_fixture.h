#pragma once
// Scenes written as files into the test's own assets folder (with the shipped fade template),
// the framework's and the UI's component types registered, and the simulated platform services
// cleared. Tests that need ads make a FakeMediationCore.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "../facades/fake_mediation_core.h"
#include "../framework_fixture.h"
#include "framework/facades/mediation_core.h"
#include "framework/framework_types.h"
#include "framework/scenes/fade_system.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/scene.h"
#include "platform/reflect/json.h"
#include "platform/reflect/type_info.h"
#include "platform/services/native_dialog.h"
#include "platform/services/review_prompt.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"
#include "shared/shared_types.h"

namespace MirelGames::Briskwork::Testing::SceneFlow {

using Platform::Json;

// How often the core was asked exactly this ("ShowRewardedVideo LevelSelection 0").
inline int Calls(const FakeMediationCore& core, std::string_view call) {
  return static_cast<int>(std::count(core.calls.begin(), core.calls.end(), call));
}

// ---- Scene file pieces ----

inline Json RefTo(std::string_view id) {
  return Json{{"$ref", std::string(id)}};
}

// An object entry with an id equal to its name.
inline Json Object(std::string_view name, Json components = Json::array(),
                   Json children = Json::array()) {
  Json object{{"$id", std::string(name)}, {"name", std::string(name)}};
  if (!components.empty()) object["components"] = std::move(components);
  if (!children.empty()) object["children"] = std::move(children);
  return object;
}

// A rect pinned at its parent's lower left corner, canvas units.
inline Json RectAt(float x, float y, float width, float height) {
  return Json{{"$type", "RectTransform"},   {"anchorMin", {0, 0}},
              {"anchorMax", {0, 0}},        {"pivot", {0, 0}},
              {"anchoredPosition", {x, y}}, {"sizeDelta", {width, height}}};
}

inline Json Canvas(std::string_view name, Json children) {
  return Object(name, Json::array({{{"$type", "Canvas"}}, {{"$type", "RectTransform"}}}),
                std::move(children));
}

inline Json TextObject(std::string_view name, std::string_view text) {
  return Object(
      name, Json::array({RectAt(0, 0, 10, 10), {{"$type", "Text"}, {"text", std::string(text)}}}));
}

// A tappable button with an image, at a rect; `onClick` holds designer calls.
inline Json ButtonObject(std::string_view name, float x, float y, Json onClick = Json::array(),
                         Json children = Json::array()) {
  Json button{{"$type", "Button"}};
  if (!onClick.empty()) button["onClick"] = std::move(onClick);
  return Object(name, Json::array({RectAt(x, y, 100, 60), {{"$type", "Image"}}, button}),
                std::move(children));
}

// A designer call of an operation on a component of the object with that id.
inline Json Call(std::string_view target, std::string_view component, std::string_view operation) {
  return Json{{"target", RefTo(target)},
              {"component", std::string(component)},
              {"operation", std::string(operation)}};
}

class SceneFlowTest : public FrameworkTest {
 protected:
  SceneFlowTest() {
    Shared::RegisterSharedTypes();
    RegisterFrameworkTypes();
    Platform::RegisterType<Platform::RectTransform>();
    Platform::RegisterType<Platform::Canvas>();
    Platform::RegisterType<Platform::CanvasGroup>();
    Platform::RegisterType<Platform::Graphic>();
    Platform::RegisterType<Platform::Image>();
    Platform::RegisterType<Platform::RawImage>();
    Platform::RegisterType<Platform::Text>();
    Platform::RegisterType<Platform::Button>();
    // The fade template as shipped.
    const std::filesystem::path fader = assets() / "Resources" / "Prefabs" / "Fader.json";
    std::filesystem::create_directories(fader.parent_path());
    std::filesystem::copy_file(
        std::filesystem::path(THIEF_ASSETS_DIR) / "Resources" / "Prefabs" / "Fader.json", fader);
    ClearServices();
  }
  ~SceneFlowTest() override { ClearServices(); }

  std::filesystem::path assets() { return engine().assetsFolder(); }

  // Writes Scenes/<name>.json with these root objects.
  void WriteScene(std::string_view name, Json objects = Json::array()) {
    const Json scene{{"$type", "Scene"}, {"objects", std::move(objects)}};
    const std::filesystem::path file = assets() / "Scenes" / (std::string(name) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << scene.dump(2);
  }
  // Loads a scene at once (outside a frame), as the game's boot does.
  void Load(std::string_view name) { Platform::SceneManager::LoadScene(name); }
  std::string ActiveScene() { return Platform::SceneManager::GetActiveScene().name(); }

  // The first object of that name in the loaded scenes, active or not.
  Platform::GameObject* FindObject(std::string_view name) {
    for (Platform::Scene* scene : engine().LoadedScenes()) {
      for (Platform::GameObject* object : scene->objects()) {
        if (object->name == name) return object;
      }
    }
    return nullptr;
  }
  template <class T>
  T& Get(std::string_view name) {
    Platform::GameObject* object = FindObject(name);
    if (!object) throw std::runtime_error("no object " + std::string(name));
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error(std::string(name) + " lacks the component");
    return *component;
  }
  bool IsActive(std::string_view name) {
    Platform::GameObject* object = FindObject(name);
    return object && object->activeInHierarchy();
  }
  std::string TextOf(std::string_view name) { return Get<Platform::Text>(name).text; }

  Platform::UiInput& ui() { return engine().System<Platform::UiInput>(); }
  // Taps the centre of the named button and runs the frame that delivers it.
  void Tap(std::string_view buttonName) {
    ASSERT_TRUE(ui().TapButton(buttonName)) << buttonName;
    Step();
  }

  Controllers::FadeSystem* fader() { return Controllers::FadeSystem::Instance.Get(); }

  // Runs frames until `done` holds (at most `limit` seconds) and returns the real time then.
  double RunUntil(const std::function<bool()>& done, double limit = 30.0) {
    while (!done() && engine().time().unscaledTime < limit) Step();
    return engine().time().unscaledTime;
  }

  std::vector<Platform::AlertDialog> Alerts() const {
    return Platform::NativeDialog::ShownAlerts();
  }

 private:
  static void ClearServices() {
    Platform::NativeDialog::ClearShownAlerts();
    Platform::ShareSheet::Reset();
    Platform::ReviewPrompt::ClearRequests();
  }
};

}  // namespace MirelGames::Briskwork::Testing::SceneFlow
