/*
 * A 24-bit linear congruential generator. Reseeding keeps the state's low byte and replaces bits 8
 * to 23 with 16 bits folded from the seed value's bit pattern.
 */
#include "platform/random_generator.h"

#include <bit>
#include <cmath>

namespace platform {

void RandomGenerator::seed_random(double value) {
  const auto h = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value) >> 32);
  // XOR folds the double's high 32 bits into 16.
  const std::uint32_t t = (h ^ (h >> 16)) & 0xFFFF;
  state_ = (state_ & 0xFF) | (t << 8);
}

float RandomGenerator::next_random() {
  // Masking keeps 24 bits, and dividing by 2^24 gives a value in [0, 1).
  state_ = (state_ * 16'598'013u + 12'820'163u) & 0xFFFFFF;
  return static_cast<float>(state_) / 16'777'216.0f;
}

float floor_value(float value) { return std::floor(value); }

}  // namespace platform
