// Checks on the screen page that say where a mismatch is.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/page.h"

namespace testing_support {

// Whether the cell at (row, column) shows the glyph of `code` in 15 on 0, pixel for pixel;
// on a mismatch the message names the first differing pixel.
::testing::AssertionResult cell_shows(const platform::Page& page, int row, int column, std::uint8_t code);

// Whether every pixel of the cell is `colour`.
::testing::AssertionResult cell_filled(const platform::Page& page, int row, int column, std::uint8_t colour);

// Whether the text row starts with `text`, cell by cell (pixels checked), and nothing but
// blank cells follows when `rest_blank`.
::testing::AssertionResult row_shows(const platform::Page& page, int row, const std::string& text,
                                     bool rest_blank = true);

// Count of pixels of `colour` in the page.
int count_pixels(const platform::Page& page, std::uint8_t colour);

}  // namespace testing_support
