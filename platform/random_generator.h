// The 24-bit random generator with its reseed from a number.
#pragma once

#include <cstdint>

namespace platform {

class RandomGenerator {
 public:
  static constexpr std::uint32_t kStartState = 327680;

  void seed_random(double value);
  float next_random();
  std::uint32_t state() const { return state_; }
  void set_state(std::uint32_t state) { state_ = state & 0xFFFFFF; }

 private:
  std::uint32_t state_ = kStartState;
};

// The largest integer not above `value`.
float floor_value(float value);

}  // namespace platform
