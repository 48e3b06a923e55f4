/*
 * Writer and reader each trade their own slot for the middle one, so neither touches the slot the
 * other holds.
 */
#include "platform/frame_slots.h"

namespace platform {

void FrameSlots::publish(const Page& page) {
  Frame& frame = slots_[back_];
  page.copy_to(frame.pixels.data());
  frame.sequence = ++sequence_;
  back_ = middle_.exchange(back_ | kFresh, std::memory_order_acq_rel) & ~kFresh;
}

const Frame* FrameSlots::take_newest() {
  if ((middle_.load(std::memory_order_relaxed) & kFresh) == 0) return nullptr;
  // The reader's old slot returns as the middle, unflagged.
  current_ = middle_.exchange(current_, std::memory_order_acq_rel) & ~kFresh;
  return &slots_[current_];
}

}  // namespace platform
