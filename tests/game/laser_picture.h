// The four laser patterns as the lasers must draw them, and a whole-page check that a page
// shows a pattern at given head points over a plain background, naming the first pixel
// that differs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/page.h"

namespace game_testing {

// Rows from the head's row downwards; a row's last character is the head's column. Colours
// in hexadecimal, '.' for no pixel.
using LaserPicture = std::vector<std::string>;

inline const LaserPicture kNoPattern = {};
inline const LaserPicture kPattern1 = {"..77777"};                        // "steel", "iron"
inline const LaserPicture kPattern2 = {"FFFFFFF", "FFFFFFF"};             // "graphene", "lithium"
inline const LaserPicture kPattern3 = {"2020202", "2020200", "2020202"};  // "uranium", "plutonium"
inline const LaserPicture kPattern4 = {"4444444", "4444..."};             // "thermites"

struct Head {
  int x;
  int y;
};

// Whether every pixel of the page is `background` except those of `picture` drawn at each
// of `heads` in turn (a later head paints over an earlier one); off-page pixels are skipped.
inline ::testing::AssertionResult shows_pattern(const platform::Page& page, std::uint8_t background,
                                                const LaserPicture& picture, const std::vector<Head>& heads) {
  const auto expected_page = std::make_unique<platform::Page>();  // too big for a thread's stack to spare
  platform::Page& expected = *expected_page;
  expected.fill(background);
  for (const Head& head : heads) {
    for (std::size_t row = 0; row < picture.size(); ++row) {
      const std::string& cells = picture[row];
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == '.') continue;
        const int x = head.x - static_cast<int>(cells.size() - 1 - i);
        const int y = head.y + static_cast<int>(row);
        if (!platform::Page::contains(x, y)) continue;
        const char c = cells[i];
        expected.set(x, y, static_cast<std::uint8_t>(c >= 'A' ? c - 'A' + 10 : c - '0'));
      }
    }
  }
  for (int y = 0; y < platform::kPageHeight; ++y) {
    for (int x = 0; x < platform::kPageWidth; ++x) {
      if (page.at(x, y) != expected.at(x, y)) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int{page.at(x, y)}
                                             << ", expected " << int{expected.at(x, y)};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace game_testing
