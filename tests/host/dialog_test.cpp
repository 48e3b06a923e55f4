// The message boxes: the runtime error box (Yes goes on, No ends with 0), operable with the
// keyboard and the mouse, showing its three lines in the VGA glyphs; the main window takes
// no game keys while it is open; the critical error box ends the program with 0.
#include <gtest/gtest.h>

#include <optional>

#include "platform/font.h"
#include "tests/host/probe_process.h"
#include "tests/host/x_session.h"
#include "tests/support/case_name.h"

namespace host_test {
namespace {

// Top-left pixel of a match in a captured picture.
struct Place {
  int x = 0;
  int y = 0;
};

// Where `text` appears in black VGA glyphs (8x14, no gap) on a lighter ground.
std::optional<Place> find_text(const Picture& picture, const std::string& text) {
  // The search box is one glyph cell per character: with the 8x14 glyphs, "Yes" is 24 by 14
  // pixels.
  const int w = static_cast<int>(text.size()) * platform::kGlyphWidth;
  const int h = platform::kGlyphHeight;
  // The character comes from the glyph column that dx falls in, and the pixel from the bit of its
  // row byte, leftmost at 0x80; with 8-pixel glyphs, dx = 9 is character 1, column 1, mask 0x40.
  auto ink = [&text](int dx, int dy) {
    const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(dx / platform::kGlyphWidth)]);
    return (platform::kGlyphRows[c][dy] & (0x80 >> (dx % platform::kGlyphWidth))) != 0;
  };
  for (int y = 0; y + h <= picture.height; ++y) {
    for (int x = 0; x + w <= picture.width; ++x) {
      bool match = true;
      for (int dy = 0; dy < h && match; ++dy) {
        for (int dx = 0; dx < w && match; ++dx) {
          // A pixel matches only if it is 0 exactly where the glyph has ink, so any other 0 pixel
          // inside the box rejects the place, and the ground must not be 0.
          match = (picture.at(x + dx, y + dy) == 0) == ink(dx, dy);
        }
      }
      // Rows are scanned top to bottom and each row left to right, so the highest, then leftmost,
      // match is returned.
      if (match) return Place{x, y};
    }
  }
  return std::nullopt;
}

struct DialogFixture : ::testing::Test {
  XSession x;
  // Held in an optional so that each test starts the probe with its own scenario in open(), after
  // the X session exists.
  std::optional<ProbeProcess> probe;
  Window main_window = 0;
  Window box = 0;

