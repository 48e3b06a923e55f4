// The screen page of display mode 9: 640x350 pixels, one colour number 0-15 per pixel.
//
// The game thread is the only writer, and it copies the page into frames itself at its
// rest points. Only when it reaches none for a while does the main-loop thread copy the
// page while the game draws, with no lock: every pixel word is a relaxed atomic, so that
// copy may catch a half-drawn picture but never tears a C++ object. Eight pixels (one byte each)
// share a 64-bit word, which is exactly one row of one text cell, so printing and clearing
// store whole words.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace platform {

inline constexpr int kPageWidth = 640;
inline constexpr int kPageHeight = 350;
inline constexpr int kPixelsPerWord = 8;
inline constexpr int kWordsPerRow = kPageWidth / kPixelsPerWord;
inline constexpr int kPageWords = kWordsPerRow * kPageHeight;

// The sixteen colours of the EGA default palette, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kEgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

class Page {
 public:
  Page() { fill(0); }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  static constexpr bool contains(int x, int y) {
    return x >= 0 && x < kPageWidth && y >= 0 && y < kPageHeight;
  }

  std::uint8_t at(int x, int y) const {
    const std::uint64_t word = words_[index(x, y)].load(std::memory_order_relaxed);
    return static_cast<std::uint8_t>(word >> shift(x));
  }

  // Sets one pixel; the caller has clipped and masked.
  void set(int x, int y, std::uint8_t colour) {
    std::atomic<std::uint64_t>& cell = words_[index(x, y)];
    const int s = shift(x);
    const std::uint64_t word = cell.load(std::memory_order_relaxed);
    cell.store((word & ~(std::uint64_t{0xFF} << s)) | (std::uint64_t{colour} << s),
               std::memory_order_relaxed);
  }

  // Word access: word w of pixel row y covers x 8w to 8w+7, pixel 8w in the lowest byte.
  std::uint64_t word(int w, int y) const { return words_[y * kWordsPerRow + w].load(std::memory_order_relaxed); }
  void set_word(int w, int y, std::uint64_t value) {
    words_[y * kWordsPerRow + w].store(value, std::memory_order_relaxed);
  }

  // Every pixel to one colour.
  void fill(std::uint8_t colour) { fill_rows(0, kPageHeight, colour); }
  // Pixel rows [first, first + count) to one colour.
  void fill_rows(int first, int count, std::uint8_t colour);
  // Moves pixel rows [from, from + count) to start at row `to` (rows may overlap).
  void move_rows(int from, int to, int count);

  // One byte per pixel, row by row, into `out` (kPageWidth * kPageHeight bytes).
  void copy_to(std::uint8_t* out) const;

  // A colour repeated over the eight pixels of a word.
  static constexpr std::uint64_t spread(std::uint8_t colour) { return std::uint64_t{colour} * 0x0101010101010101ULL; }

 private:
  static constexpr int index(int x, int y) { return y * kWordsPerRow + x / kPixelsPerWord; }
  static constexpr int shift(int x) { return (x % kPixelsPerWord) * 8; }

  std::array<std::atomic<std::uint64_t>, kPageWords> words_;
};

}  // namespace platform
