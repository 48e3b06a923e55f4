// Drawing: points, lines and circle outlines on the page, clipped to it, each moving the
// graphics cursor to its last point. Colours arrive as Numbers and are rounded, then
// masked to the page's four bits.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "platform/runtime.h"
#include "platform/screen.h"

namespace platform {
namespace {

static_assert(FLT_EVAL_METHOD == 0, "float sums are rounded to float: the rounding below relies on it");

// The default aspect of mode 9: a circle's vertical radius is 35/48 of its horizontal one,
// so that it looks round on the 4:3 screen.
constexpr double kAspect = 0.7291666666666666;

// Line ends are held within this many pixels of the origin, so that the exact integer
// arithmetic of the interpolation cannot overflow (|numerator| stays below 2^61). That
// keeps every line along an axis exact; only a slanted line with an end that far off
// would be bent.
constexpr double kLineEndLimit = 0x1p28;

// A circle needing more steps than this (a radius of about ten million pixels) is drawn
// not at all: stepping it would take seconds and its pixels would not fit the counters.
constexpr double kMaxCircleSteps = 0x1p24;

// Nearest integer of a float below 2^22 in magnitude, ties to even: adding and taking away
// 1.5 * 2^23 leaves no bits below the units, and the addition rounds in the current mode,
// which the layer never changes. The callers have bounded the value, so this skips rint's
// own range test: draw_point is the hottest call of a frame.
inline float rounded_small(float v) {
  constexpr float kShift = 0x1.8p23f;
  return (v + kShift) - kShift;
}

// A colour Number rounded to the nearest integer (ties to even) and masked with 15.
inline std::uint8_t colour_number(float colour) {
  if (std::fabs(colour) < 0x1p22f) [[likely]] {
    return static_cast<std::uint8_t>(static_cast<int>(rounded_small(colour)) & 15);
  }
  // From 2^27 on every float is a multiple of 16, so its low four bits are 0; that also
  // takes NaN and the infinities, which the game never produces, to 0.
  if (!(std::fabs(colour) < 0x1p27f)) return 0;
  return static_cast<std::uint8_t>(static_cast<int>(std::rint(colour)) & 15);
}

// Round half away from zero of n / d, d > 0, exactly.
constexpr std::int64_t divide_rounded(std::int64_t n, std::int64_t d) {
  return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
}

}  // namespace

void Screen::draw_point(float x, float y, float colour) {
  if (runtime_.error_pending()) return;  // blocked(), spelt out inline for the hottest call
  graphics_ = {x, y};
  // The bounds are those of the rounded pixel: -0.5 rounds to 0, 639.5 to 640 and 349.5 to
  // 350 (ties to even). Testing before rounding keeps huge values and NaN out of the casts.
  if (!(x >= -0.5f && x < kPageWidth - 0.5f && y >= -0.5f && y < kPageHeight - 0.5f)) return;
  page_.set(static_cast<int>(rounded_small(x)), static_cast<int>(rounded_small(y)), colour_number(colour));
  mark_changed();
}

void Screen::draw_line(float x1, float y1, float x2, float y2, float colour) {
  if (blocked()) return;
  graphics_ = {x2, y2};
  double ends[4] = {std::rint(x1), std::rint(y1), std::rint(x2), std::rint(y2)};
  for (double& e : ends) {
    if (std::isnan(e)) return;
    e = std::clamp(e, -kLineEndLimit, kLineEndLimit);
  }
  const auto ex1 = static_cast<std::int64_t>(ends[0]);
  const auto ey1 = static_cast<std::int64_t>(ends[1]);
  const auto ex2 = static_cast<std::int64_t>(ends[2]);
  const auto ey2 = static_cast<std::int64_t>(ends[3]);

  // One pixel for each whole value of the major coordinate a; the minor one, m, comes from
  // the exact rational point of the line at a, so an axis line never drifts.
  const bool x_major = std::llabs(ey2 - ey1) < std::llabs(ex2 - ex1);
  std::int64_t a1 = x_major ? ex1 : ey1, a2 = x_major ? ex2 : ey2;
  std::int64_t m1 = x_major ? ey1 : ex1, m2 = x_major ? ey2 : ex2;
  if (a2 < a1) {
    std::swap(a1, a2);
    std::swap(m1, m2);
  }
  const std::int64_t a_size = x_major ? kPageWidth : kPageHeight;
  const std::int64_t m_size = x_major ? kPageHeight : kPageWidth;
  const std::uint8_t c = colour_number(colour);
  const std::int64_t da = a2 - a1;
  const std::int64_t dm = m2 - m1;
  const std::int64_t first = std::max<std::int64_t>(a1, 0);
  const std::int64_t last = std::min<std::int64_t>(a2, a_size - 1);
  for (std::int64_t a = first; a <= last; ++a) {
    const std::int64_t m = da == 0 ? m1 : divide_rounded(m1 * da + (a - a1) * dm, da);
    if (m < 0 || m >= m_size) continue;
    const auto ia = static_cast<int>(a);
    const auto im = static_cast<int>(m);
    if (x_major) {
      page_.set(ia, im, c);
    } else {
      page_.set(im, ia, c);
    }
  }
  mark_changed();
}

void Screen::draw_circle(float x, float y, float radius, float colour) {
  if (blocked()) return;
  graphics_ = {x, y};
  const double xd = x;
  const double yd = y;
  const double rx = radius;
  const double ry = rx * kAspect;
  if (!(xd + rx + 0.5 >= 0 && yd + ry + 0.5 >= 0 && xd - rx - 0.5 <= kPageWidth - 1 &&
        yd - ry - 0.5 <= kPageHeight - 1)) {
    return;  // the whole outline's box is off the page (or the centre is not a number)
  }
  const double steps = std::trunc(2 * std::numbers::pi * rx / 4 + 0.5);
  if (!(steps >= 0 && steps <= kMaxCircleSteps)) return;  // also a negative radius: no steps
  const int n = static_cast<int>(steps);
  const double step = n > 0 ? (std::numbers::pi / 2) / n : 0;
  const double cos_a = std::cos(step);
  const double sin_a = std::sin(step);

  // The box test and the step limit keep the centre and every offset far inside int.
  const auto cx = static_cast<int>(std::round(xd));
  const auto cy = static_cast<int>(std::round(yd));
  const std::uint8_t c = colour_number(colour);
  auto set_if_on_page = [&](int px, int py) {
    if (Page::contains(px, py)) page_.set(px, py, c);
  };
  // One outline point stands for its four mirror images, one in each quarter.
  auto plot = [&](int dx, int dy) {
    set_if_on_page(cx + dx, cy + dy);
    set_if_on_page(cx - dx, cy + dy);
    set_if_on_page(cx - dx, cy - dy);
    set_if_on_page(cx + dx, cy - dy);
  };

  // Walk one quarter from (rx, 0) to (0, -ry), turning (C, S) by -step each time. Points
  // that stay within one pixel of the last one plotted are held back, and only the last of
  // such a run is plotted, which keeps the outline one pixel thin.
  double cos_k = 1;
  double sin_k = 0;
  int last_x = 0, last_y = 0, held_x = 0, held_y = 0;
  for (int k = 0; k <= n; ++k) {
    const auto px = static_cast<int>(cos_k * rx + 0.5);  // the casts truncate towards zero
    const auto py = static_cast<int>(sin_k * ry - 0.5);
    if (k == 0) {
      plot(px, py);
      last_x = held_x = px;
      last_y = held_y = py;
    } else if (std::abs(px - last_x) <= 1 && std::abs(py - last_y) <= 1) {
      held_x = px;
      held_y = py;
    } else {
      plot(held_x, held_y);
      last_x = held_x;
      last_y = held_y;
      held_x = px;
      held_y = py;
    }
    const double next_cos = cos_k * cos_a + sin_k * sin_a;
    sin_k = sin_k * cos_a - cos_k * sin_a;
    cos_k = next_cos;
  }
  plot(held_x, held_y);
  mark_changed();
}

}  // namespace platform
