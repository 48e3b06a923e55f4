// Cost of one printed-number conversion for the kinds of value the game prints: whole
// scores and counts, fractions, large values in the exponent form, and zero.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/number_text.h"

namespace {

void convert(benchmark::State& state, float value) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    std::string text = platform::number_to_text(value);
    benchmark::DoNotOptimize(text);
  }
}

BENCHMARK_CAPTURE(convert, zero, 0.0f);
BENCHMARK_CAPTURE(convert, small_whole_262, 262.0f);
BENCHMARK_CAPTURE(convert, whole_1234567, 1234567.0f);
BENCHMARK_CAPTURE(convert, fraction_100_25, 100.25f);
BENCHMARK_CAPTURE(convert, fraction_0_3, 0.3f);
BENCHMARK_CAPTURE(convert, exponent_12345678, 12345678.0f);
BENCHMARK_CAPTURE(convert, exponent_1e_minus_8, 1.0e-8f);
BENCHMARK_CAPTURE(convert, smallest_subnormal, 1.0e-45f);

}  // namespace

BENCHMARK_MAIN();
