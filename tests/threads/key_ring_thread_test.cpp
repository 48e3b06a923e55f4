// The type-ahead ring with its real two sides on two threads: the window thread writing,
// the game thread reading, no lock. Every code is a distinct number, so a lost, doubled
// or reordered code, or a slot read before it was filled, shows as a wrong number.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/key_ring.h"

namespace {

using platform::KeyCode;
using platform::KeyRing;

KeyCode code_of(std::uint32_t n) { return {static_cast<std::uint8_t>(n & 0xFF), static_cast<std::uint8_t>(n >> 8)}; }
std::uint32_t number_of(KeyCode code) { return code.character | (std::uint32_t{code.scan} << 8); }

constexpr std::uint32_t kCodes = 65536 * 3;  // every two-byte value, three times over

// The writer waits while the ring is full: every code arrives once, in order, and the
// reader never sees more than 15 waiting.
TEST(KeyRingThreads, WriterWaitingForRoomLosesNothing) {
  KeyRing ring;
  std::thread writer([&ring] {
    for (std::uint32_t n = 0; n < kCodes; ++n) {
      while (!ring.push(code_of(n & 0xFFFF))) std::this_thread::yield();
    }
  });

  std::uint32_t received = 0;
  std::uint32_t mismatches = 0;
  std::uint32_t first_mismatch = 0;
  int largest_size = 0;
  while (received < kCodes) {
    const int size = ring.size();
    largest_size = std::max(largest_size, size);
    if (const auto code = ring.pop()) {
      if (number_of(*code) != (received & 0xFFFF) && mismatches++ == 0) first_mismatch = received;
      ++received;
    } else {
      std::this_thread::yield();
    }
  }
  writer.join();

  EXPECT_EQ(mismatches, 0u) << "first wrong code at index " << first_mismatch;
  EXPECT_LE(largest_size, 15);
  EXPECT_FALSE(ring.pop().has_value()) << "a code arrived twice";
}

// The writer drops what does not fit, as the window thread does: exactly the codes the
// ring accepted arrive, in the order they were written.
TEST(KeyRingThreads, DroppedCodesAreTheOnlyOnesMissing) {
  KeyRing ring;
  std::vector<std::uint32_t> accepted;
  accepted.reserve(kCodes);
  std::atomic<bool> writing{true};
  std::thread writer([&] {
    // Goes on past kCodes until the reader has made room at least once, so that a loaded
    // machine that never ran the reader meanwhile still tests the two sides together.
    for (std::uint32_t n = 0; n < kCodes || accepted.size() <= 15; ++n) {
      if (ring.push(code_of(n & 0xFFFF))) accepted.push_back(n & 0xFFFF);
      if (n % 64 == 0) std::this_thread::yield();  // lets the reader catch up now and then
    }
    writing.store(false, std::memory_order_release);
  });

  std::vector<std::uint32_t> received;
  received.reserve(kCodes);
  for (;;) {
    const bool more = writing.load(std::memory_order_acquire);
    while (const auto code = ring.pop()) received.push_back(number_of(*code));
    if (!more) break;
    std::this_thread::yield();
  }
  writer.join();

  ASSERT_EQ(received.size(), accepted.size());
  for (std::size_t i = 0; i < received.size(); ++i) {
    ASSERT_EQ(received[i], accepted[i]) << "code index " << i;
  }
}

}  // namespace
