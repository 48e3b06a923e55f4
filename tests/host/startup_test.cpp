// Start-up failures end the program with the documented exit codes and one line on
// standard error: no display (1), no audio output device (111).
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/host/probe_process.h"
#include "tests/support/case_name.h"

namespace host_test {
namespace {

// One failing start: environment changes in ProbeProcess's form, the expected exit code, and text
// the single error line must contain.
struct FailureCase {
  const char* name;
  std::vector<std::string> environment;
  int exit_code;
  const char* message;
};

class StartupFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartupFailure, EndsWithItsExitCodeAndOneLine) {
  const FailureCase& c = GetParam();
  ProbeProcess probe("picture", c.environment);
  // No window test waits for "ready" here; the child is expected to end on its own.
  const std::optional<int> code = probe.wait_exit(20);
  ASSERT_TRUE(code) << "still running";
  EXPECT_EQ(*code, c.exit_code) << probe.error_output();
  const std::string error = probe.error_output();
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
  // Exactly one newline means a single line of standard error and nothing more.
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  // "ready" never appears, so the failure came before the probe's routine started.
  EXPECT_EQ(probe.transcript().find("ready"), std::string::npos);
}

// "-DISPLAY" deletes the variable, and the audio case replaces the default null driver, so each
// case breaks exactly one start-up step.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailure,
    ::testing::Values(FailureCase{"NoDisplayVariable", {"-DISPLAY"}, 1, "cannot open the window"},
                      FailureCase{"DisplayNotThere", {"DISPLAY=:987"}, 1, "cannot open the window"},
                      FailureCase{"NoAudioDevice", {"ALSOFT_DRIVERS=no-such-backend"}, 111,
                                  "cannot open the audio output device"}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace host_test
