// Frames on the headless host: taken at the game's rest points only, so never between a
// clear and the rest of the drawing; none while the page stays as it is; and, from a
// routine that reaches no rest point, still one within 50 ms of the question.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "platform/headless_host.h"
#include "platform/layer.h"

namespace {

using platform::HeadlessHost;
using platform::kPageHeight;
using platform::kPageWidth;

constexpr std::uint64_t kCycleMs = HeadlessHost::kCycleUs / 1000;

// A picture that shows its number twice: the first point of the drawing and the last.
void draw_first_point(platform::Layer& layer, int number) { layer.draw_point(0, 0, static_cast<float>(number)); }
void draw_last_point(platform::Layer& layer, int number) {
  layer.draw_point(kPageWidth - 1, kPageHeight - 1, static_cast<float>(number));
}
int first_point(const platform::Frame& frame) { return frame.pixels[0]; }
bool shows_page(const platform::Frame& frame, const platform::Page& page) {
  platform::Frame copy;
  page.copy_to(copy.pixels.data());
  return copy.pixels == frame.pixels;
}
int last_point(const platform::Frame& frame) { return frame.pixels[kPageWidth * kPageHeight - 1]; }

class FrameHandoverTest : public ::testing::Test {
 protected:
  FrameHandoverTest() : layer(host.layer()) {
    host.set_time_limit_ms(60'000);  // a wait that never ends fails instead of hanging
    host.set_wants_frames(true);
    layer.set_screen_mode(9);
  }
  std::uint64_t now_ms() const { return host.now_us() / 1000; }
  std::size_t frames() const { return host.frame_times_us().size(); }
  std::uint64_t last_frame_ms() const { return host.frame_times_us().back() / 1000; }
  // Polls for `ms` of virtual time, 100 us a poll.
  void poll_for_ms(std::uint64_t ms) {
    host.set_yield_cost_us(100);
    const std::uint64_t until = now_ms() + ms;
    while (now_ms() < until) layer.read_key();
  }

  HeadlessHost host;
  platform::Layer& layer;
};

// Battle-like frames whose drawing takes 20 ms between its first and its last point (the
// host's clock runs on, main-loop cycles pass, but the routine reaches no rest point),
// then 20 ms of polls. Every frame taken shows both points of one picture, and every
// picture is shown.
TEST_F(FrameHandoverTest, NoFrameIsTakenBetweenAClearAndTheNextPoll) {
  host.set_yield_cost_us(100);
  std::set<int> shown;
  int torn = 0;
  const auto look = [&] {
    if (const platform::Frame* frame = layer.frames().take_newest()) {
      if (first_point(*frame) != 0 && first_point(*frame) == last_point(*frame)) shown.insert(first_point(*frame));
      else ++torn;
    }
  };
  constexpr int kPictures = 15;
  for (int number = 1; number <= kPictures; ++number) {
    layer.clear_screen();
    draw_first_point(layer, number);
    layer.host().sleep_ms(20);
    look();
    draw_last_point(layer, number);
    for (int poll = 0; poll < 200; ++poll) {
      layer.read_key();
      look();
    }
  }
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(shown.size(), static_cast<std::size_t>(kPictures));
}

// Each rest point hands the frame over at the first look after the question, which comes
// at the next main-loop cycle; after that the unchanged page gives no frame at all.
struct RestCase {
  const char* name;
  std::function<void(platform::Layer&, HeadlessHost&)> rest;  // about 500 ms of it
  std::uint64_t longest_ms;  // from the change to the frame: one cycle and one step of the rest
};

TEST_F(FrameHandoverTest, EveryRestPointHandsTheFrameOverOnceAndNoMore) {
  const RestCase cases[] = {
      {"keyboard polls", [](platform::Layer& l, HeadlessHost& h) {
         h.set_yield_cost_us(100);
         for (int i = 0; i < 5000; ++i) l.read_key();
       }, kCycleMs + 1},
      {"wait for a key", [](platform::Layer& l, HeadlessHost& h) {
         h.press_at_ms(h.now_us() / 1000 + 500, HeadlessHost::char_key('k'));
         l.wait_for_key_or_seconds();
         l.read_key();
       }, kCycleMs + 9},
      {"sound hold", [](platform::Layer& l, HeadlessHost&) { l.play_melody("aa"); }, kCycleMs + 9},
      {"typed line", [](platform::Layer& l, HeadlessHost& h) {
         l.locate_cursor(10, 10);  // the typing marker away from the first point
         h.press_at_ms(h.now_us() / 1000 + 500, HeadlessHost::char_key('\r'));
         std::string line;
         l.input_line_into_variables(line);
       }, kCycleMs + 10},
  };
  int number = 1;
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.name);
    poll_for_ms(100);  // whatever the case before left is shown
    const std::size_t before = frames();
    draw_first_point(layer, ++number);
    const std::uint64_t changed_ms = now_ms();
    c.rest(layer, host);
    ASSERT_GE(now_ms() - changed_ms, 400u) << "the rest is too short to show anything";
    ASSERT_EQ(frames(), before + 1);
    EXPECT_LE(host.frame_times_us()[before] / 1000 - changed_ms, c.longest_ms);
    const platform::Frame* frame = layer.frames().take_newest();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(first_point(*frame), number);
  }
}

// The end's wait sleeps 100 ms at a time; the main loop takes its frame itself.
TEST_F(FrameHandoverTest, TheEndPromptIsShown) {
  std::size_t before = 0;
  std::uint64_t end_ms = 0;
  host.run([&](platform::Layer& l) {
    poll_for_ms(100);  // the cleared page is shown
    before = frames();
    end_ms = now_ms();
    host.press_at_ms(end_ms + 1000, HeadlessHost::char_key('k'));
    l.end_program();
  });
  ASSERT_EQ(frames(), before + 1);
  EXPECT_LE(last_frame_ms() - end_ms, kCycleMs + 50);
  const platform::Frame* frame = layer.frames().take_newest();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(shows_page(*frame, layer.screen().page()));
}

// A routine that draws on without a rest point (a long drawing loop, a dialog box) still
// gets its frame, drawn as far as it is, at most 50 ms after the question; the page it
// leaves unchanged is then not taken again.
TEST_F(FrameHandoverTest, ARoutineWithoutRestPointsGetsAFrameWithin50Ms) {
  poll_for_ms(100);
  const std::size_t before = frames();
  draw_first_point(layer, 9);
  const std::uint64_t changed_ms = now_ms();
  layer.host().sleep_ms(500);
  ASSERT_EQ(frames(), before + 1);
  const std::uint64_t asked_ms = (changed_ms / kCycleMs + 1) * kCycleMs;  // the next cycle
  EXPECT_GE(last_frame_ms(), asked_ms + platform::FrameHandover::kTakeAnywayMs);
  EXPECT_LE(last_frame_ms(), asked_ms + 50);
  const platform::Frame* frame = layer.frames().take_newest();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(first_point(*frame), 9);
  EXPECT_EQ(last_point(*frame), 0);
}

// While the host wants no frames (the headless default) nothing is asked for or copied.
TEST_F(FrameHandoverTest, NoFramesWhileTheHostWantsNone) {
  host.set_wants_frames(false);
  draw_first_point(layer, 3);
  poll_for_ms(200);
  EXPECT_EQ(frames(), 0u);
  EXPECT_EQ(layer.frames().take_newest(), nullptr);
}

}  // namespace
