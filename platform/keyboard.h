// The keyboard services: the key press path of the window thread into the type-ahead
// ring, the game's poll and its wait for a key.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/key_press.h"
#include "platform/key_ring.h"

namespace platform {

class FrameHandover;
class Host;
class Runtime;

class Keyboard {
 public:
  Keyboard(Runtime& runtime, Host& host, FrameHandover& frames) : runtime_(runtime), host_(host), frames_(frames) {}

  // --- Window thread ---
  // One key-down event: translation, then the close request, hold, presentation switch
  // or stored code; always sets the key-hit flag.
  void key_down(const KeyEvent& event);
  // Called for Alt+Enter (set by the real host).
  void on_switch_presentation(std::function<void()> handler) { switch_presentation_ = std::move(handler); }
  // Called for a close request (set by the host; the default only stops the game).
  void on_close_request(std::function<void()> handler) { close_request_ = std::move(handler); }

  // --- Game thread ---
  // Yields, then the oldest key code, or an empty text. A poll is a rest point of the
  // frame hand-over, and so is each step of the wait.
  std::string read_key();
  // Takes the oldest key code without yielding; nullopt when the ring is empty.
  std::optional<KeyCode> take_key() { return ring_.pop(); }
  // Waits for the next key press after the call (the key stays in the ring), running the
  // per-statement check every 9 ms; returns early when the program is stopping.
  void wait_for_key_or_seconds();
  void clear_type_ahead() { ring_.clear(); }

  bool key_hit() const { return key_hit_.load(std::memory_order_acquire); }
  KeyRing& ring() { return ring_; }
  // Polls made by read_key since start-up (headless scripts count them).
  std::uint64_t polls() const { return polls_; }

 private:
  Runtime& runtime_;
  Host& host_;
  FrameHandover& frames_;
  KeyRing ring_;
  std::atomic<bool> key_hit_{false};
  std::uint64_t polls_ = 0;  // game thread only
  std::function<void()> switch_presentation_;
  std::function<void()> close_request_;
};

}  // namespace platform
