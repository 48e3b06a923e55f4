// Speed of the game's sounds. Rendering: a twelve-note tune (the victory tune in octave 3,
// about 264,000 frames; target 5 ms or less), a store note and the longest tone of the game.
// Queueing: what the game thread spends in play_melody for a store note and a tune, on a
// host whose clock moves only when the game sleeps, so the foreground hold costs its 9 ms
// steps and nothing more; playing the queued sound out is not counted.
// (The longest tone is queued without rendering it whole; before, it took about 1 GB.)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/host.h"
#include "platform/layer.h"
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

// A clock that moves only by sleeps, and an audio output whose buffers are always free and
// whose blocks go nowhere.
class QueueHost : public platform::Host {
 public:
  std::uint64_t process_ms() override { return now_ms_; }
  std::uint32_t local_time_ms() override { return 0; }
  void sleep_ms(std::uint32_t ms) override { now_ms_ += ms; }
  void yield() override {}
  int audio_buffers_in_use() override { return 0; }
  void audio_play_block(const std::int16_t* stereo_frames) override { benchmark::DoNotOptimize(stereo_frames); }
  platform::DialogAnswer ask_yes_no(const std::string&, const std::string&) override {
    return platform::DialogAnswer::yes;
  }
  void show_ok(const std::string&, const std::string&) override {}

 private:
  std::uint64_t now_ms_ = 0;
};

// Each round starts from a fresh, empty stream: the sound of the round before is played
// out (and the stream run dry) with the timer stopped.
void queue_melody(benchmark::State& state, const char* text) {
  QueueHost host;
  platform::Layer layer(host);
  for (auto _ : state) {
    layer.play_melody(text);
    state.PauseTiming();
    host.sleep_ms(1000);
    layer.sound().service();  // feeds every full block
    layer.sound().service();  // runs dry: the partial block
    state.ResumeTiming();
  }
}

void BM_QueueStoreNote(benchmark::State& state) { queue_melody(state, "o3g"); }
BENCHMARK(BM_QueueStoreNote)->Unit(benchmark::kMicrosecond);

void BM_QueueTwelveNoteTune(benchmark::State& state) { queue_melody(state, "o3abccdgaaabcg"); }
BENCHMARK(BM_QueueTwelveNoteTune)->Unit(benchmark::kMillisecond);

// The longest tone (65,535 ticks): its wave is run once to find its cut before it is
// queued; its hour-long hold costs some 380,000 steps of the clock.
void BM_QueueLongestTone(benchmark::State& state) {
  QueueHost host;
  platform::Layer layer(host);
  for (auto _ : state) {
    layer.play_tone(440, 65535);
    state.PauseTiming();
    host.sleep_ms(1000);
    layer.sound().service();
    layer.sound().service();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QueueLongestTone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
