// A close request at any stage ends the program with exit code 0 within a second (checked
// with a margin: 3 s), and the end of the program ends it after a key press.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/host/probe_process.h"
#include "tests/host/x_session.h"
#include "tests/support/case_name.h"

namespace host_test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kEndLimitSeconds = 3;  // the promise is one second; the margin is for slow builds

enum class How { close_button, alt_f4, ctrl_break, ctrl_scroll_lock };

struct CloseCase {
  const char* name;
  const char* scenario;
  const char* window;  // the window that gets the request
  How how;
};

// "busy": polling keys; "drawing": polling keys and changing the page between polls, so
// frames are published while the window goes; "wait": in a wait for a key; "hold": held
// for a melody; "dialog": the error box is open.
constexpr CloseCase kCases[] = {
    {"running, close button", "busy", "Untitled", How::close_button},
    {"drawing, close button", "drawing", "Untitled", How::close_button},
    {"drawing, Ctrl+Break", "drawing", "Untitled", How::ctrl_break},
    {"waiting, close button", "wait", "Untitled", How::close_button},
    {"sound hold, close button", "hold", "Untitled", How::close_button},
    {"dialog open, close button", "dialog", "Untitled", How::close_button},
    {"dialog open, Alt+F4", "dialog", "Untitled", How::alt_f4},
    {"running, Alt+F4", "busy", "Untitled", How::alt_f4},
    {"waiting, Ctrl+Break", "wait", "Untitled", How::ctrl_break},
    {"sound hold, Ctrl+Scroll Lock", "hold", "Untitled", How::ctrl_scroll_lock},
};

class CloseRequest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseRequest, EndsTheProgramWithZeroWithinASecond) {
  const CloseCase& c = GetParam();
  XSession x;
  ProbeProcess probe(c.scenario);
  ASSERT_TRUE(probe.wait_for("ready", 10)) << probe.transcript() << probe.error_output();
  const Window window = x.find_window(c.window, probe.pid(), 5);
  ASSERT_NE(window, 0u);
  if (std::string(c.scenario) == "dialog") {
    ASSERT_NE(x.find_window("Unhandled Error #5", probe.pid(), 5), 0u);
  }
  usleep(200'000);  // well inside the stage

  const auto start = Clock::now();
  switch (c.how) {
    case How::close_button: x.send_close(window); break;
    case How::alt_f4: x.focus(window); ASSERT_TRUE(send_keys({"alt+F4"})); break;
    case How::ctrl_break: x.focus(window); ASSERT_TRUE(send_keys({"ctrl+Pause"})); break;
    case How::ctrl_scroll_lock: x.focus(window); ASSERT_TRUE(send_keys({"ctrl+Scroll_Lock"})); break;
  }
  const std::optional<int> code = probe.wait_exit(kEndLimitSeconds + 2);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_TRUE(code) << "still running; output:\n" << probe.transcript();
  EXPECT_EQ(*code, 0) << probe.error_output();
  EXPECT_LT(seconds, kEndLimitSeconds);
  EXPECT_FALSE(probe.transcript().find("continued") != std::string::npos) << "the dialog's routine went on";
}

INSTANTIATE_TEST_SUITE_P(AtEveryStage, CloseRequest, ::testing::ValuesIn(kCases),
                         testing_support::ByCaseName());

TEST(EndOfProgram, AKeyAfterThePromptEndsWithZero) {
  XSession x;
  ProbeProcess probe("end");
  ASSERT_TRUE(probe.wait_for("ready", 10)) << probe.transcript() << probe.error_output();
  const Window window = x.find_window("Untitled", probe.pid(), 5);
  ASSERT_NE(window, 0u);
  usleep(300'000);
  EXPECT_FALSE(probe.wait_exit(0)) << "ended before the key";
  x.focus(window);
  ASSERT_TRUE(send_keys({"space"}));
  const std::optional<int> code = probe.wait_exit(kEndLimitSeconds);
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, 0) << probe.error_output();
}

}  // namespace
}  // namespace host_test
