// One battle frame of the game's routine on the headless host with free polls: from
// label 1000 (both screen clears, the status and message rows, every step of the frame
// built so far, the player's ship) through the whole 20,000-pass key loop to the
// end-of-frame choice. The battle has no other pacing, so this is the frame's own cost.
#include <benchmark/benchmark.h>

#include "game/game_routine.h"
#include "platform/headless_host.h"
#include "platform/layer.h"

namespace {

void BM_BattleFrame(benchmark::State& state) {
  platform::HeadlessHost host;
  host.set_yield_cost_us(0);
  host.run([&](platform::Layer& layer) {
    game::Game game(layer);
    game.start_up();
    game::Label label = game.step(game::Label::L300);  // deployment runs on into label 1000
    std::int64_t passes = 0;
    for (auto _ : state) {
      // One frame: label 1000 up to and including the end-of-frame choice.
      do {
        label = game.step(label);
        ++passes;
      } while (label != game::Label::L2500);
      label = game.step(label);
    }
    state.counters["units_per_frame"] = benchmark::Counter(static_cast<double>(passes),
                                                           benchmark::Counter::kAvgIterations);
  });
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
