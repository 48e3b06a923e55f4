// PLACEHOLDER until drawing lands: points only.
#include <cmath>

#include "platform/runtime.h"
#include "platform/screen.h"

namespace platform {

void Screen::draw_point(float x, float y, float colour) {
  if (blocked()) return;
  graphics_ = {x, y};
  const auto px = static_cast<int>(std::nearbyint(x));
  const auto py = static_cast<int>(std::nearbyint(y));
  if (Page::contains(px, py)) page_.set(px, py, static_cast<std::uint8_t>(static_cast<int>(std::nearbyint(colour)) & 15));
}

void Screen::draw_line(float, float, float x2, float y2, float) { graphics_ = {x2, y2}; }
void Screen::draw_circle(float x, float y, float, float) { graphics_ = {x, y}; }

}  // namespace platform
