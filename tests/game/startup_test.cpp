// Start-up: the starting values of a new run and the kill target drawn from the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/random_generator.h"
#include "tests/game/game_harness.h"

namespace {

using namespace game_testing;

TEST(StartUp, NewRunHasTheStartingValuesAndEverythingElseZeroOrEmpty) {
  HeadlessHost host;
  run_with_game(host, [](Game& game, platform::Layer&) {
    const GameState& state = game.state();
    GameState expected;  // every number 0, every text empty
    expected.money = 2400;
    expected.ironStock = 50;
    expected.steelStock = 35;
    expected.grapheneStock = 10;
    expected.thermitesStock = 40;
    expected.lithiumStock = 12;
    expected.uraniumStock = 6;
    expected.plutoniumStock = 4;
    expected.units = 12;
    expected.hull = 100;
    expected.killTargetRoll = state.killTargetRoll;
    expected.killTarget = state.killTarget;
    EXPECT_TRUE(state == expected) << "a variable other than the twelve of start-up is not 0 or empty";

    EXPECT_EQ(state.killTargetRoll, std::floor(state.killTargetRoll));
    EXPECT_GE(state.killTargetRoll, 0);
    EXPECT_LE(state.killTargetRoll, 12);
    EXPECT_EQ(state.killTarget, state.killTargetRoll + 250);
  });
}

// The kill target of a run whose wall clock reads `wall_ms` at virtual time 0.
float kill_target_at(std::uint32_t wall_ms) {
  HeadlessHost host;
  host.set_wall_clock_ms(wall_ms);
  float target = 0;
  run_with_game(host, [&](Game& game, platform::Layer&) { target = game.state().killTarget; });
  return target;
}

TEST(StartUp, KillTargetDependsOnlyOnTheClockReading) {
  // The clock starts at the next whole second, so every wall time within one second gives
  // the same reading at start-up, and with it the same target.
  const std::uint32_t noon = 12 * 3600 * 1000;
  for (std::uint32_t second = 0; second < 5; ++second) {
    const std::uint32_t base = noon + second * 1000;
    EXPECT_EQ(kill_target_at(base + 1), kill_target_at(base + 999)) << "second " << second;
  }

  // The target is the generator's first draw after a reseed with the reading (the reading
  // of a whole second s is s rounded to a step of 1/18.2 s).
  std::set<float> targets;
  for (std::uint32_t second = 0; second < 40; ++second) {
    const std::uint32_t wall = noon + second * 1000 + 500;
    const double s = noon / 1000 + second + 1;
    const float reading = static_cast<float>(std::nearbyint(s * 18.2) / 18.2);
    platform::RandomGenerator reference;
    reference.seed_random(reading);
    const float roll = platform::floor_value(static_cast<float>(reference.next_random() * 13.0L));
    const float target = kill_target_at(wall);
    EXPECT_EQ(target, roll + 250) << "second " << second;
    targets.insert(target);
  }
  EXPECT_GE(targets.size(), 5u) << "the clock barely changes the target";
}

}  // namespace
