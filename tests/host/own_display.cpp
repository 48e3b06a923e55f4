// The window tests need a display. When DISPLAY is not set, the test program starts an
// Xvfb server of its own for its run (on a free display number that the server picks and
// reports) and points DISPLAY at it, so that a bare `ctest` passes with or without a
// desktop. Without Xvfb the tests are skipped with a message saying why.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace host_test {
namespace {

class OwnDisplay : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') return;
    const std::string number = start_server();
    if (number.empty()) GTEST_SKIP() << "no DISPLAY and no Xvfb could be started: " << failure_;
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }

  void TearDown() override {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    int status = 0;
    waitpid(server_, &status, 0);
    server_ = -1;
    unsetenv("DISPLAY");
  }

 private:
  // The display number the server reports on its -displayfd pipe; empty on failure.
  std::string start_server() {
    int report[2];
    if (pipe(report) != 0) {
      failure_ = "no pipe";
      return {};
    }
    const std::string fd = std::to_string(report[1]);
    const pid_t parent = getpid();
    server_ = fork();
    if (server_ == 0) {
      // The server goes with the test program, however the program ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(1);
      close(report[0]);
      const int quiet = ::open("/dev/null", O_WRONLY);
      if (quiet >= 0) {
        dup2(quiet, 1);
        dup2(quiet, 2);
      }
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(report[1]);
    std::string number;
    if (server_ < 0) {
      failure_ = "fork failed";
    } else {
      pollfd ready{report[0], POLLIN, 0};
      char c = 0;
      while (poll(&ready, 1, 20'000) > 0 && read(report[0], &c, 1) == 1 && c != '\n') number += c;
      if (number.empty()) failure_ = "Xvfb did not report a display (is the package xvfb installed?)";
    }
    close(report[0]);
    if (number.empty()) TearDown();
    return number;
  }

  pid_t server_ = -1;
  std::string failure_;
};

const auto* const kOwnDisplay = ::testing::AddGlobalTestEnvironment(new OwnDisplay);

}  // namespace
}  // namespace host_test
