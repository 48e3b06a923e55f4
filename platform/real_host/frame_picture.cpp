/*
 * Turns a frame's colour numbers into RGBA words through the palette; `convert` saves each input
 * in last_, so `update` skips a frame equal to it, and the first `update` always converts.
 */
#include "platform/real_host/frame_picture.h"

#include <cstring>

#include "platform/page.h"

namespace platform {

std::array<std::uint32_t, 16> rgba_palette() {
  std::array<std::uint32_t, 16> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::uint32_t rgb = kEgaPalette[i];
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                   static_cast<std::uint8_t>(rgb), 0xFF};
    // Copying bytes, not building the word, puts R first in memory on any byte order.
    std::memcpy(&out[i], bytes, sizeof bytes);
  }
  return out;
}

bool FramePicture::update(const Frame& frame) {
  if (has_picture_ && std::memcmp(last_.data(), frame.pixels.data(), last_.size()) == 0) return false;
  convert(frame);
  return true;
}

void FramePicture::convert(const Frame& frame) {
  const std::uint8_t* in = frame.pixels.data();
  std::uint32_t* out = rgba_.data();
  for (std::size_t i = 0; i < last_.size(); ++i) out[i] = palette_[in[i] & 15];
  std::memcpy(last_.data(), in, last_.size());
  has_picture_ = true;
}

}  // namespace platform
