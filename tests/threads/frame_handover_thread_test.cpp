// The frame hand-over with its three sides on real threads: the game thread draws
// battle-like pictures and polls, the main-loop thread asks for frames, the window side
// takes the newest. With the main loop's clock held still it never takes a frame itself
// and every frame comes from a rest point: each must show one whole picture. With its
// clock jumping, the main loop takes frames itself too, racing the game thread's rests:
// frames are then published by both threads, and the host hears of each one.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <thread>
#include <vector>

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

// Counts the publishing calls by thread, then records them as the headless host does.
thread_local bool t_main_loop = false;

class CountingHost : public platform::HeadlessHost {
 public:
  void frame_published() override {
    (t_main_loop ? by_main_loop : by_game).fetch_add(1);
    HeadlessHost::frame_published();
  }
  std::atomic<int> by_main_loop{0};
  std::atomic<int> by_game{0};
};

TEST(FrameHandoverThreads, MainLoopAndGameThreadBothTakeFramesAndEveryOneArrives) {
  const auto host = std::make_unique<CountingHost>();
  host->set_yield_cost_us(0);  // the polls leave virtual time alone: the only main loop is the thread below
  platform::Layer& layer = host->layer();
  platform::FrameHandover& handover = layer.frame_handover();

  std::atomic<bool> done{false};
  std::thread main_loop([&] {
    t_main_loop = true;
    // Each cycle's clock is past the time after which an unanswered question is taken anyway.
    std::uint64_t clock_ms = 0;
    while (!done.load()) {
      handover.main_loop_cycle(clock_ms);
      clock_ms += platform::FrameHandover::kTakeAnywayMs + 1;
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
  });
  std::vector<std::uint64_t> sequences;  // of the frames the window took, in order
  std::atomic<bool> window_done{false};  // after the main loop's last frame
  std::thread window([&] {
    const auto look = [&] {
      if (const platform::Frame* frame = layer.frames().take_newest()) sequences.push_back(frame->sequence);
    };
    while (!window_done.load()) {
      look();
      std::this_thread::yield();
    }
    look();
  });

  // Pictures in turn with a long stretch of drawing before their rests, so the main loop's
  // question is still open at its next cycle, and with one line and many rests, which
  // answer it first.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int picture = 0; picture < 300 || ((host->by_main_loop.load() < 5 || host->by_game.load() < 5) &&
                                           std::chrono::steady_clock::now() < deadline);
       ++picture) {
    const auto colour = static_cast<float>(1 + picture % 15);
    const bool long_drawing = picture % 2 == 0;
    if (long_drawing) layer.clear_screen();
    for (int row = 0; row < (long_drawing ? 150 : 1); ++row) {
      layer.draw_line(0, static_cast<float>(row * 2), 639, static_cast<float>(row * 2), colour);
    }
    for (int poll = 0; poll < (long_drawing ? 2 : 50); ++poll) layer.read_key();
  }
  done.store(true);
  main_loop.join();
  window_done.store(true);
  window.join();

  const int published = host->by_main_loop.load() + host->by_game.load();
  std::printf("[ figure   ] frames published by the main loop %d, by the game thread %d; taken by the window %zu\n",
              host->by_main_loop.load(), host->by_game.load(), sequences.size());
  EXPECT_GE(host->by_main_loop.load(), 5) << "the main loop took too few frames itself";
  EXPECT_GE(host->by_game.load(), 5) << "the game thread answered too few questions";
  EXPECT_EQ(host->frame_times_us().size(), static_cast<std::size_t>(published)) << "the host lost a call";
  ASSERT_FALSE(sequences.empty());
  for (std::size_t i = 1; i < sequences.size(); ++i) {
    ASSERT_LT(sequences[i - 1], sequences[i]) << "frame " << i << " taken by the window is not newer";
  }
  // The window's last look took the newest frame: its number is the count of frames published.
  EXPECT_EQ(sequences.back(), static_cast<std::uint64_t>(published));
}

}  // namespace
