// Random draws made to order for game tests. Every draw of the game follows a reseed from
// the clock, and a reseed keeps only the generator's low byte; so the draw that follows is
// chosen by that byte and the clock's reading. These helpers find a state that gives the
// wanted whole number, or predict the draws a step will make, on a copy of the generator.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/headless_host.h"
#include "platform/layer.h"
#include "platform/random_generator.h"

namespace game_testing {

// The whole number that a draw of `range` gives: the generator's next value times the
// range, rounded to single precision, then its integer part.
inline float whole_draw(platform::RandomGenerator& generator, long double range) {
  return platform::floor_value(static_cast<float>(generator.next_random() * range));
}

// The draw that follows a reseed from the clock's reading, on `generator`.
inline float reseeded_draw(platform::RandomGenerator& generator, const platform::Layer& layer,
                           long double range) {
  generator.seed_random(layer.seconds_since_midnight());
  return whole_draw(generator, range);
}

// Sets the layer's generator so that the next reseed from the clock followed by a draw of
// `range` gives `wanted`. Tries each low byte at the clock's reading, and moves virtual time
// on by a clock step when none fits. Returns false (and fails the test) if nothing does.
inline bool arrange_draw(platform::HeadlessHost& host, platform::Layer& layer, long double range, float wanted) {
  for (int step = 0; step < 400; ++step) {
    for (std::uint32_t low = 0; low < 256; ++low) {
      platform::RandomGenerator trial;
      trial.set_state(low);
      if (reseeded_draw(trial, layer, range) == wanted) {
        layer.random().set_state(low);
        return true;
      }
    }
    host.advance_us(55'000);  // about one step of the clock
  }
  ADD_FAILURE() << "no generator state gives the draw " << wanted << " of " << static_cast<double>(range);
  return false;
}

}  // namespace game_testing
