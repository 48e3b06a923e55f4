/*
 * Turns page cells back into character codes. cell_bits reduces a cell's 8x14 pixels to 14 row
 * bytes and fails on any colour other than 0 or 15. The glyph index maps each glyph's 14 row bytes
 * to its code, and page_cell_code looks a cell up there. page_row_text builds an 80-character row
 * from those codes, and page_shows searches rows 1 to 25 for a text.
 */
#include "platform/page_text.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/font.h"

namespace platform {
namespace {

// A cell's picture as 14 row bytes (bit 7 leftmost), when every pixel is 0 or 15.
bool cell_bits(const Page& page, int row, int column, std::array<std::uint8_t, kGlyphHeight>& bits) {
  // Column 1 starts at x 0 and column 80 at x 632. Each cell is exactly one word, word column - 1.
  const int x0 = (column - 1) * 8;
  const int y0 = (row - 1) * kGlyphHeight;
  for (int r = 0; r < kGlyphHeight; ++r) {
    const std::uint64_t word = page.word(x0 / kPixelsPerWord, y0 + r);
    std::uint8_t b = 0;
    for (int i = 0; i < 8; ++i) {
      const auto c = static_cast<std::uint8_t>(word >> (i * 8));
      // Pixel i sits in byte i from the lowest, so the leftmost pixel maps to bit 7: only pixel 0
      // lit gives 0x80.
      if (c == 15) b = static_cast<std::uint8_t>(b | (0x80 >> i));
      else if (c != 0) return false;
    }
    bits[r] = b;
  }
  return true;
}

struct GlyphIndex {
  std::unordered_map<std::string, int> codes;
  GlyphIndex() {
    // Codes are counted downward, so when two glyphs share the same rows, the lower code
    // overwrites the higher one.
    for (int code = 255; code >= 0; --code) {
      codes[std::string(reinterpret_cast<const char*>(kGlyphRows[code]), kGlyphHeight)] = code;
    }
  }
};

const GlyphIndex& glyph_index() {
  // A function-local static is built once, on first use.
  static const GlyphIndex index;
  return index;
}

}  // namespace

int page_cell_code(const Page& page, int row, int column) {
  std::array<std::uint8_t, kGlyphHeight> bits{};
  if (!cell_bits(page, row, column, bits)) return -1;
  const auto& codes = glyph_index().codes;
  // The key is all 14 bytes, zeros included; the length-taking string constructor keeps embedded
  // NULs.
  const auto it = codes.find(std::string(reinterpret_cast<const char*>(bits.data()), bits.size()));
  return it == codes.end() ? -1 : it->second;
}

std::string page_row_text(const Page& page, int row) {
  std::string text(80, ' ');
  for (int column = 1; column <= 80; ++column) {
    const int code = page_cell_code(page, row, column);
    if (code < 0) text[column - 1] = '?';
    else if (code == 0 || code == 32 || code == 255) text[column - 1] = ' ';
    else text[column - 1] = static_cast<char>(code);
  }
  return text;
}

bool page_shows(const Page& page, const std::string& text) {
  // 25 text rows of 14 pixel rows each cover the page's 350 rows.
  for (int row = 1; row <= 25; ++row) {
    if (page_row_text(page, row).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform
