// The end of the program: files closed, the prompt alone on row 25, keys typed before it
// discarded, the next key (or a close request) ending the game thread with exit code 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "platform/layer.h"
#include "tests/support/page_check.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::HeadlessHost;
using testing_support::row_shows;

class EndProgramTest : public ::testing::Test {
 protected:
  EndProgramTest() {
    layer.set_screen_mode(9);
    for (int row = 1; row <= 24; ++row) {
      layer.locate_cursor(row, 1);
      layer.screen().print_text("table row " + std::to_string(row), false);
    }
    layer.locate_cursor(25, 1);
    layer.screen().print_text(std::string(70, '#'), false);  // longer than the prompt
    layer.locate_cursor(12, 1);
    for (int y = 0; y < 24 * platform::kCellHeight; ++y) {
      for (int w = 0; w < platform::kWordsPerRow; ++w) rows_1_to_24.push_back(layer.screen().page().word(w, y));
    }
  }

  // Whether rows 1 to 24 are as the fixture drew them; else the first differing cell.
  ::testing::AssertionResult rows_1_to_24_untouched() const {
    std::size_t i = 0;
    for (int y = 0; y < 24 * platform::kCellHeight; ++y) {
      for (int w = 0; w < platform::kWordsPerRow; ++w, ++i) {
        if (layer.screen().page().word(w, y) != rows_1_to_24[i]) {
          return ::testing::AssertionFailure() << "row " << y / platform::kCellHeight + 1 << " column " << w + 1
                                               << " changed (pixel row " << y << ")";
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  void press_after_ms(std::uint64_t ms, char c) {
    host.press_at_ms(host.now_us() / 1000 + ms, HeadlessHost::char_key(c));
  }

  HeadlessHost host;
  platform::Layer& layer = host.layer();
  std::vector<std::uint64_t> rows_1_to_24;
};

TEST_F(EndProgramTest, PromptOnRow25ThenTheNextKeyEndsWithExitCodeZero) {
  testing_support::TempFolder folder;
  const std::string score_file = folder / "high score.dat";
  std::vector<int> descriptors_when_ended{-1};
  std::uint64_t waited_us = 0;
  bool returned = false;

  const int exit_code = host.run([&](platform::Layer& l) {
    l.open_file(score_file, 1);
    ASSERT_EQ(testing_support::descriptors_of(score_file).size(), 1u);
    l.keyboard().key_down(HeadlessHost::char_key('Q'));  // typed while the table was drawn
    press_after_ms(450, 'K');
    const std::uint64_t start = host.now_us();
    try {
      l.end_program();
    } catch (const platform::GameStopped&) {
      waited_us = host.now_us() - start;
      descriptors_when_ended = testing_support::descriptors_of(score_file);
      throw;
    }
    returned = true;
  });

  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(returned);
  EXPECT_TRUE(descriptors_when_ended.empty()) << "the score file is still open";
  // Q was discarded; K, pressed 450 ms in, is found by the next poll of the 100 ms round.
  EXPECT_GE(waited_us, 450'000u);
  EXPECT_LE(waited_us, 500'000u);
  EXPECT_EQ(layer.keyboard().ring().size(), 0);
  EXPECT_TRUE(row_shows(layer.screen().page(), 25, "Press any key to continue"));
  EXPECT_TRUE(rows_1_to_24_untouched());
  EXPECT_EQ(layer.screen().cursor().row, 25);
  EXPECT_EQ(layer.screen().cursor().column, 26);
}

TEST_F(EndProgramTest, CloseRequestWhileWaitingEndsItToo) {
  std::uint64_t waited_us = 0;
  const int exit_code = host.run([&](platform::Layer& l) {
    press_after_ms(2000, 'K');
    host.set_time_limit_ms(host.now_us() / 1000 + 300);  // the window closed 300 ms in
    const std::uint64_t start = host.now_us();
    try {
      l.end_program();
    } catch (const platform::GameStopped&) {
      waited_us = host.now_us() - start;
      throw;
    }
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_GE(waited_us, 300'000u);
  EXPECT_LT(waited_us, 420'000u);
  EXPECT_FALSE(host.script_done());  // K was never needed
  EXPECT_TRUE(row_shows(layer.screen().page(), 25, "Press any key to continue"));
  EXPECT_TRUE(rows_1_to_24_untouched());
}

// An exception other than the routine's own stop (a failed allocation in a sound, for
// one) still closes the files before it passes on to the host, which reports it.
TEST(RoutineFault, ClosesTheFilesAndPassesTheExceptionOn) {
  testing_support::TempFolder folder;
  const std::string score_file = folder / "high score.dat";
  HeadlessHost host;
  bool caught = false;
  try {
    host.run([&](platform::Layer& l) {
      l.open_file(score_file, 1);
      ASSERT_EQ(testing_support::descriptors_of(score_file).size(), 1u);
      throw std::bad_alloc();
    });
  } catch (const std::bad_alloc&) {
    caught = true;
  }
  EXPECT_TRUE(caught);
  EXPECT_TRUE(testing_support::descriptors_of(score_file).empty()) << "the score file is still open";
}

}  // namespace
