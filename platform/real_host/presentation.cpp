/*
 * Gives each presentation its place in the Alt+Enter cycle, its full-screen and smoothing flags
 * and a display name, and works out the page's viewport and sharp prescale size from the drawing
 * area, all as pure functions of their arguments.
 */
#include "platform/real_host/presentation.h"

#include <algorithm>
#include <cstdint>

#include "platform/page.h"

namespace platform {

Presentation next_presentation(Presentation p) {
  for (std::size_t i = 0; i < kPresentationCycle.size(); ++i) {
    // The modulo wraps the last entry, square_smoothed, back to window.
    if (kPresentationCycle[i] == p) return kPresentationCycle[(i + 1) % kPresentationCycle.size()];
  }
  // Reached only for a value outside the enum's five named ones, which restarts the cycle at the
  // window.
  return Presentation::window;
}

bool is_full_screen(Presentation p) { return p != Presentation::window; }

bool is_smoothed(Presentation p) {
  return p == Presentation::stretched_smoothed || p == Presentation::square_smoothed;
}

const char* presentation_name(Presentation p) {
  switch (p) {
    case Presentation::window: return "window";
    case Presentation::stretched: return "stretched";
    case Presentation::stretched_smoothed: return "stretched, smoothed";
    case Presentation::square: return "square pixels";
    case Presentation::square_smoothed: return "square pixels, smoothed";
  }
  return "window";
}

Viewport page_viewport(Presentation p, int area_width, int area_height) {
  switch (p) {
    case Presentation::window:
      // With y counted from the bottom, this puts the page's top edge at the area's top; an area
      // 480 high gives y = 130.
      return {0, area_height - kPageHeight, kPageWidth, kPageHeight};
    case Presentation::stretched:
    case Presentation::stretched_smoothed:
      return {0, 0, area_width, area_height};
    case Presentation::square:
    case Presentation::square_smoothed: {
      // Compare w/640 with h/350 in integers: the smaller ratio limits the scale.
      const bool width_limits = std::int64_t{area_width} * kPageHeight <= std::int64_t{area_height} * kPageWidth;
      const int width = width_limits ? area_width
                                     : static_cast<int>(std::int64_t{area_height} * kPageWidth / kPageHeight);
      const int height = width_limits ? static_cast<int>(std::int64_t{area_width} * kPageHeight / kPageWidth)
                                      : area_height;
      return {(area_width - width) / 2, (area_height - height) / 2, width, height};
    }
  }
  return {0, 0, area_width, area_height};
}

Size sharp_prescale(const Viewport& target) {
  // The largest whole factor below the final scale, so that smoothing always shows.
  const int fx = std::max(1, (target.width - 1) / kPageWidth);
  const int fy = std::max(1, (target.height - 1) / kPageHeight);
  return {kPageWidth * fx, kPageHeight * fy};
}

}  // namespace platform
