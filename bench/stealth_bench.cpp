// The stealth workload: a house of 241 static boxes, a player circling on a character mover,
// guards patrolling and chasing on the navigation mesh, security cameras casting rays and
// trigger volumes, run through the engine. Prints the stats line of the timed frames (work
// counters and time per frame), then Google Benchmark's report of the same run.
//   stealth_bench --guards 100 --cameras 10 --triggers 20 --frames 3000

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <CLI/CLI.hpp>

#include "stealth/stealth_workload.h"

namespace {

using StealthBench::StealthWorkload;
using StealthBench::WorkloadOptions;

constexpr int kWarmUpFrames = 120;

void RunWorkload(benchmark::State& state, WorkloadOptions options, int frames) {
  for (auto _ : state) {
    StealthWorkload workload(options);
    workload.RunFrames(kWarmUpFrames);
    workload.ResetCounters();
    const auto start = std::chrono::steady_clock::now();
    workload.RunFrames(frames);
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds / frames);
    const StealthBench::WorkloadCounters c = workload.counters();
    std::printf("%s\n", StatsLine(options, c, frames, seconds * 1e6 / frames).c_str());
    std::fflush(stdout);
    state.counters["paths"] = static_cast<double>(c.paths);
    state.counters["chase_guard_frames"] = static_cast<double>(c.chaseGuardFrames);
    state.counters["rays"] = static_cast<double>(c.rays);
  }
}

}  // namespace

int main(int argc, char** argv) {
  WorkloadOptions options;
  int frames = 3000;
  int guardCollide = 0;
  CLI::App app{"The stealth workload through the engine"};
  app.add_option("--guards", options.guards, "guards patrolling and chasing")
      ->check(CLI::Range(0, 1000));
  app.add_option("--cameras", options.cameras, "security cameras")->check(CLI::Range(0, 64));
  app.add_option("--triggers", options.triggers, "trigger volumes on the player's circle")
      ->check(CLI::Range(0, 1000));
  app.add_option("--frames", frames, "timed frames, after 120 warm-up frames")
      ->check(CLI::Range(1, 1000000));
  app.add_option("--guard-collide", guardCollide, "1: guards collide with each other")
      ->check(CLI::Range(0, 1));
  app.allow_extras();  // Google Benchmark's own flags
  CLI11_PARSE(app, argc, argv);
  options.guardsCollide = guardCollide != 0;

  std::vector<std::string> rest = app.remaining();
  std::vector<char*> benchmarkArgs{argv[0]};
  for (std::string& arg : rest) benchmarkArgs.push_back(arg.data());
  int benchmarkArgc = static_cast<int>(benchmarkArgs.size());
  benchmark::Initialize(&benchmarkArgc, benchmarkArgs.data());
  if (benchmark::ReportUnrecognizedArguments(benchmarkArgc, benchmarkArgs.data())) return 1;
  const std::string name = "StealthFrame/guards:" + std::to_string(options.guards) +
                           "/cameras:" + std::to_string(options.cameras) +
                           "/triggers:" + std::to_string(options.triggers);
  benchmark::RegisterBenchmark(name.c_str(), RunWorkload, options, frames)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
