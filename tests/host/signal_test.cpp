// SIGTERM, SIGINT and SIGHUP end the program like the close button, at every stage, with
// exit code 0 within a second (checked with a margin: 3 s); a second one while the program
// is stopping ends it at once. One that was ignored when the program started (nohup)
// stays ignored and leaves it running; the others still end it. The figures each case
// measured are printed.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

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

// A signal mask of /proc/<pid>/status, one bit per signal: "SigIgn" the process's ignored
// signals, "SigBlk" those its first thread blocks (the thread that starts all others).
std::uint64_t status_mask(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, field.size() + 1, field + ":") == 0) {
      return std::stoull(line.substr(field.size() + 1), nullptr, 16);
    }
  }
  return 0;
}

struct IgnoredCase {
  const char* name;
  std::vector<int> ignored;  // ignored when the program starts; each one is sent
  int ending_signal;         // then ends it (0: the close button)
};

// "keys" ticks every 50 ms while the game runs, so the ticks show it still answers.
const IgnoredCase kIgnoredCases[] = {
    {"SIGHUP ignored, SIGTERM ends", {SIGHUP}, SIGTERM},
    {"SIGINT ignored, SIGHUP ends", {SIGINT}, SIGHUP},
    {"all three ignored, close button ends", {SIGINT, SIGTERM, SIGHUP}, 0},
};

class IgnoredStopSignal : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(IgnoredStopSignal, StaysIgnoredAndTheOthersStillEndTheProgram) {
  const IgnoredCase& c = GetParam();
  XSession x;
  ProbeProcess probe("keys", {}, c.ignored);
  ASSERT_TRUE(probe.wait_for("ready", 10)) << probe.transcript() << probe.error_output();
  const Window window = x.find_window("Untitled", probe.pid(), 5);
  ASSERT_NE(window, 0u);
  const std::uint64_t ignored_mask = status_mask(probe.pid(), "SigIgn");
  const std::uint64_t blocked_mask = status_mask(probe.pid(), "SigBlk");
  for (const int signal_number : c.ignored) {
    const std::uint64_t bit = std::uint64_t{1} << (signal_number - 1);
    EXPECT_NE(ignored_mask & bit, 0u) << "SIG" << sigabbrev_np(signal_number) << " no longer ignored";
    EXPECT_EQ(blocked_mask & bit, 0u) << "SIG" << sigabbrev_np(signal_number) << " blocked, so it waits instead of going";
    ASSERT_EQ(kill(probe.pid(), signal_number), 0);
  }
  const std::size_t ticks = probe.collect("tick", 1).size();
  const std::optional<int> early = probe.wait_exit(0);
  ASSERT_FALSE(early) << "an ignored signal ended it with " << *early << ": " << probe.error_output();
  EXPECT_GE(ticks, 5u) << "the game stopped answering";

  const auto start = Clock::now();
  if (c.ending_signal != 0) {
    ASSERT_EQ(kill(probe.pid(), c.ending_signal), 0);
  } else {
    x.send_close(window);
  }
  const std::optional<int> code = probe.wait_exit(kEndLimitSeconds + 2);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_TRUE(code) << "still running; output:\n" << probe.transcript();
  EXPECT_EQ(*code, 0) << probe.error_output();
  EXPECT_LT(seconds, kEndLimitSeconds);
  const std::string ending = c.ending_signal != 0 ? std::string("SIG") + sigabbrev_np(c.ending_signal) : "the close button";
  std::printf("[ figure   ] %s: %zu ticks in the second after the ignored signals; ended %.3f s after %s\n", c.name,
              ticks, seconds, ending.c_str());
}

INSTANTIATE_TEST_SUITE_P(AtStart, IgnoredStopSignal, ::testing::ValuesIn(kIgnoredCases),
                         testing_support::ByCaseName());

}  // namespace
}  // namespace host_test
