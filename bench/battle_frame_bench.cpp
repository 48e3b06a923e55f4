// One battle frame of the game's routine on the headless host with free polls: from
// label 1000 or 2000 (both screen clears, the spawns, the status and message rows, the
// crossings, Mars, the hostile ship and its weapons, the player's shot, laser and ship)
// through the whole 20,000-pass key loop to the end-of-frame choice. The battle has no
// other pacing, so this is the frame's own cost.
//
// The battle is kept steady for any run length: a unit that leaves the battle (the unit
// lost, victory) would wait in its banner for a key that never comes, so the frame is cut
// there and the game state goes back to the snapshot taken when the unit was deployed.
#include <benchmark/benchmark.h>

#include "game/game_routine.h"
#include "platform/headless_host.h"
#include "platform/layer.h"

namespace {

bool in_battle(game::Label label) { return label >= game::Label::L1000 && label <= game::Label::L2500; }

void BM_BattleFrame(benchmark::State& state) {
  platform::HeadlessHost host;
  host.set_yield_cost_us(0);
  host.run([&](platform::Layer& layer) {
    game::Game game(layer);
    game.start_up();
    const game::Label deployed = game.step(game::Label::L300);  // deployment runs on into label 1000
    const game::GameState snapshot = game.state();
    game::Label label = deployed;
    std::int64_t units = 0;
    std::int64_t restarts = 0;
    for (auto _ : state) {
      // One frame: label 1000 or 2000 up to and including the end-of-frame choice.
      while (label != game::Label::L2500 && in_battle(label)) {
        label = game.step(label);
        ++units;
      }
      if (label == game::Label::L2500) {
        label = game.step(label);
        ++units;
      } else {
        state.PauseTiming();
        game.state() = snapshot;
        label = deployed;
        ++restarts;
        state.ResumeTiming();
      }
    }
    state.counters["units_per_frame"] =
        benchmark::Counter(static_cast<double>(units), benchmark::Counter::kAvgIterations);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["restarts"] = static_cast<double>(restarts);
  });
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
