// The costs the battle's key loop pays on every pass: the attention test after a statement
// while nothing needs attention, and a poll of an empty type-ahead ring (headless host,
// polls free of virtual time, so only the layer's own work is measured).
#include <benchmark/benchmark.h>

#include "platform/headless_host.h"
#include "platform/layer.h"

namespace {

void BM_AfterStatementFlagDown(benchmark::State& state) {
  platform::HeadlessHost host;
  platform::Layer& layer = host.layer();
  unsigned line = 0;
  for (auto _ : state) {
    layer.after_statement(++line);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AfterStatementFlagDown);

void BM_PollOfAnEmptyRing(benchmark::State& state) {
  platform::HeadlessHost host;
  host.set_yield_cost_us(0);
  platform::Layer& layer = host.layer();
  for (auto _ : state) {
    std::string code = layer.read_key();
    benchmark::DoNotOptimize(code);
  }
}
BENCHMARK(BM_PollOfAnEmptyRing);

}  // namespace

BENCHMARK_MAIN();