  // Its ASSERTs only leave open() itself, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // the test.
  void open(const char* scenario, const char* caption) {
    probe.emplace(scenario);
    ASSERT_TRUE(probe->wait_for("ready", 10)) << probe->transcript() << probe->error_output();
    main_window = x.find_window("Untitled", probe->pid(), 5);
    ASSERT_NE(main_window, 0u);
    box = x.find_window(caption, probe->pid(), 5);
    ASSERT_NE(box, 0u) << "no box captioned \"" << caption << "\"";
    usleep(200'000);  // drawn and given the keyboard
  }
};

enum class Answer { key_y, key_enter, key_n, key_escape, click_yes, click_no };

struct AnswerCase {
  const char* name;
  Answer answer;
  bool goes_on;
};

class ErrorBoxAnswer : public DialogFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ErrorBoxAnswer, YesGoesOnNoEndsWithZero) {
  const AnswerCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(open("dialog", "Unhandled Error #5"));
  auto click_on = [&](const char* label) {
    const std::optional<Place> place = find_text(x.capture(box), label);
    ASSERT_TRUE(place) << "no button " << label;
    // Eight right and seven down from the label's top-left lands inside the label's glyphs, about
    // half a glyph high, and so on its button.
    ASSERT_TRUE(click(box, place->x + 8, place->y + 7));
  };
  switch (c.answer) {
    case Answer::key_y: ASSERT_TRUE(send_keys({"y"})); break;
    case Answer::key_enter: ASSERT_TRUE(send_keys({"Return"})); break;
    case Answer::key_n: ASSERT_TRUE(send_keys({"n"})); break;
    case Answer::key_escape: ASSERT_TRUE(send_keys({"Escape"})); break;
    case Answer::click_yes: click_on("Yes"); break;
    case Answer::click_no: click_on("No"); break;
  }
  if (c.goes_on) {
    EXPECT_TRUE(probe->wait_for("continued", 3)) << probe->transcript();
    // With a zero wait this only checks, without waiting, that the program is still running after
    // going on.
    EXPECT_FALSE(probe->wait_exit(0));
  } else {
    const std::optional<int> code = probe->wait_exit(3);
    ASSERT_TRUE(code) << "still running";
    EXPECT_EQ(*code, 0);
    // A No must end the program before the routine after the error box reports anything.
    EXPECT_EQ(probe->transcript().find("continued"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ErrorBoxAnswer,
                         ::testing::Values(AnswerCase{"KeyY", Answer::key_y, true},
                                           AnswerCase{"KeyEnter", Answer::key_enter, true},
                                           AnswerCase{"ClickYes", Answer::click_yes, true},
                                           AnswerCase{"KeyN", Answer::key_n, false},
                                           AnswerCase{"KeyEscape", Answer::key_escape, false},
                                           AnswerCase{"ClickNo", Answer::click_no, false}),
                         testing_support::ByCaseName());

TEST_F(DialogFixture, ErrorBoxShowsItsThreeLines) {
  ASSERT_NO_FATAL_FAILURE(open("dialog", "Unhandled Error #5"));
  const Picture picture = x.capture(box);
  std::optional<Place> previous;
  // The three lines are expected in this order, top to bottom, all starting at the same x.
  for (const char* line : {"Line: 42 (in main module)", "Illegal function call", "Continue?"}) {
    const std::optional<Place> place = find_text(picture, line);
    ASSERT_TRUE(place) << "the box does not show \"" << line << "\"";
    if (previous) {
      EXPECT_EQ(place->x, previous->x) << line;
      EXPECT_GT(place->y, previous->y) << line;
    }
    previous = place;
  }
}

TEST_F(DialogFixture, MainWindowTakesNoKeysWhileTheBoxIsOpen) {
  ASSERT_NO_FATAL_FAILURE(open("dialog", "Unhandled Error #5"));
  x.focus(main_window);
  // Typed into the main window while the box is still open.
  ASSERT_TRUE(send_keys({"a", "b"}));
  // Long enough for the window thread to take them while the box is still open, on a
  // loaded machine too (half a second seen under ThreadSanitizer on two cores).
  usleep(1'000'000);
  x.focus(box);
  ASSERT_TRUE(send_keys({"y"}));
  ASSERT_TRUE(probe->wait_for("continued", 3)) << probe->transcript();
  // No key line after the box closes means 'a' and 'b' were dropped, not queued for later.
  EXPECT_TRUE(probe->collect("key ", 0.5).empty()) << "keys typed during the box reached the ring";
  x.focus(main_window);
  ASSERT_TRUE(send_keys({"c"}));
  // 99 is the character 'c' and 46 its scan code, as the probe prints them.
  EXPECT_TRUE(probe->wait_for("key 99 46", 2)) << "keys flow again after the box";
}

TEST_F(DialogFixture, CriticalErrorBoxEndsWithZero) {
  ASSERT_NO_FATAL_FAILURE(open("critical", "Critical Error"));
  EXPECT_TRUE(find_text(x.capture(box), "Division by zero")) << "the box does not show its text";
  ASSERT_TRUE(send_keys({"Return"}));
  const std::optional<int> code = probe->wait_exit(3);
  ASSERT_TRUE(code) << "still running";
  EXPECT_EQ(*code, 0);
  // The probe prints "survived" if the raised signal returns, so its absence means the box ended
  // the program there.
  EXPECT_EQ(probe->transcript().find("survived"), std::string::npos);
}

}  // namespace
}  // namespace host_test
