// The text glyphs: code page 437 in the VGA design, 8 pixels wide and 14 rows high.
// Bit 7 of a row byte is the leftmost pixel. The table is generated at build time.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 14;

extern const std::uint8_t kGlyphRows[256][kGlyphHeight];

}  // namespace platform
