/*
 * The origin is a whole wall-clock second caught at its edge; process time since then is added to
 * it, wrapped at a day, and rounded to clock ticks.
 */
#include "platform/game_clock.h"

#include <cmath>

#include "platform/host.h"

namespace platform {

namespace {
constexpr std::uint32_t kDayMs = 86'400'000;
}

void GameClock::start() {
  const std::uint32_t second = host_.local_time_ms() / 1000;
  std::uint32_t now = host_.local_time_ms();
  while (now / 1000 == second) {
    host_.sleep_ms(1);
    now = host_.local_time_ms();
  }
  origin_ms_ = (now / 1000) * 1000;
  base_ms_ = host_.process_ms();
}

float GameClock::seconds_since_midnight() const {
  const std::uint64_t elapsed = host_.process_ms() - base_ms_;
  const auto ms = static_cast<std::uint32_t>((elapsed + origin_ms_) % kDayMs);
  const double s = ms / 1000.0;
  // Example: 1.0 s gives 18.2 ticks, rounded to 18, and 18 / 18.2 is about 0.989 s.
  const double k = std::nearbyint(s * 18.2);
  return static_cast<float>(k / 18.2);
}

}  // namespace platform
