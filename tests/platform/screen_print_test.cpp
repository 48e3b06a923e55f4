// Printing: cells, wrapping and the pending-wrap flag, the fit rule, control codes,
// scrolling, the cursor, and the effect of a pending runtime error.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless_host.h"
#include "platform/layer.h"
#include "tests/support/case_name.h"
#include "tests/support/page_check.h"

namespace {

using platform::HeadlessHost;
using testing_support::cell_filled;
using testing_support::cell_shows;
using testing_support::row_shows;

// Each test gets a fresh host with its screen in mode 9. host is declared before screen so the
// reference's initialiser finds it constructed.
class PrintTest : public ::testing::Test {
 protected:
  PrintTest() : screen(host.layer().screen()) { screen.set_screen_mode(9); }
  const platform::Page& page() const { return screen.page(); }
  int row() const { return screen.cursor().row; }
  int column() const { return screen.cursor().column; }

  HeadlessHost host;
  platform::Screen& screen;
};

// The page is 640 by 350 pixels and starts with every pixel 0. Text positions count from 1, and
// the graphics cursor starts at the page centre.
TEST_F(PrintTest, ModeNineStartsBlankWithCursorsHome) {
  EXPECT_EQ(testing_support::count_pixels(page(), 0), 640 * 350);
  EXPECT_EQ(row(), 1);
  EXPECT_EQ(column(), 1);
  EXPECT_FALSE(screen.cursor().pending_wrap);
  EXPECT_EQ(screen.graphics_cursor().x, 320);
  EXPECT_EQ(screen.graphics_cursor().y, 175);
}

// The coordinates imply cells 8 pixels wide: x 3 lies in column 1 and x 12 in column 2. cell_shows
// checks the whole box, so the pre-painted pixels must be overwritten. Print without false ends
// with a line break, leaving row 2, column 1.
TEST_F(PrintTest, PrintedCellPaintsItsWholeBox) {
  screen.draw_point(3, 3, 4);  // under the first cell
  screen.draw_point(12, 5, 9);  // under the second
  screen.print({"AB"});
  EXPECT_TRUE(cell_shows(page(), 1, 1, 'A'));
  EXPECT_TRUE(cell_shows(page(), 1, 2, 'B'));
  EXPECT_EQ(row(), 2);
  EXPECT_EQ(column(), 1);
}

// The 80th character leaves the cursor on column 80 with the wrap owed rather than done. The next
// output pays it first, so "next" starts at row 2, column 1.
TEST_F(PrintTest, EightyCharactersWithSemicolonSetPendingWrap) {
  const std::string line(80, 'x');
  screen.print({line}, false);
  EXPECT_EQ(row(), 1);
  EXPECT_EQ(column(), 80);
  EXPECT_TRUE(screen.cursor().pending_wrap);
  EXPECT_TRUE(cell_shows(page(), 1, 80, 'x'));

  screen.print({"next"}, false);  // starts on the next row
  EXPECT_TRUE(row_shows(page(), 2, "next"));
  EXPECT_EQ(row(), 2);
  EXPECT_EQ(column(), 5);
}

// The line break pays the owed wrap instead of adding to it, so the cursor moves one row, not two.
TEST_F(PrintTest, EmptyLineBreakAfterPendingWrapMovesOneRow) {
  screen.print({std::string(80, 'x')}, false);
  screen.print({});  // an empty PRINT
  EXPECT_EQ(row(), 2);
  EXPECT_EQ(column(), 1);
  EXPECT_FALSE(screen.cursor().pending_wrap);
  screen.print({"y"});
  EXPECT_TRUE(row_shows(page(), 2, "y"));
}

TEST_F(PrintTest, FullLineWithLineBreakBreaksOnce) {
  screen.print({std::string(80, 'x')});
  EXPECT_EQ(row(), 2);
  EXPECT_EQ(column(), 1);
}

// Column 71 plus 10 characters ends in column 80, which still fits. Column 71 plus 11 would need
// column 81, so the whole item starts the next row instead of splitting.
TEST_F(PrintTest, FitRuleMovesAnItemWholeButKeepsOneEndingInColumnEighty) {
  screen.print({std::string(70, 'a'), "0123456789"});  // ends exactly in column 80
  EXPECT_TRUE(cell_shows(page(), 1, 80, '9'));
  EXPECT_EQ(row(), 2);

  screen.print({std::string(70, 'b'), "0123456789X"});  // one too long: moves whole
  EXPECT_TRUE(row_shows(page(), 2, std::string(70, 'b')));
  EXPECT_TRUE(row_shows(page(), 3, "0123456789X"));
}

// An item starting in column 1 gains nothing by moving, so it is split: 80 characters, then 5 on
// row 2.
TEST_F(PrintTest, LongItemInColumnOneWrapsInsteadOfMoving) {
  screen.print({std::string(85, 'z')});
  EXPECT_TRUE(row_shows(page(), 1, std::string(80, 'z')));
  EXPECT_TRUE(row_shows(page(), 2, "zzzzz"));
  EXPECT_EQ(row(), 3);
}

// Row 25 stays out of the scroll. A line break from it scrolls rows 1 to 24 up by one, blanks row
// 24, and puts the cursor at row 24, column 1.
TEST_F(PrintTest, LineBreakFromRowTwentyFiveScrollsTheViewOnly) {
  screen.locate_cursor(1, 1);
  screen.print({"top"});
  screen.locate_cursor(24, 1);
  screen.print({"bottom of view"}, false);
  screen.locate_cursor(25, 1);
  screen.print({"status"}, false);
  screen.print({});  // line break from row 25
  EXPECT_EQ(row(), 24);
  EXPECT_EQ(column(), 1);
  EXPECT_TRUE(row_shows(page(), 1, std::string()));  // "top" scrolled away
  EXPECT_TRUE(row_shows(page(), 23, "bottom of view"));
  EXPECT_TRUE(row_shows(page(), 24, std::string()));
  EXPECT_TRUE(row_shows(page(), 25, "status"));
}

// A text row is 14 pixels, as 350 / 25 gives, so the scroll moves y 20 to y 6. y 340 is in row 25
// and stays put.
TEST_F(PrintTest, ScrollMovesDrawingsWithTheText) {
  screen.draw_point(100, 20, 4);  // text row 2
  screen.draw_point(100, 340, 6);  // text row 25: never moves
  screen.locate_cursor(24, 1);
  screen.print({});
  EXPECT_EQ(page().at(100, 6), 4);
  EXPECT_EQ(page().at(100, 20), 0);
  EXPECT_EQ(page().at(100, 340), 6);
}

// The "abc" before the form feed is wiped with the rest of the page, and "de" lands at row 1.
TEST_F(PrintTest, FormFeedClearsTheScreenMidPrint) {
  screen.draw_point(600, 300, 2);
  const auto clears = screen.clear_count();
  screen.print({"abc\x0c" "de"});
  EXPECT_EQ(screen.clear_count(), clears + 1);
  EXPECT_EQ(page().at(600, 300), 0);
  EXPECT_TRUE(row_shows(page(), 1, "de"));
}

// The pause is in the host's virtual time; 250 ms plus up to 10 ms is accepted. The bell takes no
// cell, so "a" and "b" stay adjacent.
TEST_F(PrintTest, BellPausesForAQuarterSecondAndDrawsNothing) {
  const auto before = host.now_us();
  screen.print({"a\x07" "b"});
  EXPECT_GE(host.now_us() - before, 250'000u);
  EXPECT_LT(host.now_us() - before, 260'000u);
  EXPECT_TRUE(row_shows(page(), 1, "ab"));
}

struct ControlCase {
  const char* name;
  int row, column;   // cursor before
  char code;
  int want_row, want_column;
};

class ControlCodeTest : public PrintTest, public ::testing::WithParamInterface<ControlCase> {};

// The cell the cursor started on must stay blank, so the code moved the cursor without drawing.
TEST_P(ControlCodeTest, MovesTheCursorAndDrawsNothing) {
  const ControlCase& c = GetParam();
  screen.locate_cursor(c.row, c.column);
  screen.print_text(std::string(1, c.code), false);
  EXPECT_EQ(row(), c.want_row);
  EXPECT_EQ(column(), c.want_column);
  EXPECT_TRUE(cell_filled(page(), c.row, c.column, 0));
}

// Codes as the cases show them. 9 tabs to the next stop: 1 and 8 go to 9, and 9 goes to 17. 10 and
// 13 both go to the next row, column 1, and 11 goes home. 28 to 31 move right, left, up and down.
// Right and down never leave row 24 for row 25, and row 25 moves neither up nor down. Left wraps
// back to column 80 of the row above, except at row 1.
INSTANTIATE_TEST_SUITE_P(
    Codes, ControlCodeTest,
    ::testing::Values(ControlCase{"tab_from_1", 5, 1, 9, 5, 9}, ControlCase{"tab_from_8", 5, 8, 9, 5, 9},
                      ControlCase{"tab_from_9", 5, 9, 9, 5, 17}, ControlCase{"lf", 5, 10, 10, 6, 1},
                      ControlCase{"cr", 5, 10, 13, 6, 1}, ControlCase{"home", 5, 10, 11, 1, 1},
                      ControlCase{"right", 5, 10, 28, 5, 11}, ControlCase{"right_wraps", 5, 80, 28, 6, 1},
                      ControlCase{"right_stuck_24", 24, 80, 28, 24, 80},
                      ControlCase{"right_stuck_25", 25, 80, 28, 25, 80}, ControlCase{"left", 5, 10, 29, 5, 9},
                      ControlCase{"left_wraps", 5, 1, 29, 4, 80}, ControlCase{"left_stuck_1", 1, 1, 29, 1, 1},
                      ControlCase{"left_stuck_25", 25, 1, 29, 25, 1}, ControlCase{"up", 5, 3, 30, 4, 3},
                      ControlCase{"up_stuck_1", 1, 3, 30, 1, 3}, ControlCase{"up_stuck_25", 25, 3, 30, 25, 3},
                      ControlCase{"down", 5, 3, 31, 6, 3}, ControlCase{"down_stuck_24", 24, 3, 31, 24, 3},
                      ControlCase{"down_stuck_25", 25, 3, 31, 25, 3}),
    testing_support::ByCaseName());

// From column 79 the next tab stop would be column 81, so the tab fills columns 79 and 80 and
// stops there.
TEST_F(PrintTest, TabEndingInColumnEightyWrapsLikeAPrintedCharacter) {
  screen.locate_cursor(5, 79);
  screen.print_text("\t", false);  // spaces in 79 and 80, then the wrap waits
  EXPECT_EQ(row(), 5);
  EXPECT_EQ(column(), 80);
  EXPECT_TRUE(screen.cursor().pending_wrap);

  screen.locate_cursor(5, 79);
  screen.print_text("\t", true);  // the full line owes exactly one line break
  EXPECT_EQ(row(), 6);
  EXPECT_EQ(column(), 1);

  screen.locate_cursor(5, 79);
  screen.print_text("\tA", false);  // not the last byte: the line breaks at once
  EXPECT_TRUE(cell_shows(page(), 6, 1, 'A'));
}

// The tab writes real space glyphs over the pixel at x 20 (column 3), not just a cursor jump.
TEST_F(PrintTest, TabPaintsSpacesOverWhatWasThere) {
  screen.draw_point(20, 2, 4);  // column 3 of row 1
  screen.print_text("\t", false);
  EXPECT_TRUE(cell_shows(page(), 1, 3, ' '));
}

// Bytes 8, 1, 255 and 0 each draw a glyph and take one column, so the cursor ends at column 5.
TEST_F(PrintTest, ByteEightAndOtherCodesDrawTheirGlyphs) {
  screen.print_text(std::string("\x08\x01\xff\x00", 4), false);
  EXPECT_TRUE(cell_shows(page(), 1, 1, 8));
  EXPECT_TRUE(cell_shows(page(), 1, 2, 1));
  EXPECT_TRUE(cell_shows(page(), 1, 3, 255));
  EXPECT_TRUE(cell_shows(page(), 1, 4, 0));
  EXPECT_EQ(column(), 5);
}

// A fresh host per place keeps one case's pending error from carrying into the next. Row 25,
// column 80 is the largest accepted position.
TEST_F(PrintTest, LocateOutsideTheGridRaisesErrorFiveAndKeepsTheCursor) {
  struct Place { int row, column; };
  for (Place p : {Place{0, 1}, Place{26, 1}, Place{1, 0}, Place{1, 81}}) {
    platform::HeadlessHost fresh;
    auto& s = fresh.layer().screen();
    s.set_screen_mode(9);
    s.locate_cursor(3, 7);
    s.locate_cursor(p.row, p.column);
    EXPECT_EQ(fresh.layer().runtime().pending_error(), 5) << p.row << "," << p.column;
    EXPECT_EQ(s.cursor().row, 3);
    EXPECT_EQ(s.cursor().column, 7);
  }
  screen.locate_cursor(25, 80);
  EXPECT_FALSE(host.layer().runtime().error_pending());
  EXPECT_EQ(row(), 25);
}

// With the error pending, print, point, clear and locate leave the page and cursor as they were:
// row 1 still shows "one" and the column stays 4. character_code_of still gives its result.
TEST_F(PrintTest, PendingErrorStopsPrintAndDrawingButNotTextOperations) {
  screen.print({"one"}, false);
  host.layer().runtime().raise_error(5);
  screen.print({"two", "three"});
  screen.draw_point(10, 100, 4);
  screen.clear_screen();
  screen.locate_cursor(10, 10);
  EXPECT_TRUE(row_shows(page(), 1, "one"));
  EXPECT_EQ(page().at(10, 100), 0);
  EXPECT_EQ(column(), 4);
  EXPECT_EQ(platform::character_code_of(host.layer().runtime(), "A"), 65);
}

// Clearing the screen keeps the owed wrap; only locate_cursor drops it.
TEST_F(PrintTest, PendingWrapSurvivesClearScreen) {
  screen.print({std::string(80, 'x')}, false);
  screen.clear_screen();
  EXPECT_TRUE(screen.cursor().pending_wrap);
  EXPECT_EQ(row(), 1);
  screen.locate_cursor(4, 1);
  EXPECT_FALSE(screen.cursor().pending_wrap);
}

}  // namespace
