// Rendering speed of the game's sounds: a twelve-note tune (the victory tune in octave 3,
// about 264,000 frames; target 5 ms or less), a store note and the longest tone.
#include <benchmark/benchmark.h>

#include "platform/sound_synth.h"

namespace {

void BM_RenderTwelveNoteTune(benchmark::State& state) {
  for (auto _ : state) {
    platform::MelodyState melody;
    melody.octave = 3;
    platform::Samples out;
    const bool ok = platform::render_melody("abccdgaaabcg", melody, out);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderTwelveNoteTune)->Unit(benchmark::kMillisecond);

void BM_RenderStoreNote(benchmark::State& state) {
  for (auto _ : state) {
    platform::MelodyState melody;
    platform::Samples out;
    const bool ok = platform::render_melody("o3g", melody, out);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderStoreNote)->Unit(benchmark::kMicrosecond);

void BM_RenderFourTickTone(benchmark::State& state) {
  for (auto _ : state) {
    platform::Samples out;
    platform::render_triangle(200, 4 / 18.2, 1.0, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderFourTickTone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
