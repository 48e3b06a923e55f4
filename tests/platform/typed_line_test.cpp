// The typed line: keys from the type-ahead ring, echo, the refused characters and quoted
// values, Backspace, Tab, the ignored codes, the 255-character limit, the inverted cell
// while waiting, the screen restored after a removal, and a stop during the line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/headless_host.h"
#include "platform/layer.h"
#include "platform/typed_line.h"
#include "tests/support/page_check.h"

namespace {

using platform::HeadlessHost;
using platform::KeyCode;
using testing_support::cell_shows;
using testing_support::row_shows;

const std::string kPrompt = "New high score! Enter intials (3 letters):? ";  // the line begins at column 45

// A screen in mode 9 with the prompt on `row`, as the high-score stage leaves it.
class TypedLine {
 public:
  explicit TypedLine(int row = 3) {
    layer.set_screen_mode(9);
    layer.locate_cursor(row, 1);
    show_prompt();
  }
  void show_prompt() {
    screen.print_text("New high score! Enter intials (3 letters):", false);
    screen.print_text("? ", false);
  }
  // Keys pressed before the line begins: they wait in the type-ahead ring.
  void in_ring(const std::string& keys) {
    for (char c : keys) layer.keyboard().key_down(HeadlessHost::char_key(c));
  }
  // Presses from `start_ms` after now on, one every `step_ms`.
  void press_from(std::uint64_t start_ms, std::uint64_t step_ms, const std::string& keys) {
    start_ms += now_ms();
    for (char c : keys) {
      host.press_at_ms(start_ms, HeadlessHost::char_key(c));
      start_ms += step_ms;
    }
  }
  std::uint64_t now_ms() const { return host.now_us() / 1000; }
  std::string type() {
    std::string value = "before";
    layer.input_line_into_variables(value);
    return value;
  }
  const platform::Page& page() const { return screen.page(); }

