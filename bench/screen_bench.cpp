// Speed of the screen's hot operations: a single point (hundreds per battle frame), a
// clear, one full-width printed item, and a circle of the game's larger radius.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/headless_host.h"
#include "platform/layer.h"

namespace {

// Every allocation of the program is counted, so a benchmark can show that its operation
// allocates nothing.
std::atomic<std::uint64_t> g_allocations{0};

}  // namespace

// The replacement pair below is matched: GCC's check sees malloc inside one and free inside
// the other and cannot tell.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// A screen in mode 9 on the headless host.
struct Bench {
  Bench() : screen(host.layer().screen()) { screen.set_screen_mode(9); }
  platform::HeadlessHost host;
  platform::Screen& screen;
};

// Allocations per iteration over the timed loop.
void report_allocations(benchmark::State& state, std::uint64_t before) {
  const auto made = g_allocations.load(std::memory_order_relaxed) - before;
  state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

// Points as a sprite's cells and shots would give them; `off_page` also puts about one in
// twelve just off the page's edges.
void draw_points(benchmark::State& state, bool off_page) {
  Bench b;
  std::array<std::array<float, 3>, 1024> points{};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto x = static_cast<float>(off_page ? (i * 37) % 660 : (i * 37) % 640) - (off_page ? 10.0f : 0.0f);
    const auto y = static_cast<float>(off_page ? (i * 53) % 360 : (i * 53) % 350) - (off_page ? 5.0f : 0.0f);
    points[i] = {x, y, static_cast<float>(i % 16)};
  }
  std::size_t i = 0;
  const auto before = g_allocations.load(std::memory_order_relaxed);
  for (auto _ : state) {
    const auto& p = points[i++ & 1023];
    b.screen.draw_point(p[0], p[1], p[2]);
  }
  report_allocations(state, before);
  benchmark::DoNotOptimize(b.screen.page().at(0, 0));
}

void BM_DrawPoint(benchmark::State& state) { draw_points(state, false); }
BENCHMARK(BM_DrawPoint);

void BM_DrawPointSomeOffPage(benchmark::State& state) { draw_points(state, true); }
BENCHMARK(BM_DrawPointSomeOffPage);

void BM_ClearScreen(benchmark::State& state) {
  Bench b;
  const auto before = g_allocations.load(std::memory_order_relaxed);
  for (auto _ : state) {
    b.screen.clear_screen();
    benchmark::ClobberMemory();
  }
  report_allocations(state, before);
}
BENCHMARK(BM_ClearScreen)->Unit(benchmark::kMicrosecond);

void BM_PrintEightyCharacterItem(benchmark::State& state) {
  Bench b;
  std::string item;
  for (int c = 0; c < 80; ++c) item.push_back(static_cast<char>('!' + c));
  const auto before = g_allocations.load(std::memory_order_relaxed);
  for (auto _ : state) {
    b.screen.locate_cursor(1, 1);  // also clears the pending wrap the full line leaves
    b.screen.print_text(item, false);
    benchmark::ClobberMemory();
  }
  report_allocations(state, before);
}
BENCHMARK(BM_PrintEightyCharacterItem)->Unit(benchmark::kMicrosecond);

void BM_DrawCircleRadius24(benchmark::State& state) {
  Bench b;
  const auto before = g_allocations.load(std::memory_order_relaxed);
  for (auto _ : state) {
    b.screen.draw_circle(320, 175, 24, 2);
    benchmark::ClobberMemory();
  }
  report_allocations(state, before);
}
BENCHMARK(BM_DrawCircleRadius24)->Unit(benchmark::kMicrosecond);

void BM_DrawLineFullRow(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.screen.draw_line(0, 100, 639, 100, 7);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawLineFullRow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
