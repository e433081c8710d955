// One headless frame while driving, with the minimap over the car: its camera following, its
// view queued into the corner, the route over the navigation mesh refreshed to the destination,
// the markers. Arguments: the level (0 is a street grid made here: 25 city blocks, a car
// lapping one of them, a destination at the far corner; N plays the game's level N and drives
// its first car) and the drawing (0: no display, the engine's own time without the GPU; 1: a
// 1280x720 headless GL frame, read back).
//   ./build/default/bench/minimap_bench --benchmark_filter='DriveFrame/0/0'

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "gameplay/vehicles/minimap_requirnment.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/minimap/minimap_camera.h"
#include "platform/minimap/minimap_item.h"
#include "platform/minimap/minimap_renderer.h"
#include "platform/minimap/minimap_route.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/shape_renderer.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle.h"

namespace {

using Platform::GameObject;

constexpr float kPitch = 36.0f;  // metres from one street to the next
constexpr float kBlock = 24.0f;  // a city block's side
// The corners of the block the car laps, on the streets round it.
constexpr std::array<glm::vec2, 4> kLap{{{kPitch / 2, -kPitch * 1.5f},
                                         {kPitch / 2, kPitch / 2},
                                         {-kPitch / 2, kPitch / 2},
                                         {-kPitch / 2, -kPitch * 1.5f}}};

GameObject& Box(Platform::Engine& engine, const std::string& name, glm::vec3 centre, glm::vec3 size,
                glm::vec4 colour) {
  GameObject& object = engine.CreateObject(name);
  object.transform().localPosition = centre;
  object.transform().localScale = size;
  object.AddComponent<Platform::BoxCollider>();
  auto& shape = object.AddComponent<Platform::ShapeRenderer>();
  shape.shape = Platform::ShapeType::Box;
  shape.color = colour;
  return object;
}

// The street grid with the car, its chase camera and the minimap; returns the car.
Platform::Vehicle& BuildStreetGrid(Platform::Engine& engine) {
  Platform::Engine::LoadBatch batch(engine);
  engine.SetActiveScene(engine.CreateScene("Streets"));
  Box(engine, "Ground", {0, -0.5f, 0}, {200, 1, 200}, {0.25f, 0.25f, 0.27f, 1});
  for (int i = -2; i <= 2; ++i) {
    for (int j = -2; j <= 2; ++j) {
      const float height = 8.0f + float((i * 7 + j * 3 + 20) % 5) * 3.0f;
      Box(engine, "Block", {i * kPitch, height / 2, j * kPitch}, {kBlock, height, kBlock},
          {0.55f, 0.5f, 0.45f, 1});
    }
  }
  auto& surface = engine.CreateObject("Navigation").AddComponent<Platform::NavMeshSurface>();
  surface.cellSize = 0.5f;
  surface.cellHeight = 0.2f;
  surface.agentRadius = 1.0f;

  GameObject& car = engine.CreateObject("Car");
  car.tag = "PlayerCar";
  car.transform().localPosition = {kLap[0].x, 1.0f, kLap[0].y};
  car.AddComponent<Platform::BoxCollider>().size = {1.8f, 0.6f, 4.0f};
  car.AddComponent<Platform::Rigidbody>().mass = 1200.0f;
  auto& vehicle = car.AddComponent<Platform::Vehicle>();
  auto& carMarker = car.AddComponent<Platform::MinimapItem>();
  carMarker.icon = "Sprites/UI/MinimapCar";

  GameObject& eye = engine.CreateObject("Main Camera");
  eye.tag = "MainCamera";
  eye.AddComponent<Platform::Camera>();
  eye.AddComponent<Platform::ChaseCamera>().target = &car.transform();

  GameObject& goal = engine.CreateObject("Destination");
  goal.transform().localPosition = {-kPitch * 1.5f, 0, kPitch * 1.5f};
  goal.AddComponent<Platform::MinimapItem>().icon = "Sprites/UI/MinimapDestination";

  GameObject& mapEye = engine.CreateObject("MinimapCamera");
  auto& mapCamera = mapEye.AddComponent<Platform::MinimapCamera>();
  mapCamera.target = &car.transform();
  mapCamera.size = 60.0f;
  GameObject& map = engine.CreateObject("Minimap");
  map.AddComponent<Platform::MinimapRenderer>().camera = &mapCamera;
  auto& route = map.AddComponent<Platform::MinimapRoute>();
  // The game's wiring: the map shows the car's camera and routes from it to the destination.
  auto& requirement = map.AddComponent<MinimapRequirnment>();
  requirement.miniMapRenderer = map.GetComponent<Platform::MinimapRenderer>();
  requirement.playerMiniMapCamera = &mapCamera;
  requirement.playerMinimapRoutes = &route;
  requirement.PlayerMinimapDestinationpoint = &goal;
  return vehicle;
}

// The street grid on an engine of its own: the game's boot would load its menus over it.
class StreetGame {
 public:
  explicit StreetGame(bool drawn) : sinkScope_(log_) {
    Platform::EngineSettings settings;
    settings.assetsFolder = THIEF_ASSETS_DIR;
    settings.dataFolder = std::filesystem::temp_directory_path() /
                          ("thief-drive-bench-" + std::to_string(::getpid()));
    settings.clock = std::make_unique<Platform::SimulatedClock>(1.0 / 60.0);
    folder_ = settings.dataFolder;
    engine_ = std::make_unique<Platform::Engine>(std::move(settings));
    if (drawn) {
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      auto display = Platform::HeadlessDisplay::Open(1280, 720);
      opened_ = display.ok() &&
                engine_->System<Platform::Renderer>().Open(std::move(display).value()).ok();
    }
    car_ = &BuildStreetGrid(*engine_);
  }
  ~StreetGame() {
    engine_.reset();
    std::filesystem::remove_all(folder_);
  }
  Platform::Engine& engine() { return *engine_; }
  Platform::Vehicle& car() { return *car_; }
  bool opened() const { return opened_; }

