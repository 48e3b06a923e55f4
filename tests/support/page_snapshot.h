// A copy of the whole screen page, to compare a page drawn by the game with one drawn by
// a reference sequence of the layer's own operations; a mismatch names its first pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/page.h"

namespace testing_support {

using PageSnapshot = std::vector<std::uint8_t>;  // one colour per pixel, row by row

PageSnapshot snapshot(const platform::Page& page);

// Whether `page` holds exactly the pixels of `expected`; on a mismatch the message gives
// the first differing pixel (x, y) and how many differ.
::testing::AssertionResult page_equals(const platform::Page& page, const PageSnapshot& expected);

}  // namespace testing_support
