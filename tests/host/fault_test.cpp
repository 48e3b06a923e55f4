// An exception that is not the game's own stop (a failed allocation, for one) ends the
// program in order: exit code 70 and one line on standard error naming it, not
// std::terminate's abort.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/host/probe_process.h"

namespace host_test {
namespace {

TEST(Fault, AnExceptionInTheGameEndsWithSeventyAndOneLine) {
  ProbeProcess probe("fault");
  ASSERT_TRUE(probe.wait_for("ready", 10)) << "the routine did not start: " << probe.error_output();
  const std::optional<int> code = probe.wait_exit(20);
  ASSERT_TRUE(code) << "still running";
  const std::string error = probe.error_output();
  EXPECT_EQ(*code, 70) << error;
  EXPECT_NE(error.find("the game stopped on std::bad_alloc"), std::string::npos) << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
}

}  // namespace
}  // namespace host_test
