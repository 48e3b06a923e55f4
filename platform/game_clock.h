// The time-of-day clock: seconds since midnight in steps of 1/18.2 s, as a single.
#pragma once

#include <cstdint>

namespace platform {

class Host;

class GameClock {
 public:
  explicit GameClock(Host& host) : host_(host) {}
  // Waits for the wall clock's second to change and takes that second as the origin.
  void start();
  float seconds_since_midnight() const;

  // For tests: an origin and base chosen directly.
  void set_origin(std::uint32_t origin_ms, std::uint64_t base_ms) { origin_ms_ = origin_ms; base_ms_ = base_ms; }

 private:
  Host& host_;
  std::uint32_t origin_ms_ = 0;
  std::uint64_t base_ms_ = 0;
};

}  // namespace platform
