// Printing: glyph cells at the text cursor, wrapping with the pending-wrap flag, the
// control codes, and scrolling of the text view.
#include <bit>

#include "platform/font.h"
#include "platform/host.h"
#include "platform/runtime.h"
#include "platform/screen.h"

namespace platform {
namespace {

static_assert(std::endian::native == std::endian::little, "pixel words hold pixel 0 in their lowest byte");

// One glyph row as eight pixels: bit 7 (leftmost) into the lowest byte.
constexpr std::uint64_t row_pixels(std::uint8_t bits, std::uint64_t fore, std::uint64_t back) {
  std::uint64_t mask = 0;
  for (int i = 0; i < 8; ++i) {
    if (bits & (0x80 >> i)) mask |= std::uint64_t{0xFF} << (i * 8);
  }
  return (fore & mask) | (back & ~mask);
}

// The eight-pixel masks of all 256 row patterns, made once.
struct RowMasks {
  std::uint64_t mask[256];
  constexpr RowMasks() : mask{} {
    for (int b = 0; b < 256; ++b) mask[b] = row_pixels(static_cast<std::uint8_t>(b), ~0ULL, 0);
  }
};
constexpr RowMasks kRowMasks;

enum : std::uint8_t {
  kBell = 7, kTab = 9, kLineFeed = 10, kHome = 11, kFormFeed = 12, kReturn = 13,
  kRight = 28, kLeft = 29, kUp = 30, kDown = 31,
};

constexpr bool is_control(std::uint8_t c) {
  return c == kBell || c == kTab || c == kLineFeed || c == kHome || c == kFormFeed || c == kReturn ||
         (c >= kRight && c <= kDown);
}

}  // namespace

void Screen::put_glyph(std::uint8_t code) {
  const std::uint64_t fore = Page::spread(foreground_);
  const std::uint64_t back = Page::spread(background_);
  const int w = cursor_.column - 1;
  const int y0 = (cursor_.row - 1) * kCellHeight;
  for (int r = 0; r < kCellHeight; ++r) {
    const std::uint64_t mask = kRowMasks.mask[kGlyphRows[code][r]];
    page_.set_word(w, y0 + r, (fore & mask) | (back & ~mask));
  }
  mark_changed();
}

void Screen::scroll_view() {
  const int top_y = (view_top_ - 1) * kCellHeight;
  const int rows = view_bottom_ - view_top_;  // text rows that move up
  if (rows > 0) page_.move_rows(top_y + kCellHeight, top_y, rows * kCellHeight);
  page_.fill_rows((view_bottom_ - 1) * kCellHeight, kCellHeight, background_);
  mark_changed();
}

void Screen::line_break() {
  cursor_.column = 1;
  ++cursor_.row;
  if (cursor_.row > view_bottom_) {
    scroll_view();
    cursor_.row = view_bottom_;
  }
}

void Screen::fit_text_on_line(std::string_view text) {
  if (blocked() || cursor_.pending_wrap || cursor_.column == 1) return;
  if (cursor_.column - 1 + static_cast<long>(text.size()) > kTextColumns) line_break();
}

void Screen::print_text(std::string_view text, bool line_break_after) {
  if (blocked()) return;
  if (cursor_.pending_wrap) {
    if (!text.empty()) {
      cursor_.pending_wrap = false;
      line_break();
    } else if (line_break_after) {
      cursor_.pending_wrap = false;  // the line break below is the one the full line owes
    }
  }
  // A printed cell (a character, or a space of a tab): its glyph, then the cursor's step.
  // Past column 80 the line wraps, except after the item's last character with no line
  // break to follow: then the wrap waits (pending). True when the line wrapped.
  const auto put_and_step = [&](std::uint8_t code, bool last_of_item) {
    put_glyph(code);
    if (++cursor_.column <= kTextColumns) return false;
    if (last_of_item && !line_break_after) {
      cursor_.column = kTextColumns;
      cursor_.pending_wrap = true;
      return false;
    }
    line_break();
    return true;
  };
  bool just_wrapped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    const bool last_of_item = i + 1 == text.size();
    just_wrapped = false;
    if (!is_control(c)) {
      just_wrapped = put_and_step(c, last_of_item);
      continue;
    }
    switch (c) {
      case kBell:
        host_.sleep_ms(250);
        break;
      case kTab:
        // Spaces until one lands in a column that is a multiple of 8.
        // Column 80 is a multiple of 8, so a space there ends the tab and wraps as a
        // printed character would.
        for (;;) {
          const int column = cursor_.column;
          if (put_and_step(' ', last_of_item)) just_wrapped = true;
          if (column % 8 == 0) break;
        }
        break;
      case kLineFeed:
      case kReturn:
        line_break();
        break;
      case kHome:
        cursor_.row = view_top_;
        cursor_.column = 1;
        break;
      case kFormFeed:
        clear_screen();
        break;
      case kRight:
        if (cursor_.column < kTextColumns) ++cursor_.column;
        else if (cursor_.row < kViewBottomRow) { cursor_.column = 1; ++cursor_.row; }
        break;
      case kLeft:
        if (cursor_.column > 1) --cursor_.column;
        else if (cursor_.row > 1 && cursor_.row < kTextRows) { cursor_.column = kTextColumns; --cursor_.row; }
        break;
      case kUp:
        if (cursor_.row > 1 && cursor_.row < kTextRows) --cursor_.row;
        break;
      case kDown:
        if (cursor_.row < kViewBottomRow) ++cursor_.row;
        break;
      default:
        break;
    }
  }
  if (line_break_after && !just_wrapped) line_break();
}

void Screen::print(std::initializer_list<std::string_view> items, bool end_line) {
  for (std::string_view item : items) {
    if (blocked()) return;
    fit_text_on_line(item);
    print_text(item, false);
  }
  if (end_line && !blocked()) print_text("", true);
}

}  // namespace platform
