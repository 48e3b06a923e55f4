// The window: its caption and size, the page shown exactly, the program's folder as the
// current folder, the Alt+Enter presentations, and the game going on while another client
// holds the display server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "platform/layer.h"
#include "tests/host/probe/test_picture.h"
#include "tests/host/probe_process.h"
#include "tests/host/x_session.h"

namespace host_test {
namespace {

using platform::kEgaPalette;
using platform::kPageHeight;
using platform::kPageWidth;

// The test picture as the layer draws it, on the headless host.
struct ExpectedPage {
  platform::HeadlessHost host;
  ExpectedPage() { host_probe::draw_test_picture(host.layer()); }
  const platform::Page& page() { return host.layer().screen().page(); }
};

// Whether the picture shows the page pixel for pixel in the palette's colours.
::testing::AssertionResult shows_page(const Picture& picture, const platform::Page& page) {
  if (picture.width != kPageWidth || picture.height != kPageHeight) {
    return ::testing::AssertionFailure() << "picture is " << picture.width << "x" << picture.height;
  }
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      const std::uint32_t want = kEgaPalette[page.at(x, y)];
      if (picture.at(x, y) != want) {
        char message[160];
        std::snprintf(message, sizeof message, "first difference at x %d, y %d: shown %06X, page colour %d (%06X)", x,
                      y, picture.at(x, y), page.at(x, y), want);
        return ::testing::AssertionFailure() << message;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Captures until the window shows the page or `seconds` pass (frames arrive within ~20 ms of a change).
::testing::AssertionResult window_shows_page(XSession& x, Window window, const platform::Page& page, double seconds) {
  ::testing::AssertionResult last = ::testing::AssertionFailure() << "no capture";
  for (int i = 0; i < static_cast<int>(seconds * 20); ++i) {
    last = shows_page(x.capture(window), page);
    if (last) return last;
    usleep(50'000);
  }
  return last;
}

bool in_palette(std::uint32_t rgb) {
  for (std::uint32_t c : kEgaPalette) {
    if (c == rgb) return true;
  }
  return false;
}

int colours_outside_palette(const Picture& picture) {
  int n = 0;
  for (std::uint32_t p : picture.rgb) n += in_palette(p) ? 0 : 1;
  return n;
}

// The probe's window, once the routine is ready and the window has its 640x350 size.
void find_probe_window(XSession& x, ProbeProcess& probe, Window& window) {
  ASSERT_TRUE(x.connected());
  ASSERT_TRUE(probe.wait_for("ready", 10)) << probe.transcript() << probe.error_output();
  window = x.find_window("Untitled", probe.pid(), 5);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(x.wait_for_size(window, 640, 350, 3));
}

TEST(Window, IsUntitledFixedAt640x350AndShowsThePageExactly) {
  XSession x;
  ASSERT_TRUE(x.connected());
  ProbeProcess probe("picture");
  const auto cwd = probe.wait_for("cwd ", 10);
  ASSERT_TRUE(cwd) << probe.transcript() << probe.error_output();
  EXPECT_EQ(std::filesystem::path(cwd->substr(4)), std::filesystem::canonical(probe_folder()))
      << "the program's folder is the current folder";
  ASSERT_TRUE(probe.wait_for("ready", 10));

  const Window window = x.find_window("Untitled", probe.pid(), 5);
  ASSERT_NE(window, 0u) << "no window captioned \"Untitled\"";
  ASSERT_TRUE(x.wait_for_size(window, 640, 350, 3));
  int min_w = 0, min_h = 0, max_w = 0, max_h = 0;
  ASSERT_TRUE(x.fixed_size_hints(window, min_w, min_h, max_w, max_h)) << "no min/max size hints";
  EXPECT_EQ(min_w, 640);
  EXPECT_EQ(max_w, 640);
  EXPECT_EQ(min_h, 350);
  EXPECT_EQ(max_h, 350);

  ExpectedPage expected;
  EXPECT_TRUE(window_shows_page(x, window, expected.page(), 3));
}

// Another program's "Untitled" window on the same display is never taken for this one's.
TEST(Window, EachProgramsWindowIsFoundByItsProcess) {
  XSession x;
  ASSERT_TRUE(x.connected());
  ProbeProcess first("picture");
  ProbeProcess second("picture");
  ASSERT_TRUE(first.wait_for("ready", 10)) << first.error_output();
  ASSERT_TRUE(second.wait_for("ready", 10)) << second.error_output();
  const Window first_window = x.find_window("Untitled", first.pid(), 5);
  const Window second_window = x.find_window("Untitled", second.pid(), 5);
  ASSERT_NE(first_window, 0u);
  ASSERT_NE(second_window, 0u);
  EXPECT_NE(first_window, second_window);
  EXPECT_EQ(x.find_window("Untitled", getpid(), 0), 0u) << "a window of a process that has none";
}

TEST(Window, AltEnterStepsThroughFourFullScreenPresentationsAndBack) {
  XSession x;
  ProbeProcess probe("picture");
  Window window = 0;
  ASSERT_NO_FATAL_FAILURE(find_probe_window(x, probe, window));
  ExpectedPage expected;
  ASSERT_TRUE(window_shows_page(x, window, expected.page(), 3));

  const int sw = x.screen_width();
  const int sh = x.screen_height();
  // Bar c of the test picture covers page x 40c..40c+39, y 60..139; its centre pixel.
  auto bar_centre = [](int c) { return std::pair{c * 40 + 20, 100}; };

  struct Step {
    const char* name;
    bool square;
    bool smoothed;
  };
  const Step steps[] = {{"stretched", false, false},
                        {"stretched, smoothed", false, true},
                        {"square pixels", true, false},
                        {"square pixels, smoothed", true, true}};
  // Whether a capture shows the test picture as the step's presentation places it.
  auto check = [&](const Picture& picture, const Step& step) -> ::testing::AssertionResult {
    if (picture.width != sw || picture.height != sh) return ::testing::AssertionFailure() << "not full screen";
    // Where the page lies: all of the screen, or the largest 640:350 box, centred.
    double scale_x = static_cast<double>(sw) / kPageWidth;
    double scale_y = static_cast<double>(sh) / kPageHeight;
    int left = 0, top = 0;
    if (step.square) {
      const double s = std::min(scale_x, scale_y);
      scale_x = scale_y = s;
      left = static_cast<int>((sw - s * kPageWidth) / 2);
      top = static_cast<int>((sh - s * kPageHeight) / 2);
    }
    for (int c = 0; c < 16; ++c) {
      const auto [px, py] = bar_centre(c);
      const int sx = left + static_cast<int>((px + 0.5) * scale_x);
      const int sy = top + static_cast<int>((py + 0.5) * scale_y);
      if (picture.at(sx, sy) != kEgaPalette[c]) {
        return ::testing::AssertionFailure() << "bar " << c << " not at " << sx << "," << sy;
      }
    }
    for (int y = 0; y + 1 < top; y += 7) {
      if (picture.at(sw / 2, y) != 0) return ::testing::AssertionFailure() << "no black bar above, row " << y;
    }
    if (!step.square && picture.at(sw - 1, 0) == 0) {
      return ::testing::AssertionFailure() << "the top-right page pixel (colour 15) does not reach the corner";
    }
    const int blended = colours_outside_palette(picture);
    if (step.smoothed && blended < 1000) {
      return ::testing::AssertionFailure() << "only " << blended << " blended pixels: not smoothed";
    }
    if (!step.smoothed && blended != 0) {
      return ::testing::AssertionFailure() << blended << " pixels outside the palette: not sharp";
    }
    return ::testing::AssertionSuccess();
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    x.focus(window);
    ASSERT_TRUE(send_keys({"alt+Return"}));
    ::testing::AssertionResult shown = ::testing::AssertionFailure();
    for (int attempt = 0; attempt < 30 && !shown; ++attempt) {
      usleep(100'000);
      shown = check(x.capture(window), step);
    }
    EXPECT_TRUE(shown);
  }
  x.focus(window);
  ASSERT_TRUE(send_keys({"alt+Return"}));
  ASSERT_TRUE(x.wait_for_size(window, 640, 350, 3)) << "back to the window";
  EXPECT_TRUE(window_shows_page(x, window, expected.page(), 3));
}

// Rounds the "drawing" probe reported within `seconds`: the first and last count, and how
// many reports (one every 100 ms of the probe's clock) came.
struct Rounds {
  unsigned long long first = 0;
  unsigned long long last = 0;
  std::size_t reports = 0;
  // Rounds per 100 ms report; 0 when fewer than two reports came.
  double per_report() const { return reports < 2 ? 0 : static_cast<double>(last - first) / static_cast<double>(reports - 1); }
};

Rounds rounds_within(ProbeProcess& probe, double seconds) {
  Rounds rounds;
  for (const std::string& line : probe.collect("rounds ", seconds)) {
    const unsigned long long n = std::stoull(line.substr(7));
    if (rounds.reports++ == 0) rounds.first = n;
    rounds.last = n;
  }
  return rounds;
}

// The game thread and the main loop make no X call, so a server that reads nothing from
// the program for seconds does not stop the routine: it goes on drawing and polling (and
// publishing frames) at its pace; once the server lets go, the window shows the newest page.
TEST(Window, TheRoutineGoesOnWhileTheServerIsHeldAndTheNewestPageIsShownAfter) {
  XSession x;
  ProbeProcess probe("drawing");
  Window window = 0;
  ASSERT_NO_FATAL_FAILURE(find_probe_window(x, probe, window));

  const Rounds before = rounds_within(probe, 1);
  x.hold_server();
  // Enough frames for their wakes to fill the connection of a thread that sends them
  // itself (that took about a second), then a second half that shows whether it waits.
  const Rounds held_early = rounds_within(probe, 2);
  const Rounds held_late = rounds_within(probe, 2);
  x.release_server();
  const Rounds after = rounds_within(probe, 1);
  std::printf("[ figure   ] rounds per 100 ms: before %.0f, server held: first 2 s %.0f (%zu reports), last 2 s %.0f "
              "(%zu reports), after %.0f\n",
              before.per_report(), held_early.per_report(), held_early.reports, held_late.per_report(),
              held_late.reports, after.per_report());
  ASSERT_GT(before.per_report(), 0) << probe.transcript() << probe.error_output();
  EXPECT_GE(held_late.reports, 10u) << "the routine stopped while the server was held";
  EXPECT_GE(held_late.per_report(), 0.25 * before.per_report()) << "the routine slowed down while the server was held";

  x.focus(window);
  ASSERT_TRUE(send_keys({"space"}));
  ASSERT_TRUE(probe.wait_for("final", 5)) << probe.transcript();
  ExpectedPage expected;
  EXPECT_TRUE(window_shows_page(x, window, expected.page(), 3));
}

}  // namespace
}  // namespace host_test
