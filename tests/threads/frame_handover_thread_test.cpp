// The frame hand-over with its three sides on real threads: the game thread draws
// battle-like pictures and polls, the main-loop thread asks for frames, the window side
// takes the newest. The main loop's clock is held still, so it never takes a frame itself
// and every frame comes from a rest point: each must show one whole picture.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "platform/headless_host.h"
#include "platform/layer.h"

namespace {

using platform::kPageHeight;
using platform::kPageWidth;

TEST(FrameHandoverThreads, EveryFrameTakenShowsOneWholePicture) {
  // Only its page, slots and hand-over are used here; its own clock never runs.
  const auto host = std::make_unique<platform::HeadlessHost>();
  platform::Layer& layer = host->layer();
  platform::FrameHandover& handover = layer.frame_handover();

  std::atomic<bool> done{false};
  std::thread main_loop([&] {
    while (!done.load()) {
      handover.main_loop_cycle(0);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  std::set<int> shown;
  int torn = 0;
  std::atomic<int> taken{0};
  std::thread window([&] {
    const auto look = [&] {
      if (const platform::Frame* frame = layer.frames().take_newest()) {
        // A clear that the copy caught shows 0 at the end; a picture half redrawn, two numbers.
        const int first = frame->pixels[0];
        const int last = frame->pixels[kPageWidth * kPageHeight - 1];
        if (first != 0 && first == last) shown.insert(first);
        else ++torn;
        taken.fetch_add(1);
      }
    };
    while (!done.load()) {
      look();
      std::this_thread::yield();
    }
    look();
  });

  // Pictures with numbers 1-15 in turn: a clear, the first point, a row of the page redrawn
  // in its colour between, the last point, then polls. At least 3000 pictures, and more
  // (within a generous bound) until a few frames were taken: a loaded machine may not have
  // run the other two threads meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int picture = 0; picture < 3000 || (taken.load() < 4 && std::chrono::steady_clock::now() < deadline);
       ++picture) {
    const auto colour = static_cast<float>(1 + picture % 15);
    layer.clear_screen();
    layer.draw_point(0, 0, colour);
    layer.draw_line(0, 175, kPageWidth - 1, 175, colour);
    layer.draw_point(kPageWidth - 1, kPageHeight - 1, colour);
    for (int poll = 0; poll < 20; ++poll) layer.read_key();
  }
  // The last picture's question may still be out: the game thread's rests answer it.
  for (int rest = 0; rest < 100 && handover.frame_on_its_way(); ++rest) {
    layer.read_key();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  done.store(true);
  main_loop.join();
  window.join();

  EXPECT_EQ(torn, 0);
  EXPECT_GT(shown.size(), 1u) << "frames were handed over";
}

}  // namespace
