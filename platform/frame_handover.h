// Frames of the page, taken where the game has finished drawing what it shows.
//
// The main-loop thread asks for a frame at each of its cycles while the page has changed
// since the last frame, and not at all while it has not. The game thread answers at its
// next rest point (a keyboard poll, the wait for a key, a sound hold, the waits of the
// typed line and of the end): it copies the page into the frame slots itself, so a frame
// never catches the page between a clear and the drawing after it. When the game thread
// reaches no rest point for kTakeAnywayMs after the question (a long drawing loop, a
// dialog box), the main-loop thread takes the frame itself, drawn as far as it is, so the
// window never freezes.
//
// One frame at a time: whoever moves the state from asked to taking is the slots' only
// writer until it sets the state back to idle.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/frame_slots.h"

namespace platform {

class Host;
class Screen;

class FrameHandover {
 public:
  // With 16 ms cycles the main loop takes the frame itself at its third cycle after
  // asking (48 ms), so no asked frame waits longer than 50 ms.
  static constexpr std::uint64_t kTakeAnywayMs = 40;

  FrameHandover(Screen& screen, FrameSlots& slots, Host& host) : screen_(screen), slots_(slots), host_(host) {}

  // --- Game thread ---
  // A rest point: the page shows all that the routine has drawn. One relaxed load while no
  // frame is asked for.
  void at_rest() {
    if (state_.load(std::memory_order_relaxed) == kAsked) [[unlikely]] answer();
  }

  // --- Main-loop thread, once a cycle ---
  void main_loop_cycle(std::uint64_t now_ms);

  // --- Any thread ---
  // A frame is asked for and not yet in the slots: the window should look again soon.
  bool frame_on_its_way() const { return state_.load(std::memory_order_acquire) != kIdle; }

 private:
  enum State : int { kIdle, kAsked, kTaking };

  void answer();
  bool claim();
  void take();

  Screen& screen_;
  FrameSlots& slots_;
  Host& host_;
  std::atomic<int> state_{kIdle};
  std::uint64_t asked_ms_ = 0;  // main-loop thread only
};

}  // namespace platform
