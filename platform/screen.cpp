/*
 * Mode, clear, cursor and cell-inversion operations of the screen. Each of the first three returns
 * at once while the runtime has an error pending, and raises Illegal function call on a bad
 * argument. Operations that write the page end with mark_changed.
 */
#include "platform/screen.h"

#include "platform/runtime.h"

namespace platform {

bool Screen::blocked() const { return runtime_.error_pending(); }

void Screen::set_screen_mode(int mode) {
  if (blocked()) return;
  if (mode != 9) {  // the only mode of this screen
    runtime_.raise_error(kIllegalFunctionCall);
    return;
  }
  page_.fill(0);
  cursor_ = TextCursor{};
  graphics_ = GraphicsCursor{};
  foreground_ = 15;
  background_ = 0;
  view_top_ = 1;
  view_bottom_ = kViewBottomRow;
  mark_changed();
}

void Screen::clear_screen() {
  if (blocked()) return;
  // The fill uses the current background, where set_screen_mode fills with 0; the cursor goes to
  // the view's top row.
  page_.fill(background_);
  cursor_.row = view_top_;
  cursor_.column = 1;
  graphics_ = GraphicsCursor{};
  ++clears_;
  mark_changed();
}

void Screen::locate_cursor(int row, int column) {
  if (blocked()) return;
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) {
    runtime_.raise_error(kIllegalFunctionCall);
    return;
  }
  cursor_.row = row;
  cursor_.column = column;
  // A located cursor no longer waits to wrap.
  cursor_.pending_wrap = false;
}

void Screen::set_text_view(int top, int bottom) {
  view_top_ = top;
  view_bottom_ = bottom;
}

void Screen::invert_cell(int row, int column) {
  const int w = column - 1;
  const std::uint64_t mask = Page::spread(foreground_);
  // Each of the cell's 14 pixel rows is XORed with the same mask, so inverting a cell twice
  // restores it.
  for (int y = (row - 1) * kCellHeight; y < row * kCellHeight; ++y) page_.set_word(w, y, page_.word(w, y) ^ mask);
  mark_changed();
}

}  // namespace platform
