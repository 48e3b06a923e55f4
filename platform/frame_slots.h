// Three frame slots between the writer, which turns the page into frames, and the window
// thread (the reader, which shows the newest). Lock-free triple buffering: the writer
// fills its own slot and swaps it with the shared middle one; the reader swaps the middle
// one for its own when a newer frame is there. There is one writer at a time: the game
// thread or the main-loop thread, as the frame hand-over lets them (frame_handover.h).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/page.h"

namespace platform {

struct Frame {
  std::uint64_t sequence = 0;
  std::array<std::uint8_t, kPageWidth * kPageHeight> pixels{};  // colour numbers, row by row
};

class FrameSlots {
 public:
  // Writer: copies the page into a new frame and publishes it.
  void publish(const Page& page);
  // Reader: the newest published frame, or nullptr when none is newer than the last one taken.
  const Frame* take_newest();

 private:
  static constexpr int kFresh = 4;  // flag bit in middle_: the middle slot holds an untaken frame
  std::array<Frame, 3> slots_{};
  int back_ = 0;                    // writer's slot
  std::atomic<int> middle_{1};      // slot index | kFresh
  int current_ = 2;                 // reader's slot
  std::uint64_t sequence_ = 0;      // writer only
};

}  // namespace platform
