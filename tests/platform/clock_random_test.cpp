// The time-of-day clock in steps of 1/18.2 s and the 24-bit random generator with its
// reseed and the game's draws, checked against exact integer arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/headless_host.h"
#include "platform/layer.h"
#include "platform/random_generator.h"

namespace {

using platform::HeadlessHost;
using platform::RandomGenerator;

constexpr std::uint32_t kDayMs = 86'400'000;

// The clock's reading for a time of day, from exact integers: k = ms × 18.2 / 1000 rounded
// to the nearest integer, ties to even; the reading is k / 18.2 in single precision.
float reading_for(std::uint32_t ms) {
  const std::uint64_t scaled = std::uint64_t{ms} * 182;  // k × 10,000 before rounding
  std::uint64_t k = scaled / 10'000;
  const std::uint64_t rest = scaled % 10'000;
  if (rest > 5'000 || (rest == 5'000 && k % 2 == 1)) ++k;
  return static_cast<float>(static_cast<long double>(k) * 10 / 182);
}

class ClockTest : public ::testing::Test {
 protected:
  HeadlessHost host;
  platform::GameClock& clock = host.layer().clock();
};

TEST_F(ClockTest, OriginIsTheNextChangeOfTheWallClocksSecond) {
  host.set_wall_clock_ms(10 * 3600 * 1000 + 250);  // 10:00:00.250
  clock.start();
  EXPECT_EQ(host.now_us(), 750'000u) << "the origin was not taken at the change of second";
  EXPECT_EQ(clock.seconds_since_midnight(), reading_for(10 * 3600 * 1000 + 1000));
  host.advance_us(2'345'000);
  EXPECT_EQ(clock.seconds_since_midnight(), reading_for(10 * 3600 * 1000 + 1000 + 2345));
}

TEST_F(ClockTest, ReadingsHoldWithinAStepAndChangeEvery55Ms) {
  host.set_wall_clock_ms(8 * 3600 * 1000 + 999);
  clock.start();
  float previous = clock.seconds_since_midnight();
  std::uint64_t last_change_ms = 0;
  int changes = 0;
  for (std::uint64_t t = 1; t <= 10'000; ++t) {
    host.advance_us(1000);
    const float now = clock.seconds_since_midnight();
    if (now == previous) continue;
    const double k_before = std::nearbyint(previous * 18.2);
    const double k_now = std::nearbyint(now * 18.2);
    ASSERT_EQ(k_now, k_before + 1) << "at " << t << " ms the reading jumped from " << previous << " to " << now;
    EXPECT_EQ(now, static_cast<float>(k_now / 18.2)) << "at " << t << " ms: not a whole step";
    if (changes > 0) {
      EXPECT_TRUE(t - last_change_ms == 54 || t - last_change_ms == 55) << "step of " << t - last_change_ms << " ms";
    }
    last_change_ms = t;
    previous = now;
    ++changes;
  }
  EXPECT_EQ(changes, 182);  // 10 s of 18.2 steps
}

// Every millisecond of a day, against the exact arithmetic; readings are whole multiples
// of 1/18.2 s from 0 to 86,400.
TEST_F(ClockTest, EveryMillisecondOfTheDay) {
  std::uint32_t wrong = 0;
  std::uint32_t first_wrong = 0;
  float first_wrong_reading = 0;
  for (std::uint32_t ms = 0; ms < kDayMs; ++ms) {
    clock.set_origin(ms, host.process_ms());
    const float reading = clock.seconds_since_midnight();
    if (reading != reading_for(ms) && wrong++ == 0) {
      first_wrong = ms;
      first_wrong_reading = reading;
    }
  }
  EXPECT_EQ(wrong, 0u) << "first at " << first_wrong << " ms: " << first_wrong_reading << " instead of "
                       << reading_for(first_wrong);
}

TEST_F(ClockTest, DayEndReads86400ThenWrapsToZero) {
  host.set_wall_clock_ms(kDayMs - 1700);  // 23:59:58.300
  clock.start();
  EXPECT_EQ(host.now_us(), 700'000u);
  host.advance_us(972'000);  // 23:59:59.972
  EXPECT_FLOAT_EQ(clock.seconds_since_midnight(), 86399.945f);
  host.advance_us(1000);
  EXPECT_EQ(clock.seconds_since_midnight(), 86400.0f);
  host.advance_us(26'000);  // 23:59:59.999
  EXPECT_EQ(clock.seconds_since_midnight(), 86400.0f);
  host.advance_us(1000);  // midnight
  EXPECT_EQ(clock.seconds_since_midnight(), 0.0f);
  host.advance_us(28'000);
  EXPECT_EQ(clock.seconds_since_midnight(), static_cast<float>(1 / 18.2));
}

TEST_F(ClockTest, StartAcrossMidnight) {
  host.set_wall_clock_ms(kDayMs - 400);
  clock.start();
  EXPECT_EQ(host.now_us(), 400'000u);
  EXPECT_EQ(clock.seconds_since_midnight(), 0.0f);
}

// The generator's next state from exact 64-bit arithmetic.
std::uint32_t next_state(std::uint32_t state) {
  return static_cast<std::uint32_t>((std::uint64_t{state} * 16'598'013 + 12'820'163) % 16'777'216);
}

TEST(RandomGenerator, FirstValuesFromTheStartState) {
  RandomGenerator generator;
  EXPECT_EQ(generator.state(), 327'680u);
  std::uint32_t state = 327'680;
  for (int i = 0; i < 1000; ++i) {
    state = next_state(state);
    const float value = generator.next_random();
    ASSERT_EQ(generator.state(), state) << "draw " << i;
    ASSERT_EQ(static_cast<double>(value), state / 16'777'216.0) << "draw " << i;
  }
  // The first draw, worked by hand: 327,680 is 5 × 2^16 and 16,598,013 is 253 modulo 256,
  // so the product is (5 × 253 modulo 256) × 2^16 = 241 × 65,536 = 15,794,176; plus
  // 12,820,163 that is 28,614,339, less 2^24: 11,837,123.
  RandomGenerator fresh;
  EXPECT_EQ(fresh.next_random(), 11'837'123.0f / 16'777'216.0f);
  EXPECT_EQ(fresh.state(), 11'837'123u);
}

TEST(RandomGenerator, ReseedKeepsTheLowEightBits) {
  const double seeds[] = {0.0, 1.0, 43200.0, 86400.0, 12345.678, -1.0,
                          static_cast<double>(static_cast<float>(37'012.363f))};
  for (const double seed : seeds) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    const auto h = static_cast<std::uint32_t>(bits >> 32);
    const std::uint32_t t = (h ^ (h >> 16)) & 0xFFFF;
    for (const std::uint32_t before : {0u, 0xABCDEFu, 0xFFFFFFu, 327'680u}) {
      RandomGenerator generator;
      generator.set_state(before);
      generator.seed_random(seed);
      EXPECT_EQ(generator.state(), (before & 0xFF) | (t << 8)) << "seed " << seed << " state " << before;
    }
  }
  // 43,200 is 0x40E51800 00000000: t = 0x40E51800 ^ 0x000040E5, low 16 bits 0x58E5.
  RandomGenerator generator;
  generator.set_state(0x123456);
  generator.seed_random(43200.0);
  EXPECT_EQ(generator.state(), 0x58E556u);
}

// Two draws after reseeds from one clock reading start from the same upper 16 bits and
// differ only through the low 8 bits left by the draw between.
TEST(RandomGenerator, SameClockReadingGivesTheSameUpperBits) {
  RandomGenerator generator;
  const double reading = static_cast<double>(reading_for(12 * 3600 * 1000 + 300));
  generator.seed_random(reading);
  const std::uint32_t first_seeded = generator.state();
  generator.next_random();
  const std::uint32_t drawn = generator.state();
  generator.seed_random(reading);
  EXPECT_EQ(generator.state() >> 8, first_seeded >> 8);
  EXPECT_EQ(generator.state() & 0xFF, drawn & 0xFF);
}

// The game's draw: the product in extended precision, rounded to single, then its integer
// part. Over the generator's whole period (every 24-bit state once) no draw reaches N.
TEST(RandomGenerator, DrawsOfTheGamesRangesStayBelowTheRange) {
  constexpr int kRanges[] = {4, 13, 50, 53, 55, 512, 900};
  float lowest[7];
  float highest[7];
  for (int r = 0; r < 7; ++r) {
    lowest[r] = 1e9f;
    highest[r] = -1e9f;
  }
  RandomGenerator generator;
  const std::uint32_t start = generator.state();
  std::uint32_t period = 0;
  do {
    const float value = generator.next_random();
    ++period;
    for (int r = 0; r < 7; ++r) {
      const float product = static_cast<float>(static_cast<long double>(value) * kRanges[r]);
      const float draw = platform::floor_value(product);
      lowest[r] = std::min(lowest[r], draw);
      highest[r] = std::max(highest[r], draw);
    }
  } while (generator.state() != start && period <= (1u << 24));
  EXPECT_EQ(period, 1u << 24) << "the generator does not visit every state";
  for (int r = 0; r < 7; ++r) {
    EXPECT_EQ(lowest[r], 0.0f) << "range " << kRanges[r];
    EXPECT_EQ(highest[r], static_cast<float>(kRanges[r] - 1)) << "range " << kRanges[r];
  }
}

TEST(RandomGenerator, FloorValueRoundsTowardsMinusInfinity) {
  const struct {
    float in, out;
  } cases[] = {{0.0f, 0.0f}, {0.999999f, 0.0f}, {12.999999f, 12.0f}, {13.0f, 13.0f}, {-0.5f, -1.0f}, {-2.0f, -2.0f}};
  for (const auto& c : cases) EXPECT_EQ(platform::floor_value(c.in), c.out) << c.in;
}

}  // namespace
