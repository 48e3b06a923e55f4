// The screen of display mode 9: the page, the text cursor with its pending-wrap flag, the
// graphics cursor and the current colours, with the printing and drawing operations.
//
// Printing lives in screen_text.cpp, drawing in screen_drawing.cpp. Every operation runs
// on the game thread; while a runtime error is pending each returns at once without effect.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/page.h"

namespace platform {

class Host;
class Runtime;

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;
inline constexpr int kViewBottomRow = 24;  // printing scrolls rows 1-24; row 25 stays

struct TextCursor {
  int row = 1;
  int column = 1;
  bool pending_wrap = false;
};

struct GraphicsCursor {
  float x = 320;
  float y = 175;
};

class Screen {
 public:
  Screen(Runtime& runtime, Host& host) : runtime_(runtime), host_(host) {}

  Page& page() { return page_; }
  const Page& page() const { return page_; }
  const TextCursor& cursor() const { return cursor_; }
  const GraphicsCursor& graphics_cursor() const { return graphics_; }
  std::uint8_t foreground() const { return foreground_; }
  std::uint8_t background() const { return background_; }
  // How many times the page has been cleared (by clear_screen or a printed byte 12).
  std::uint64_t clear_count() const { return clears_; }

  // Whether an operation has written the page since the last `take_change` (any thread).
  // Each operation marks the page after its writes, with release order, so a thread that
  // takes the mark with acquire order and then copies the page sees those writes.
  bool changed() const { return changed_.load(std::memory_order_relaxed); }
  void take_change() { changed_.exchange(false, std::memory_order_acq_rel); }
  // For the game thread's own direct writes to the page (the typed line's restore).
  void mark_changed() { changed_.store(true, std::memory_order_release); }

  // --- Mode, clearing, cursor ---
  void set_screen_mode(int mode);
  void clear_screen();
  void locate_cursor(int row, int column);

  // --- Printing ---
  void fit_text_on_line(std::string_view text);
  void print_text(std::string_view text, bool line_break);
  // A PRINT statement: each item fitted then printed; a final line break unless the
  // statement ends with ";" (`end_line` false). A pending error stops it between items.
  void print(std::initializer_list<std::string_view> items, bool end_line = true);

  // The text view: rows `top` to `bottom` (1-based). The game's view is 1 to 24; the end
  // of the program narrows it to row 25 alone.
  void set_text_view(int top, int bottom);

  // --- Drawing ---
  void draw_point(float x, float y, float colour);
  void draw_line(float x1, float y1, float x2, float y2, float colour);
  void draw_circle(float x, float y, float radius, float colour);

  // Inverts one text cell (every pixel XOR the foreground colour): the typed line's marker.
  void invert_cell(int row, int column);
  // Puts the text cursor back exactly as it was, pending-wrap flag included: the typed line
  // returns to the place after its prompt when it prints the line again.
  void restore_cursor(const TextCursor& cursor) { cursor_ = cursor; }

 private:
  void put_glyph(std::uint8_t code);
  void line_break();
  void scroll_view();
  bool blocked() const;

  Runtime& runtime_;
  Host& host_;
  Page page_;
  TextCursor cursor_;
  GraphicsCursor graphics_;
  std::uint8_t foreground_ = 15;
  std::uint8_t background_ = 0;
  int view_top_ = 1;
  int view_bottom_ = kViewBottomRow;
  std::uint64_t clears_ = 0;
  std::atomic<bool> changed_{false};
};

}  // namespace platform
