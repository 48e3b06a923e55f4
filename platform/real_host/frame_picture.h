// A frame's colour numbers turned into the RGBA bytes that OpenGL uploads, through the
// EGA palette. Kept apart from the GL code so that its cost can be measured and its
// output checked without a window.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/frame_slots.h"

namespace platform {

// The palette as 32-bit words whose bytes in memory are R, G, B, A (A = 255).
std::array<std::uint32_t, 16> rgba_palette();

class FramePicture {
 public:
  FramePicture() : rgba_(kPageWidth * kPageHeight), palette_(rgba_palette()) {}

  // Converts `frame`; false (and nothing converted) when its pixels equal those of the
  // frame converted last, so an unchanged frame costs one comparison and no upload.
  bool update(const Frame& frame);
  // Converts unconditionally.
  void convert(const Frame& frame);

  const std::uint32_t* rgba() const { return rgba_.data(); }

 private:
  std::vector<std::uint32_t> rgba_;
  std::array<std::uint8_t, kPageWidth * kPageHeight> last_{};
  std::array<std::uint32_t, 16> palette_;
  bool has_picture_ = false;
};

}  // namespace platform
