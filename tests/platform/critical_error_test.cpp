// The critical error in a child process: a division fault, or the signal raised directly,
// shows the "Division by zero" OK box captioned "Critical Error" through the host and ends
// the process with exit code 0, without going back to the statement that faulted.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/critical_error.h"
#include "platform/headless_host.h"

namespace {

// Shows the OK box on stderr, where the death test reads it, and takes its time
// answering, so that a handler that returned would reach the statement after the fault.
class BoxOnStderr : public platform::HeadlessHost {
 public:
  void show_ok(const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "[OK box \"%s\": \"%s\"]\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
};

// An integer division by zero done by the processor itself: the fault the handler exists
// for, without a division by zero in C++ (which would be undefined behaviour).
int divide_by(int divisor) {
#if defined(__x86_64__) || defined(__i386__)
  int quotient = 0;
  asm volatile("cltd\n\tidivl %2" : "=a"(quotient) : "a"(1), "r"(divisor) : "edx", "cc");
  return quotient;
#else
  std::raise(SIGFPE);
  return divisor;
#endif
}

const char* const kBox = "\\[OK box \"Critical Error\": \"Division by zero\"\\]";

TEST(CriticalErrorDeathTest, DivisionFaultShowsTheBoxAndExitsWithZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        BoxOnStderr host;
        platform::install_critical_error_handler(host);
        volatile int zero = 0;
        const int result = divide_by(zero);
        std::fprintf(stderr, "returned into the game with %d\n", result);
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0), kBox);
}

TEST(CriticalErrorDeathTest, RaisedSignalNeverReturnsToTheGame) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        BoxOnStderr host;
        platform::install_critical_error_handler(host);
        std::raise(SIGFPE);
        std::fputs("returned into the game\n", stderr);
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0), kBox);
}

}  // namespace
