#include "platform/frame_handover.h"

#include "platform/host.h"
#include "platform/screen.h"

namespace platform {

// Acquire pairs with the release that set the state to idle after the last frame, so the
// slots' writer side (and, for the main loop, the page as last marked) is seen whole.
bool FrameHandover::claim() {
  int expected = kAsked;
  return state_.compare_exchange_strong(expected, kTaking, std::memory_order_acq_rel, std::memory_order_relaxed);
}

// The change mark is lowered before the copy: a point drawn during the main loop's copy
// marks the page again, and the next cycle asks for it. The host hears of the frame while
// the taker still holds the slots, so its calls come one at a time, each before the next.
void FrameHandover::take() {
  screen_.take_change();
  slots_.publish(screen_.page());
  host_.frame_published();
  state_.store(kIdle, std::memory_order_release);
}

void FrameHandover::answer() {
  if (claim()) take();
}

void FrameHandover::main_loop_cycle(std::uint64_t now_ms) {
  switch (state_.load(std::memory_order_acquire)) {
    case kIdle:
      // Only this thread leaves idle, so the plain store cannot overwrite an answer.
      if (screen_.changed()) {
        asked_ms_ = now_ms;
        state_.store(kAsked, std::memory_order_release);
      }
      break;
    case kAsked:
      if (now_ms - asked_ms_ >= kTakeAnywayMs && claim()) take();
      break;
    default:  // the game thread is copying
      break;
  }
}

}  // namespace platform