  HeadlessHost host;
  platform::Layer& layer = host.layer();
  platform::Screen& screen = layer.screen();
};

TEST(TypedLineValue, CommasAndQuotationMarks) {
  const struct {
    const char* line;
    bool accepted;
    const char* value;
  } cases[] = {
      {"", true, ""},          {"AB", true, "AB"},      {"A,", false, ""},       {",", false, ""},
      {"\"", true, ""},        {"\"A,B", true, "A,B"},  {"\"A,B\"", true, "A,B"}, {"\"\"", true, ""},
      {"\"AB\"C", false, ""},  {"\"\",", false, ""},    {"A\"B", true, "A\"B"}, {"A\"B\"", true, "A\"B\""},
      {"A\",", false, ""},     {" \"A,", false, ""},    {"a 1;", true, "a 1;"},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> value = platform::typed_line_value(c.line);
    EXPECT_EQ(value.has_value(), c.accepted) << "line [" << c.line << "]";
    if (value && c.accepted) {
      EXPECT_EQ(*value, c.value) << "line [" << c.line << "]";
    }
  }
}

TEST(TypedLineTest, TypedKeysAreEchoedAfterThePromptAndEnterBreaksTheLine) {
  TypedLine t;
  t.press_from(50, 50, "AB\r");
  EXPECT_EQ(t.type(), "AB");
  EXPECT_TRUE(row_shows(t.page(), 3, kPrompt + "AB"));  // and no inverted cell is left
  EXPECT_EQ(t.screen.cursor().row, 4);
  EXPECT_EQ(t.screen.cursor().column, 1);
  EXPECT_LT(t.host.now_us(), 160'000u);  // Enter handled within one 10 ms step
}

TEST(TypedLineTest, ValueAndEchoOfEachEditingKey) {
  const struct {
    const char* keys;  // all waiting in the ring when the line begins
    std::string value;
    std::string shown;  // after the prompt
  } cases[] = {
      {"ABCDE\r", "ABCDE", "ABCDE"},
      {"A,B\r", "AB", "AB"},                   // the comma refused
      {"\"A,B\"\r", "A,B", "\"A,B\""},         // inside a quoted value it belongs to it
      {"\"AB\"C,\r", "AB", "\"AB\""},          // nothing after the closing mark
      {"A\"B,\r", "A\"B", "A\"B"},             // a mark elsewhere is ordinary
      {"ABC\b\bD\r", "AD", "AD"},
      {"\b\bA\b\r", "", ""},                   // Backspace on an empty line does nothing
      {"ab 1;\r", "ab 1;", "ab 1;"},
      {"AB\tC\r", "AB      C", "AB      C"},   // Tab to 8 characters of the line
      {"\tX\r", "        X", "        X"},
      {"ABCDEFGH\t\r", "ABCDEFGH        ", "ABCDEFGH        "},
      {"\"A\"\t\r", "A", "\"A\""},             // refused spaces end the tab too
      {"A\rB", "A", "A"},                      // an Enter in the ring ends the line early
  };
  for (const auto& c : cases) {
    TypedLine t;
    t.in_ring(c.keys);
    EXPECT_EQ(t.type(), c.value) << "keys [" << c.keys << "]";
    EXPECT_TRUE(row_shows(t.page(), 3, kPrompt + c.shown)) << "keys [" << c.keys << "]";
  }
}

TEST(TypedLineTest, KeysWaitingInTheRingAreTypedBeforeLaterOnes) {
  TypedLine t;
  t.in_ring("AB");
  t.press_from(100, 100, "C\r");
  EXPECT_EQ(t.type(), "ABC");
}

TEST(TypedLineTest, ControlCodesAreIgnoredExtendedKeysSkippedOthersTyped) {
  TypedLine t;
  platform::KeyRing& ring = t.layer.keyboard().ring();
  const KeyCode codes[] = {
      {7, 0x22},  {10, 0x24}, {11, 0x25}, {12, 0x26}, {28, 0},   {29, 0},    {30, 0},  {31, 0},
      {'A', 0x1E}, {27, 0x01}, {1, 0x1E},  {0, 0x48},  {0, 0x50}, {'B', 0x30}, {13, 0x1C},
  };
  for (const KeyCode& code : codes) ASSERT_TRUE(ring.push(code));
  const std::uint64_t clears = t.screen.clear_count();
  EXPECT_EQ(t.type(), "A\x1b\x01" "B");  // Escape and Ctrl+A typed; 12 did not clear the screen
  EXPECT_EQ(t.screen.clear_count(), clears);
  EXPECT_TRUE(cell_shows(t.page(), 3, 45, 'A'));
  EXPECT_TRUE(cell_shows(t.page(), 3, 46, 27));
  EXPECT_TRUE(cell_shows(t.page(), 3, 47, 1));
  EXPECT_TRUE(row_shows(t.page(), 4, ""));  // 10 and 31 moved nothing
  // Fifteen keys, one per 10 ms, and the 250 ms pause of code 7.
  EXPECT_GE(t.host.now_us(), 400'000u);
  EXPECT_LT(t.host.now_us(), 420'000u);
}

TEST(TypedLineTest, LineHoldsAtMost255Characters) {
  TypedLine t;
  t.press_from(20, 20, std::string(260, 'x') + "\by\r");
  const std::string value = t.type();
  EXPECT_EQ(value, std::string(254, 'x') + "y");
  // 36 characters on the prompt row, 80 on each of the next two, the last 59 below.
  EXPECT_TRUE(row_shows(t.page(), 3, kPrompt + std::string(36, 'x')));
  EXPECT_TRUE(row_shows(t.page(), 6, std::string(58, 'x') + "y"));
}

TEST(TypedLineTest, CellAtTheTypingPositionIsInvertedWhileWaiting) {
  TypedLine t;
  t.layer.locate_cursor(3, 45);
  t.screen.print_text("XY", false);  // under the typing position before the line begins
  t.layer.locate_cursor(3, 1);
  t.show_prompt();
  t.host.set_wants_frames(true);
  t.host.press_at_ms(100, HeadlessHost::char_key('A'));
  t.host.press_at_ms(300, HeadlessHost::char_key('\r'));
  EXPECT_EQ(t.type(), "A");

  // The last frame shown before Enter: 'A' typed at column 45, the marker on column 46.
  const platform::Frame* frame = t.layer.frames().take_newest();
  ASSERT_NE(frame, nullptr);
  for (int column : {45, 46, 47}) {
    const int inverted = column == 46 ? 15 : 0;
    for (int y = 2 * platform::kCellHeight; y < 3 * platform::kCellHeight; ++y) {
      for (int x = (column - 1) * 8; x < column * 8; ++x) {
        ASSERT_EQ(frame->pixels[static_cast<std::size_t>(y * platform::kPageWidth + x)], t.page().at(x, y) ^ inverted)
            << "column " << column << " pixel (" << x << ", " << y << ")";
      }
    }
  }
  // The marker is gone from the page once the key is handled.
  EXPECT_TRUE(row_shows(t.page(), 3, kPrompt + "AY"));
}

TEST(TypedLineTest, RemovalRestoresTheScreenAsTheLineBeganIt) {
  TypedLine t;
  t.layer.locate_cursor(3, 45);
  t.screen.print_text("ZZZZZZ", false);
  t.layer.locate_cursor(3, 1);
  t.show_prompt();
  t.in_ring("ABC\b,");
  t.host.press_at_ms(200, HeadlessHost::char_key('\r'));
  EXPECT_EQ(t.type(), "AB");
  EXPECT_TRUE(row_shows(t.page(), 3, kPrompt + "ABZZZZ"));  // what C and the comma covered is back
}

TEST(TypedLineTest, RemovalUndoesTheScrollOfAWrappedLine) {
  TypedLine t(24);
  for (int row = 1; row <= 23; ++row) {
    t.layer.locate_cursor(row, 1);
    t.screen.print_text("row " + std::to_string(row), false);
  }
  t.layer.locate_cursor(24, 45);
  // 37 characters: the last one wraps past column 80 and scrolls the view; Backspace
  // takes it back. Then a close request ends the line before Enter.
  std::string value;
  const int exit_code = t.host.run([&](platform::Layer& layer) {
    t.press_from(20, 20, std::string(37, 'x') + "\b");
    t.host.set_time_limit_ms(t.now_ms() + 1000);
    layer.input_line_into_variables(value);
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(value, std::string(36, 'x'));
  for (int row = 1; row <= 23; ++row) {
    ASSERT_TRUE(row_shows(t.page(), row, "row " + std::to_string(row))) << "row " << row;
  }
  EXPECT_TRUE(row_shows(t.page(), 24, kPrompt + std::string(36, 'x')));
}

TEST(TypedLineTest, RemovalReturnsToAPromptThatFilledItsRow) {
  TypedLine t;
  t.layer.locate_cursor(3, 37);
  t.show_prompt();  // ends at column 80: the line begins on the next row
  t.in_ring("AB\b\r");
  EXPECT_EQ(t.type(), "A");
  EXPECT_TRUE(row_shows(t.page(), 3, kPrompt.substr(0, 36) + kPrompt));
  EXPECT_TRUE(row_shows(t.page(), 4, "A"));
}

TEST(TypedLineTest, CloseRequestEndsTheLineAtOnce) {
  TypedLine t;
  std::string value;
  bool returned = false;
  std::uint64_t start_us = 0;
  const int exit_code = t.host.run([&](platform::Layer& layer) {
    start_us = t.host.now_us();
    t.press_from(50, 450, "A\r");
    t.host.set_time_limit_ms(t.now_ms() + 200);  // the close request, as the window's close button makes it
    layer.input_line_into_variables(value);
    returned = true;
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(returned);
  EXPECT_EQ(value, "A");  // the value of the line as far as it was typed
  EXPECT_LT(t.host.now_us() - start_us, 230'000u);
}

}  // namespace
