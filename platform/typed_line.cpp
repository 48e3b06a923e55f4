// The typed line into one text variable: keys from the type-ahead ring with a steady
// inverted cell at the typing position, echo, Backspace, Tab, the 255-character limit,
// and the value refused or accepted after every change.
//
// A removed character is taken off the screen by restoring the whole page as it was when
// the line began and printing the rest of the line again, so a line that wrapped or
// scrolled the view is undone exactly.
#include "platform/typed_line.h"

#include <cstdint>
#include <vector>

#include "platform/layer.h"

namespace platform {
namespace {

constexpr std::size_t kMaxLineLength = 255;
constexpr std::size_t kTabWidth = 8;

enum : std::uint8_t { kBell = 7, kBackspace = 8, kTab = 9, kEnter = 13 };

// Codes that neither end, change nor reach the line.
constexpr bool ignored(std::uint8_t code) {
  return code == 10 || code == 11 || code == 12 || (code >= 28 && code <= 31);
}

// The screen as it was when the line began: every page word and the text cursor.
class ScreenCopy {
 public:
  explicit ScreenCopy(const Screen& screen) : cursor_(screen.cursor()), words_(kPageWords) {
    for (int y = 0; y < kPageHeight; ++y) {
      for (int w = 0; w < kWordsPerRow; ++w) words_[index(w, y)] = screen.page().word(w, y);
    }
  }
  void restore(Screen& screen) const {
    for (int y = 0; y < kPageHeight; ++y) {
      for (int w = 0; w < kWordsPerRow; ++w) screen.page().set_word(w, y, words_[index(w, y)]);
    }
    screen.mark_changed();
    screen.restore_cursor(cursor_);
  }

 private:
  static std::size_t index(int w, int y) { return static_cast<std::size_t>(y * kWordsPerRow + w); }
  TextCursor cursor_;
  std::vector<std::uint64_t> words_;
};

// The inverted cell at the typing position for as long as it lives; inverting twice
// restores the cell exactly, also when a stop ends the wait.
class TypingMarker {
 public:
  explicit TypingMarker(Screen& screen) : screen_(screen), row_(screen.cursor().row), column_(screen.cursor().column) {
    screen_.invert_cell(row_, column_);
  }
  ~TypingMarker() { screen_.invert_cell(row_, column_); }
  TypingMarker(const TypingMarker&) = delete;
  TypingMarker& operator=(const TypingMarker&) = delete;

 private:
  Screen& screen_;
  int row_;
  int column_;
};

}  // namespace

std::optional<std::string> typed_line_value(std::string_view line) {
  if (!line.empty() && line.front() == '"') {
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos) return std::string(line.substr(1));
    if (close + 1 != line.size()) return std::nullopt;
    return std::string(line.substr(1, close - 1));
  }
  if (line.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(line);
}

void Layer::input_line_into_variables(std::string& variable) {
  const ScreenCopy start(screen_);
  std::string line;

  // Every 10 ms one key code; extended keys and empty polls are passed over. A stop
  // throws out of the check, ending the line at once.
  const auto next_code = [this]() -> std::uint8_t {
    const TypingMarker marker(screen_);
    for (;;) {
      handover_.at_rest();  // the marker is on the page while the line waits
      host_.sleep_ms(10);
      runtime_.check_in_wait();
      const std::optional<KeyCode> code = keyboard_.take_key();
      if (code && (code->character != 0 || code->scan == 0)) return code->character;
    }
  };
  const auto remove_last = [&] {
    line.pop_back();
    start.restore(screen_);
    screen_.print_text(line, false);
  };
  const auto append = [&](char c) {
    if (line.size() >= kMaxLineLength) return;
    line.push_back(c);
    screen_.print_text(std::string_view(&c, 1), false);
    if (std::optional<std::string> value = typed_line_value(line)) {
      variable = std::move(*value);
    } else {
      remove_last();  // refused: the line is back to the value it held
    }
  };

  for (;;) {
    const std::uint8_t code = next_code();
    if (code == kEnter) break;
    if (ignored(code)) continue;
    switch (code) {
      case kBackspace:
        if (!line.empty()) {
          remove_last();
          variable = typed_line_value(line).value_or(std::string{});
        }
        break;
      case kTab:
        // Counted before the first space: a refused space must not make the tab endless.
        for (std::size_t n = kTabWidth - line.size() % kTabWidth; n > 0; --n) append(' ');
        break;
      case kBell:
        screen_.print_text("\a", false);
        break;
      default:
        append(static_cast<char>(code));
        break;
    }
  }
  variable = typed_line_value(line).value_or(std::string{});
  screen_.print_text("", true);
}

}  // namespace platform
