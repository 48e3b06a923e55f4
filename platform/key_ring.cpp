/*
 * Lock-free single-writer, single-reader ring of key codes. push packs a code into one 16-bit
 * slot, character in the low byte and scan code in the high byte, then advances the write
 * position. pop reads the slot and unpacks it the same way, then advances the read position. One
 * slot always stays empty, so equal positions mean the ring is empty.
 */
#include "platform/key_ring.h"

namespace platform {

std::string key_code_text(KeyCode code) {
  // A code with a character gives one character. So does a code with neither a character nor a
  // scan code: {0, 0} gives a single NUL.
  if (code.character != 0 || code.scan == 0) return std::string(1, static_cast<char>(code.character));
  return std::string{'\0', static_cast<char>(code.scan)};
}

bool KeyRing::push(KeyCode code) {
  const int write = write_.load(std::memory_order_relaxed);
  const int next = (write + 1) % kSlots;
  // The write position may never catch up with the read position. With write 15 and read 0, next
  // is 0, so the ring counts as full.
  if (next == read_.load(std::memory_order_acquire)) return false;  // 15 waiting
  slots_[write].store(static_cast<std::uint16_t>(code.character | (code.scan << 8)), std::memory_order_relaxed);
  write_.store(next, std::memory_order_release);
  return true;
}

std::optional<KeyCode> KeyRing::pop() {
  const int read = read_.load(std::memory_order_relaxed);
  if (read == write_.load(std::memory_order_acquire)) return std::nullopt;
  const std::uint16_t slot = slots_[read].load(std::memory_order_relaxed);
  read_.store((read + 1) % kSlots, std::memory_order_release);
  return KeyCode{static_cast<std::uint8_t>(slot & 0xFF), static_cast<std::uint8_t>(slot >> 8)};
}

void KeyRing::clear() { read_.store(write_.load(std::memory_order_acquire), std::memory_order_release); }

int KeyRing::size() const {
  // Adding kSlots keeps the difference non-negative before the modulo: write 2 and read 14 give (2
  // - 14 + 16) % 16 = 4 waiting.
  return (write_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire) + kSlots) % kSlots;
}

}  // namespace platform