 private:
  Platform::MemorySink log_;
  Platform::ScopedLogSink sinkScope_;
  std::filesystem::path folder_;
  std::unique_ptr<Platform::Engine> engine_;
  Platform::Vehicle* car_ = nullptr;
  bool opened_ = false;
};

// Steers towards the next corner of the lap at a town speed.
class LapDriver {
 public:
  void Drive(Platform::Vehicle& car) {
    const glm::vec3 at = car.transform().position();
    glm::vec2 target = kLap[next_];
    if (glm::length(target - glm::vec2(at.x, at.z)) < 8.0f) {
      next_ = (next_ + 1) % kLap.size();
      target = kLap[next_];
    }
    const glm::vec3 forward = car.transform().forward();
    const float heading = std::atan2(forward.x, forward.z);
    const float wanted = std::atan2(target.x - at.x, target.y - at.z);
    float turn = wanted - heading;
    while (turn > 3.14159265f) turn -= 6.2831853f;
    while (turn < -3.14159265f) turn += 6.2831853f;
    car.steer = std::clamp(turn / 0.5f, -1.0f, 1.0f);
    car.throttle = car.speedKmh() < 40.0f ? 0.6f : 0.0f;
  }

 private:
  std::size_t next_ = 1;
};

void BM_DriveFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const bool drawn = state.range(1) == 1;
  std::unique_ptr<StreetGame> streets;
  std::unique_ptr<BenchGame> game;
  if (level == 0) {
    streets = std::make_unique<StreetGame>(drawn);
  } else {
    game = std::make_unique<BenchGame>("drive", drawn ? 1280 : 0, drawn ? 720 : 0);
  }
  if (drawn && !(streets ? streets->opened() : game->opened())) {
    state.SkipWithError("no GL display");
    return;
  }
  Platform::Engine& engine = streets ? streets->engine() : game->engine();
  Platform::Vehicle* car = nullptr;
  if (streets) {
    car = &streets->car();
  } else {
    MirelGames::Briskwork::Controllers::GameManager::Instance().CurrentLevel = level;
    Platform::SceneManager::LoadScene("GamePlay");
    engine.Simulate(2.0);
    if (GameObject* brief = engine.Find("LevelBrief")) brief->SetActive(false);
    Platform::Time::SetTimeScale(1.0);
    car = engine.FindObjectOfType<Platform::Vehicle>();
    if (!car || !engine.FindObjectOfType<Platform::MinimapRenderer>()) {
      state.SkipWithError("this level has no car with a minimap to drive");
      return;
    }
    car->SetParked(false);
  }
  engine.Simulate(1.0);  // the car settles on its wheels, the mesh is built
  if (level == 0 && !engine.System<Platform::Navigation>().mesh()) {
    state.SkipWithError("the street grid's navigation mesh was not built");
    return;
  }
  state.SetLabel((level == 0 ? std::string("street grid") : "level " + std::to_string(level)) +
                 (drawn ? ", 1280x720 GL" : ", no display"));
  LapDriver driver;
  auto& renderer = engine.System<Platform::Renderer>();
  const glm::vec3 start = car->transform().position();
  const Platform::NavMesh* mesh = engine.System<Platform::Navigation>().mesh();
  const std::int64_t queries = mesh ? mesh->pathQueries() : 0;
  double distance = 0.0;
  glm::vec3 last = start;
  for (auto _ : state) {
    if (level == 0) driver.Drive(*car);
    engine.Frame();
    if (drawn) benchmark::DoNotOptimize(renderer.ReadPixels());
    const glm::vec3 now = car->transform().position();
    distance += glm::length(now - last);
    last = now;
  }
  const auto* route = engine.FindObjectOfType<Platform::MinimapRoute>();
  const double frames = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["metres_driven"] = distance;
  state.counters["route_points"] = route ? static_cast<double>(route->points().size()) : 0.0;
  state.counters["path_queries_per_frame"] =
      mesh ? static_cast<double>(mesh->pathQueries() - queries) / frames : 0.0;
}
BENCHMARK(BM_DriveFrame)
    ->ArgNames({"level", "gl"})
    ->ArgsProduct({{0, 10}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
