// Engine frame cost: a frame with many active components that each have an update step.

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"

namespace {

class Spinner : public Platform::Component {
  COMPONENT(Spinner, Platform::Component)
 public:
  float angle = 0.0f;

 protected:
  void Update() override { angle += 1.0f; }
};

void Spinner::Reflect(Platform::TypeBuilder<Spinner>& type) {
  type.Field("angle", &Spinner::angle);
}

// "per_component" is the time of one component's share of a frame (printed with SI prefix).
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Platform::Engine engine;
  for (int i = 0; i < count; ++i) engine.CreateObject("spinner").AddComponent<Spinner>();
  engine.time().fixedDeltaTime = 1e9;  // measure the update phases only
  engine.Frame();                      // Start runs once
  for (auto _ : state) engine.Frame();
  state.counters["per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
