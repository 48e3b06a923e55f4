// Reads text back from the page: each 8x14 cell is matched against the glyphs printed
// in colour 15 on 0. Used by the headless host's "when the screen shows" scripts and by
// tests that check what the player would read.
#pragma once

#include <string>

#include "platform/page.h"

namespace platform {

// The character code whose glyph the cell at (row, column), 1-based, shows; -1 when the
// cell holds anything else. Where glyphs look alike the lowest code wins, so a blank cell
// reads as code 0 and a space as code 0 too: compare with `page_row_text`.
int page_cell_code(const Page& page, int row, int column);

// The 80 cells of a text row: blank cells (codes 0, 32, 255) as spaces, cells that show no
// glyph as '?'.
std::string page_row_text(const Page& page, int row);

// Whether any row of the page shows `text`.
bool page_shows(const Page& page, const std::string& text);

}  // namespace platform
