/*
 * Bulk operations on the page's word array. Each pixel row is kWordsPerRow (80) consecutive words,
 * so a range of rows maps onto one contiguous range of words.
 */
#include "platform/page.h"

#include <cstring>

namespace platform {

void Page::fill_rows(int first, int count, std::uint8_t colour) {
  const std::uint64_t value = spread(colour);
  const int end = (first + count) * kWordsPerRow;
  // For example, fill_rows(0, 350, c) stores 28000 words.
  for (int i = first * kWordsPerRow; i < end; ++i) words_[i].store(value, std::memory_order_relaxed);
}

void Page::move_rows(int from, int to, int count) {
  const int n = count * kWordsPerRow;
  const int src = from * kWordsPerRow;
  const int dst = to * kWordsPerRow;
  // The copy direction follows the overlap: forward when the destination lies before the source,
  // backward otherwise. This way no source word is overwritten before it is read.
  if (dst < src) {
    for (int i = 0; i < n; ++i) words_[dst + i].store(words_[src + i].load(std::memory_order_relaxed), std::memory_order_relaxed);
  } else {
    for (int i = n - 1; i >= 0; --i) words_[dst + i].store(words_[src + i].load(std::memory_order_relaxed), std::memory_order_relaxed);
  }
}

void Page::copy_to(std::uint8_t* out) const {
  for (int i = 0; i < kPageWords; ++i) {
    const std::uint64_t w = words_[i].load(std::memory_order_relaxed);
    std::memcpy(out + i * kPixelsPerWord, &w, sizeof w);  // little-endian: pixel 8w first
  }
}

}  // namespace platform
