// The type-ahead ring: 16 slots of (character, scan code), at most 15 codes waiting.
//
// One writer (the window thread) and one reader (the game thread), no lock: each side
// moves only its own position, and the writer fills the slot before it publishes the new
// write position (release), so the reader (acquire) never sees a half-written slot.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct KeyCode {
  std::uint8_t character = 0;
  std::uint8_t scan = 0;
  bool operator==(const KeyCode&) const = default;
};

// The key code as the keyboard poll returns it: the character, or code 0 and the scan
// code for a key that types no character.
std::string key_code_text(KeyCode code);

class KeyRing {
 public:
  static constexpr int kSlots = 16;

  // Writer side. False when 15 codes wait already (the code is dropped).
  bool push(KeyCode code);
  // Reader side.
  std::optional<KeyCode> pop();
  // Reader side: drops every waiting code.
  void clear();
  // Either side; exact only when the other side is quiet.
  int size() const;

 private:
  std::array<std::atomic<std::uint16_t>, kSlots> slots_{};
  std::atomic<int> read_{0};
  std::atomic<int> write_{0};
};

}  // namespace platform
