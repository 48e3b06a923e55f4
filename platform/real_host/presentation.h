// The five ways the window shows the page, which Alt+Enter steps through: the window
// itself (the page unscaled) and four full-screen presentations. Pure geometry, so the
// window code only asks where to draw and how to filter.
#pragma once

#include <array>

namespace platform {

enum class Presentation { window, stretched, stretched_smoothed, square, square_smoothed };

inline constexpr std::array<Presentation, 5> kPresentationCycle = {
    Presentation::window, Presentation::stretched, Presentation::stretched_smoothed, Presentation::square,
    Presentation::square_smoothed};

// The presentation after `p` in the Alt+Enter cycle (back to the window after the last).
Presentation next_presentation(Presentation p);
bool is_full_screen(Presentation p);
bool is_smoothed(Presentation p);
const char* presentation_name(Presentation p);

// Where the page goes inside a drawing area, in pixels from the area's bottom-left corner
// (OpenGL's viewport convention).
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Viewport&) const = default;
};

// The window shows the page 1:1 at the top-left corner; the stretched presentations fill
// the whole area; the square-pixel ones scale both axes by the same factor, the largest
// that fits, and centre the page with black bars.
Viewport page_viewport(Presentation p, int area_width, int area_height);

// For the smoothed presentations: the page is first enlarged with sharp pixels by whole
// factors (the largest below the final scale, at least 1), then smoothed to the final
// size, so text stays crisp on large screens while every edge is still blended. Returns
// the enlarged size.
struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};
Size sharp_prescale(const Viewport& target);

}  // namespace platform
