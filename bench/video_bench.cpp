// Video decoding cost on the shipped campaign clip (320x180, 15 pictures a second, 3 s): opening
// the file with its first picture, every picture to RGBA, and the whole sound track.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/video/video_file.h"

namespace {

using Platform::VideoFile;

const std::filesystem::path kClip =
    std::filesystem::path(THIEF_ASSETS_DIR) / "Server/videos/getaway_driver.mp4";

void BM_OpenAndFirstPicture(benchmark::State& state) {
  for (auto _ : state) {
    auto file = VideoFile::Open(kClip);
    if (!file.ok()) {
      state.SkipWithError(file.error().c_str());
      return;
    }
    benchmark::DoNotOptimize((*file)->NextPicture());
  }
}
BENCHMARK(BM_OpenAndFirstPicture)->Unit(benchmark::kMillisecond);

// Pictures per second of decoding and conversion, the whole clip per iteration.
void BM_DecodeEveryPicture(benchmark::State& state) {
  std::int64_t pictures = 0;
  for (auto _ : state) {
    auto file = VideoFile::Open(kClip);
    if (!file.ok()) {
      state.SkipWithError(file.error().c_str());
      return;
    }
    while (auto picture = (*file)->NextPicture()) {
      benchmark::DoNotOptimize(picture->texture->rgba.data());
      ++pictures;
    }
  }
  state.counters["pictures/s"] =
      benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeEveryPicture)->Unit(benchmark::kMillisecond);

void BM_DecodeSoundTrack(benchmark::State& state) {
  auto file = VideoFile::Open(kClip);
  if (!file.ok()) {
    state.SkipWithError(file.error().c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize((*file)->DecodeAudio());
}
BENCHMARK(BM_DecodeSoundTrack)->Unit(benchmark::kMillisecond);

}  // namespace
