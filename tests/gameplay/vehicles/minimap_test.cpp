// The minimap as a level scene wires it: a scene file with a floor, a building between the
// player and the destination, the navigation mesh built at load, the player's map camera, the
// map in a corner of a headless frame, its route display and markers, and the game's
// MinimapRequirnment, MinimapDistanceSettter and ActivateMinimapItemDistantSetterScript.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/game_controller/game_manager.h"
#include "gameplay/gameplay_types.h"
#include "gameplay/vehicles/activate_minimap_item_distant_setter_script.h"
#include "gameplay/vehicles/minimap_distance_settter.h"
#include "gameplay/vehicles/minimap_requirnment.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/minimap/minimap_camera.h"
#include "platform/minimap/minimap_item.h"
#include "platform/minimap/minimap_renderer.h"
#include "platform/minimap/minimap_route.h"
#include "platform/nav/navigation.h"
#include "platform/platform_types.h"
#include "platform/render/headless_display.h"
#include "platform/render/renderer.h"
#include "support/headless_gl.h"
#include "support/log_lines.h"
#include "support/test_engine.h"

namespace {

using MirelGames::Briskwork::Controllers::GameManager;
using Platform::GameObject;

constexpr double kStep = 1.0 / 20.0;
constexpr int kWidth = 160;
constexpr int kHeight = 120;
// The building's footprint: x and z from -4 to 4.
constexpr float kHalfBuilding = 4.0f;
const glm::vec3 kPlayerStart{0, 0, -8};
const glm::vec3 kDestination{0, 0, 8};
const glm::ivec4 kRouteColour{255, 0, 255, 255};
const glm::ivec4 kMarkerColour{0, 255, 255, 255};

// What the scene holds beyond the floor, the building, the player and the map.
struct SceneOptions {
  bool destination = true;    // MinimapRequirnment starts with the destination set
  bool activator = false;     // the level rule's activator with a disabled marker and setter
  bool activatorItem = true;  // the activator's marker reference is set
  bool activatorSetter = true;
  bool navigation = true;  // the level builds its navigation mesh
  bool routes = true;      // MinimapRequirnment has its route display
};

std::string SceneJson(const SceneOptions& options) {
  std::string requirement =
      R"({"$type": "MinimapRequirnment", "miniMapRenderer": {"$ref": "map"},
          "playerMiniMapCamera": {"$ref": "mapCamera"})";
  if (options.routes) requirement += R"(, "playerMinimapRoutes": {"$ref": "map"})";
  if (options.destination) requirement += R"(, "PlayerMinimapDestinationpoint": {"$ref": "goal"})";
  requirement += "}";
  std::string activator;
  if (options.activator) {
    activator = R"(, {"name": "Guidance", "components": [
        {"$type": "MinimapDistanceSettter", "$enabled": false, "minimap": {"$ref": "map"},
         "destination": {"$ref": "goal"}, "minimapCamera": {"$ref": "mapCamera"}},
        {"$type": "ActivateMinimapItemDistantSetterScript")";
    if (options.activatorSetter) activator += R"(, "minimapDistanceSettter": {"$ref": "guidance"})";
    if (options.activatorItem) activator += R"(, "minimapItem": {"$ref": "goal"})";
    activator += "}], \"$id\": \"guidance\"}";
  }
  // The goal's marker is on only when the level rule is not what switches it on.
  const std::string goalMarkerEnabled = options.activator ? "false" : "true";
  return R"({"$type": "Scene", "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 40, 0], "rotation": [-90, 0, 0],
     "components": [{"$type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
    {"name": "Floor", "position": [0, -0.1, 0], "scale": [40, 0.2, 40], "components": [
        {"$type": "BoxCollider"},
        {"$type": "ShapeRenderer", "shape": "Box", "color": [0.1, 0.6, 0.1, 1]}]},
    {"name": "Building", "position": [0, 1.5, 0], "scale": [8, 3, 8], "components": [
        {"$type": "BoxCollider"},
        {"$type": "ShapeRenderer", "shape": "Box", "color": [0.8, 0.8, 0.8, 1]}]},
    {"name": "Roof", "$id": "roof", "position": [0, 3, 0]},
    {"name": "Canopy", "position": [8, 6, 0], "scale": [4, 0.2, 4], "components": [
        {"$type": "ShapeRenderer", "shape": "Box", "color": [1, 0, 0, 1]}]},
    {"name": "Navigation", "components": [)" +
         std::string(options.navigation ? R"({"$type": "NavMeshSurface"})" : "") + R"(]},
    {"$id": "player", "name": "Player", "position": [0, 0, -8]},
    {"$id": "mapCamera", "name": "MapCamera", "components": [
        {"$type": "MinimapCamera", "target": {"$ref": "player"}, "size": 20}]},
    {"$id": "spareCamera", "name": "SpareMapCamera", "position": [10, 60, 10], "components": [
        {"$type": "MinimapCamera", "size": 20}]},
    {"$id": "goal", "name": "Destination", "position": [0, 0, 8], "components": [
        {"$type": "MinimapItem", "$enabled": )" +
         goalMarkerEnabled + R"(, "color": [0, 1, 1, 1], "size": 10}]},
    {"$id": "map", "name": "Minimap", "components": [
        {"$type": "MinimapRenderer", "corner": "BottomLeft", "screenShare": 1, "margin": [0, 0],
         "borderWidth": 0, "backgroundColor": [0, 0, 0, 1]},
        {"$type": "MinimapRoute", "color": [1, 0, 1, 1], "width": 3, "refreshInterval": 0.5},
        )" +
         requirement + "]}" + activator + "]}";
}

// A fresh engine with a headless frame, the scene above loaded and its first frames run.
class MapWorld {
 public:
  // `drawn`: with a headless frame to draw into.
  explicit MapWorld(const SceneOptions& options, int level = 4, bool drawn = true)
      : sinkScope_(log_) {
    Platform::Testing::UseNoDisplayEnvironment();
    Platform::RegisterPlatformTypes();
    RegisterGameplayTypes();
    GameManager::ResetInstance();
    engine_ = Platform::Testing::MakeSimulatedEngine(folder_.path(), kStep);
    const std::filesystem::path assets = folder_.path() / "assets";
    std::filesystem::create_directories(assets / "Scenes");
    std::filesystem::create_directories(assets / "Resources/Sprites/UI");
    std::filesystem::copy_file(
        std::filesystem::path(THIEF_ASSETS_DIR) / "Resources/Sprites/UI/MinimapDot.png",
        assets / "Resources/Sprites/UI/MinimapDot.png");
    std::ofstream(assets / "Scenes/Map.json") << SceneJson(options);
    if (drawn) {
      auto display = Platform::HeadlessDisplay::Open(kWidth, kHeight);
      opened_ = display.ok() &&
                engine_->System<Platform::Renderer>().Open(std::move(display).value()).ok();
    }
    GameManager::Instance().CurrentLevel = level;
    Platform::SceneManager::LoadScene("Map");
    engine_->RunFrames(2);
  }
  ~MapWorld() {
    engine_.reset();
    GameManager::ResetInstance();
  }

  bool opened() const { return opened_; }
  Platform::Engine& engine() { return *engine_; }
  GameObject& Object(const std::string& name) { return *engine_->Find(name); }
  template <class T>
  T& On(const std::string& name) {
    return *Object(name).GetComponent<T>();
  }
  Platform::MinimapRoute& route() { return On<Platform::MinimapRoute>("Minimap"); }
  Platform::MinimapRenderer& map() { return On<Platform::MinimapRenderer>("Minimap"); }
  MinimapRequirnment& requirement() { return On<MinimapRequirnment>("Minimap"); }
  Platform::MinimapCamera& mapCamera() { return On<Platform::MinimapCamera>("MapCamera"); }
  const Platform::NavMesh& mesh() { return *engine_->System<Platform::Navigation>().mesh(); }

  // Runs a frame and returns the colour at a point of the map's view (pixels from the bottom
  // left of the frame).
  glm::ivec4 PixelAfterFrame(glm::vec2 at) {
    engine_->RunFrames(1);
    return Pixel(at);
  }
  glm::ivec4 Pixel(glm::vec2 at) const {
    return glm::ivec4(engine_->System<Platform::Renderer>().ReadPixels().ScreenPixel(
        static_cast<int>(at.x), static_cast<int>(at.y)));
  }
  // How many pixels of the last frame show the route's colour.
  int RoutePixels() const {
    const Platform::Bitmap frame = engine_->System<Platform::Renderer>().ReadPixels();
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) count += glm::ivec4(frame.ScreenPixel(x, y)) == kRouteColour;
    }
    return count;
  }
  int Count(std::string_view line) const { return Platform::Testing::CountLine(log_, line); }

 private:
  Platform::MemorySink log_;
  Platform::ScopedLogSink sinkScope_;
  Platform::Testing::TemporaryFolder folder_{"gameplay_minimap_tests"};
  std::unique_ptr<Platform::Engine> engine_;
  bool opened_ = false;
};

bool InsideBuilding(glm::vec3 p) {
  return std::abs(p.x) < kHalfBuilding && std::abs(p.z) < kHalfBuilding;
}

float GroundDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

TEST(MinimapRouteTest, TheRouteGoesRoundTheBuildingToTheDestinationAndFollowsThePlayer) {
  MapWorld world({});
  ASSERT_TRUE(world.opened());
  const std::vector<glm::vec3> points = world.route().points();
  ASSERT_GE(points.size(), 3u) << "a straight line would cross the building";
  EXPECT_LT(GroundDistance(points.front(), kPlayerStart), 0.3f);
  EXPECT_LT(GroundDistance(points.back(), kDestination), 0.3f);
  for (std::size_t i = 1; i < points.size(); ++i) {
    for (float t = 0; t <= 1.0f; t += 0.02f) {
      const glm::vec3 p = glm::mix(points[i - 1], points[i], t);
      ASSERT_FALSE(InsideBuilding(p))
          << "segment " << i << " enters the building at " << p.x << ", " << p.z;
    }
  }

  // The player walks to the west: the route starts from there at its next refresh, not at once,
  // and the mesh is asked at most once per refresh interval.
  const std::int64_t queries = world.mesh().pathQueries();
  const glm::vec3 moved{-10, 0, 0};
  world.Object("Player").transform().SetPosition(moved);
  world.engine().RunFrames(1);
  EXPECT_LT(GroundDistance(world.route().points().front(), kPlayerStart), 0.3f);
  world.engine().Simulate(2.0);
  EXPECT_LT(GroundDistance(world.route().points().front(), moved), 0.3f);
  EXPECT_LT(GroundDistance(world.route().points().back(), kDestination), 0.3f);
  const std::int64_t asked = world.mesh().pathQueries() - queries;
  EXPECT_GE(asked, 3);
  EXPECT_LE(asked, 5);  // 2 s at one query per half second
  // The map camera hangs over the player it follows.
  EXPECT_LT(GroundDistance(world.Object("MapCamera").transform().position(), moved), 1e-3f);
}

TEST(MinimapRouteTest, AnUnreachableDestinationDrawsNoRouteAndSaysSoOnce) {
  struct Case {
    const char* destination;
    bool navigation;
    const char* warning;
  };
  const Case cases[] = {
      {"Roof", true,
       "[Warning] MinimapRoute on 'Minimap': no way leads to 'Roof' on the navigation mesh; no "
       "route is drawn."},
      {"Destination", false,
       "[Warning] MinimapRoute on 'Minimap': no way leads to 'Destination' (the level has no "
       "navigation mesh); no route is drawn."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    MapWorld world({.navigation = c.navigation});
    world.requirement().SetMinmapDistance(&world.Object(c.destination), nullptr);
    world.engine().Simulate(2.0);  // several refreshes
    EXPECT_TRUE(world.route().isRouting());
    EXPECT_TRUE(world.route().points().empty());
    EXPECT_EQ(world.RoutePixels(), 0);
    EXPECT_EQ(world.Count(c.warning), 1);
    if (!c.navigation) continue;
    // A reachable destination again: the route comes back.
    world.requirement().SetMinmapDistance(&world.Object("Destination"), nullptr);
    EXPECT_LT(GroundDistance(world.route().points().back(), kDestination), 0.3f);
  }
}

TEST(MinimapRequirnmentTest, EachGivenArgumentReplacesTheDestinationOrTheCamera) {
  struct Case {
    const char* name;
    bool initialDestination;
    bool giveDestination;
    bool giveCamera;
    bool routed;       // a route is drawn to the destination afterwards
    bool spareCamera;  // the map shows the spare camera afterwards
  };
  const Case cases[] = {
      {"no destination keeps the camera and draws nothing", false, false, false, false, false},
      {"a new camera alone still draws nothing", false, false, true, false, true},
      {"a destination alone routes with the old camera", false, true, false, true, false},
      {"nothing given keeps the route", true, false, false, true, false},
      {"both given", false, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapWorld world({.destination = c.initialDestination});
    auto* spare = world.Object("SpareMapCamera").GetComponent<Platform::MinimapCamera>();
    if (c.giveDestination || c.giveCamera || c.initialDestination) {
      world.requirement().SetMinmapDistance(
          c.giveDestination ? &world.Object("Destination") : nullptr,
          c.giveCamera ? spare : nullptr);
    }
    world.engine().RunFrames(1);
    Platform::MinimapCamera* shown = world.map().camera.Get();
    EXPECT_EQ(shown, c.spareCamera ? spare : &world.mapCamera());
    EXPECT_EQ(world.route().startPoint.Get(), &shown->transform());
    EXPECT_EQ(world.route().isRouting(), c.routed);
    EXPECT_EQ(!world.route().points().empty(), c.routed);
    if (c.routed) {
      EXPECT_LT(GroundDistance(world.route().points().back(), kDestination), 0.3f);
      EXPECT_LT(GroundDistance(world.route().points().front(), shown->GroundPoint()), 0.5f);
    }
    EXPECT_EQ(world.RoutePixels() > 0, c.routed);
  }
}

TEST(MinimapRequirnmentTest, WithoutItsRouteDisplayTheMapStillShowsTheCameraAndNothingBreaks) {
  MapWorld world({.routes = false}, 4, false);
  world.requirement().SetMinmapDistance(&world.Object("Destination"), nullptr);
  world.engine().RunFrames(2);
  EXPECT_EQ(world.map().camera.Get(), &world.mapCamera());
  EXPECT_FALSE(world.route().isRouting());
  EXPECT_EQ(world.route().startPoint.Get(), nullptr);
}

TEST(MinimapLevelRuleTest, OnlyLevelsFourFiveAndNineShowTheDestinationWhenBothAreWired) {
  struct Case {
    int level;
    bool item;
    bool setter;
    bool on;
  };
  std::vector<Case> cases;
  for (int level = 1; level <= 10; ++level) {
    cases.push_back({level, true, true, level == 4 || level == 5 || level == 9});
  }
  for (int level : {4, 5, 9}) {
    cases.push_back({level, false, true, false});
    cases.push_back({level, true, false, false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.item ? "" : ", no marker") +
                 (c.setter ? "" : ", no setter"));
    MapWorld world({.destination = false,
                    .activator = true,
                    .activatorItem = c.item,
                    .activatorSetter = c.setter},
                   c.level, false);
    EXPECT_EQ(world.On<Platform::MinimapItem>("Destination").enabled(), c.on);
    EXPECT_EQ(world.On<MinimapDistanceSettter>("Guidance").enabled(), c.on);
    // The switched-on setter routes the map to its destination.
    EXPECT_EQ(world.route().isRouting(), c.on);
    if (c.on) {
      EXPECT_LT(GroundDistance(world.route().points().back(), kDestination), 0.3f);
    }
  }
}

TEST(MinimapDrawingTest, TheMapShowsTheRouteColourWhereTheRouteRunsAndTheMarkerAtTheGoal) {
  MapWorld world({});
  ASSERT_TRUE(world.opened());
  // The player stands still: the camera centres the map on it.
  const std::vector<glm::vec3> points = world.route().points();
  ASSERT_GE(points.size(), 3u);
  world.engine().RunFrames(1);
  // The middle of each leg of the route shows the route's colour.
  for (std::size_t i = 1; i < points.size(); ++i) {
    const glm::vec2 at = world.map().WorldToScreenPoint((points[i - 1] + points[i]) * 0.5f);
    SCOPED_TRACE("leg " + std::to_string(i));
    if (!world.map().ScreenArea().Contains(at)) continue;
    EXPECT_EQ(world.Pixel(at), kRouteColour);
  }
  // The building seen from above, where a straight line would have run, is not route.
  const glm::vec2 roof = world.map().WorldToScreenPoint({0, 3, 0});
  const glm::ivec4 roofColour = world.Pixel(roof);
  EXPECT_NE(roofColour, kRouteColour);
  EXPECT_GT(roofColour.x, 100);  // the light grey building, not the black background
  EXPECT_GT(world.Pixel(world.map().WorldToScreenPoint({-6, 0, 0})).y,
            world.Pixel(world.map().WorldToScreenPoint({-6, 0, 0})).x);  // the green floor
  // The destination's marker, drawn over the route's end.
  EXPECT_EQ(world.Pixel(world.map().WorldToScreenPoint(kDestination)), kMarkerColour);
  // Nothing of the map outside its square: right of it the main camera sees the night sky.
  EXPECT_EQ(world.Pixel({kHeight + 20, kHeight / 2}), glm::ivec4(0, 0, 0, 255));
}

TEST(MinimapDrawingTest, AMapCutAboveThePlayerLeavesOutWhatHangsOverIt) {
  MapWorld world({});
  ASSERT_TRUE(world.opened());
  const glm::vec2 under = world.map().WorldToScreenPoint({8, 0, 0});
  const glm::ivec4 canopy = world.PixelAfterFrame(under);
  EXPECT_GT(canopy.x, 150);
  EXPECT_LT(canopy.y, 60);
  world.mapCamera().clipAbove = 4.0f;  // the canopy hangs 6 m up
  const glm::ivec4 floor = world.PixelAfterFrame(under);
  EXPECT_GT(floor.y, floor.x);  // the green floor under it
  // The building, 3 m tall, still shows from above.
  EXPECT_GT(world.Pixel(world.map().WorldToScreenPoint({0, 3, 0})).x, 100);
}

}  // namespace
