// SIGTERM, SIGINT and SIGHUP end the program like the close button, at every stage, with
// exit code 0 within a second (checked with a margin: 3 s); a second one while the program
// is stopping ends it at once. The figures each case measured are printed.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/host/probe_process.h"
#include "tests/host/x_session.h"
#include "tests/support/case_name.h"

namespace host_test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kEndLimitSeconds = 3;  // the promise is one second; the margin is for slow builds

struct SignalCase {
  const char* name;
  const char* scenario;
  const char* key;  // typed into the window before the signal (nullptr: none)
  int signal_number;
};

// Probe stages: "busy" polling keys, "wait" in a wait for a key, "hold" held for a melody,
// "dialog" the error box open, "line" a typed line, "end" the end-of-program prompt. The
// game itself: a key the store ignores leaves it at the store (whose melody holds it
// between polls); space at the intro goes on to the store's first poll, which deploys.
constexpr SignalCase kCases[] = {
    {"store, SIGTERM", "game", "z", SIGTERM},
    {"store, SIGINT", "game", "z", SIGINT},
    {"battle, SIGTERM", "game", "space", SIGTERM},
    {"battle, SIGINT", "game", "space", SIGINT},
    {"intro, SIGHUP", "game", nullptr, SIGHUP},
    {"sound hold, SIGTERM", "hold", nullptr, SIGTERM},
    {"sound hold, SIGINT", "hold", nullptr, SIGINT},
    {"running, SIGHUP", "busy", nullptr, SIGHUP},
    {"waiting, SIGTERM", "wait", nullptr, SIGTERM},
    {"dialog open, SIGTERM", "dialog", nullptr, SIGTERM},
    {"typed line, SIGINT", "line", nullptr, SIGINT},
    {"end prompt, SIGTERM", "end", nullptr, SIGTERM},
};

class StopSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(StopSignal, EndsTheProgramWithZeroWithinASecond) {
  const SignalCase& c = GetParam();
  XSession x;
  ProbeProcess probe(c.scenario);
  ASSERT_TRUE(probe.wait_for("ready", 10)) << probe.transcript() << probe.error_output();
  const Window window = x.find_window("Untitled", probe.pid(), 5);
  ASSERT_NE(window, 0u);
  if (std::string(c.scenario) == "dialog") {
    ASSERT_NE(x.find_window("Unhandled Error #5", probe.pid(), 5), 0u);
  }
  usleep(500'000);  // the game's intro is up
  if (c.key != nullptr) {
    x.focus(window);
    ASSERT_TRUE(send_keys({c.key}));
    usleep(1'000'000);  // well inside the store or the battle
  }
  ASSERT_FALSE(probe.wait_exit(0)) << "ended before the signal: " << probe.error_output();

  const auto start = Clock::now();
  ASSERT_EQ(kill(probe.pid(), c.signal_number), 0);
  const std::optional<int> code = probe.wait_exit(kEndLimitSeconds + 2);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_TRUE(code) << "still running; output:\n" << probe.transcript();
  EXPECT_EQ(*code, 0) << probe.error_output();
  EXPECT_LT(seconds, kEndLimitSeconds);
  EXPECT_EQ(probe.transcript().find("continued"), std::string::npos) << "the dialog's routine went on";
  EXPECT_EQ(probe.transcript().find("line "), std::string::npos) << "the typed line returned into the routine";
  std::printf("[ figure   ] %s: ended %.3f s after the signal\n", c.name, seconds);
}

INSTANTIATE_TEST_SUITE_P(AtEveryStage, StopSignal, ::testing::ValuesIn(kCases),
                         testing_support::ByCaseName());

// A statement that never ends keeps the program from stopping: the first SIGTERM only asks,
// the second ends the process at once, as a shell reports a process SIGTERM ended.
TEST(StopSignalTwice, SecondSignalEndsAtOnce) {
  XSession x;
  ProbeProcess probe("stuck");
  ASSERT_TRUE(probe.wait_for("ready", 10)) << probe.transcript() << probe.error_output();
  ASSERT_NE(x.find_window("Untitled", probe.pid(), 5), 0u);
  ASSERT_EQ(kill(probe.pid(), SIGTERM), 0);
  EXPECT_FALSE(probe.wait_exit(1)) << "the first signal ended the program without its stop";
  const auto start = Clock::now();
  ASSERT_EQ(kill(probe.pid(), SIGTERM), 0);
  const std::optional<int> code = probe.wait_exit(kEndLimitSeconds);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_TRUE(code) << "still running after the second signal";
  EXPECT_EQ(*code, 128 + SIGTERM) << probe.error_output();
  std::printf("[ figure   ] second SIGTERM: ended %.3f s after it\n", seconds);
}

}  // namespace
}  // namespace host_test
