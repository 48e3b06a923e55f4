/*
 * Pixel-level assertions on the page. A cell is checked against its font glyph or against one flat
 * colour, and a text row is checked cell by cell through those two. Each failure message names the
 * first wrong pixel with its value, and row_shows adds the text it was checking. count_pixels
 * gives a page-wide tally of one colour.
 */
#include "tests/support/page_check.h"

#include "platform/font.h"
#include "platform/screen.h"

namespace testing_support {

using platform::kCellHeight;
using platform::kCellWidth;

::testing::AssertionResult cell_shows(const platform::Page& page, int row, int column, std::uint8_t code) {
  // Rows and columns count from 1: cell (2, 3) starts at pixel (2 * kCellWidth, kCellHeight).
  const int x0 = (column - 1) * kCellWidth;
  const int y0 = (row - 1) * kCellHeight;
  for (int r = 0; r < kCellHeight; ++r) {
    for (int i = 0; i < kCellWidth; ++i) {
      // Each glyph row is one byte whose top bit is the leftmost pixel, so i = 0 tests 0x80 and i
      // = 7 tests 0x01.
      const bool lit = (platform::kGlyphRows[code][r] & (0x80 >> i)) != 0;
      // Lit pixels must be colour 15 and unlit ones 0; a glyph drawn in any other colour pair
      // fails.
      const int want = lit ? 15 : 0;
      const int got = page.at(x0 + i, y0 + r);
      if (got != want) {
        return ::testing::AssertionFailure() << "cell row " << row << " column " << column << " (code " << int{code}
                                             << "): pixel (" << x0 + i << ", " << y0 + r << ") is " << got
                                             << ", expected " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult cell_filled(const platform::Page& page, int row, int column, std::uint8_t colour) {
  const int x0 = (column - 1) * kCellWidth;
  const int y0 = (row - 1) * kCellHeight;
  for (int y = y0; y < y0 + kCellHeight; ++y) {
    for (int x = x0; x < x0 + kCellWidth; ++x) {
      if (page.at(x, y) != colour) {
        return ::testing::AssertionFailure() << "cell row " << row << " column " << column << ": pixel (" << x << ", "
                                             << y << ") is " << int{page.at(x, y)} << ", expected " << int{colour};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult row_shows(const platform::Page& page, int row, const std::string& text, bool rest_blank) {
  // Text longer than kTextColumns is checked only up to the last column. Cells past the text are
  // checked, as colour 0, only when rest_blank is set.
  for (int column = 1; column <= platform::kTextColumns; ++column) {
    const std::size_t i = static_cast<std::size_t>(column - 1);
    if (i < text.size()) {
      auto result = cell_shows(page, row, column, static_cast<std::uint8_t>(text[i]));
      if (!result) return result << " in \"" << text << "\"";
    } else if (rest_blank) {
      auto result = cell_filled(page, row, column, 0);
      if (!result) return result << " after \"" << text << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

// Scans every pixel of the page; each comparison adds 1 when it holds.
int count_pixels(const platform::Page& page, std::uint8_t colour) {
  int n = 0;
  for (int y = 0; y < platform::kPageHeight; ++y)
    for (int x = 0; x < platform::kPageWidth; ++x) n += page.at(x, y) == colour;
  return n;
}

}  // namespace testing_support
