// Loading a large scene file: objects per second, reading and building included.

#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "platform/assets/scene_loader.h"
#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"

namespace {

// Times loading a generated scene from disk. WriteScene puts the file in a temporary folder that
// becomes the engine's assets folder, and the loop reads, builds and unloads it. Marker gives the
// items number, string and reference fields to fill in, and it is registered before loading
// because the file names it by "$type".
class Marker : public Platform::Component {
  COMPONENT(Marker, Platform::Component)
 public:
  float radius = 1.0f;
  int priority = 0;
  std::string label;
  Platform::Ref<Platform::GameObject> target;
};

void Marker::Reflect(Platform::TypeBuilder<Marker>& type) {
  type.Field("radius", &Marker::radius)
      .Field("priority", &Marker::priority)
      .Field("label", &Marker::label)
      .Field("target", &Marker::target);
}

// A scene of `count` objects in groups of ten under parents, each with a component that
// references its parent.
std::filesystem::path WriteScene(int count) {
  // The process id keeps benchmark runs going on at the same time out of each other's folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("thief-scene-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "Scenes");
  std::ofstream out(folder / "Scenes" / "Big.json");
  out << R"({"$type": "Scene", "objects": [)";
  // One parent and nine children make ten objects, so 10000 gives 1000 groups. Keep count a
  // multiple of ten: 25 would write 20 objects while the rate still counts 25.
  for (int group = 0; group < count / 10; ++group) {
    if (group) out << ",";
    out << R"({"$id": "g)" << group << R"(", "name": "Group", "position": [)" << group
        << R"(, 0, 0], "children": [)";
    for (int i = 0; i < 9; ++i) {
      if (i) out << ",";
      out << R"({"name": "Item", "position": [0, )" << i
          << R"(, 0], "components": [{"$type": "Marker", "radius": 2.5, "priority": )" << i
          << R"(, "label": "item", "target": {"$ref": "g)" << group << R"("}}]})";
    }
    out << "]}";
  }
  out << "]}";
  // Leaving the function closes the stream, which flushes the file before the loader opens it.
  return folder;
}

void BM_LoadSceneFile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto folder = WriteScene(count);
  Platform::RegisterType<Marker>();
  Platform::EngineSettings settings;
  settings.assetsFolder = folder;
  Platform::Engine engine(std::move(settings));
  for (auto _ : state) {
    Platform::Scene& scene = engine.CreateScene("Big");
    Platform::SceneLoader loader(engine, "Big");
    loader.ReadAll();
    loader.Build(scene);
    // Unloading is left out of the time, and keeps scenes from piling up across iterations.
    state.PauseTiming();
    engine.UnloadScene(scene);
    engine.Frame();  // frees the unloaded objects
    state.ResumeTiming();
  }
  state.counters["objects_per_second"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadSceneFile)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
