// Drawing: the two circles of the game pixel for pixel, clipping of circles, lines and
// points, rounding of ends and colours, the graphics cursor, and a pending runtime error.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/headless_host.h"
#include "platform/layer.h"
#include "tests/support/case_name.h"

namespace {

using platform::HeadlessHost;
using platform::kPageHeight;
using platform::kPageWidth;
using Pixel = std::pair<int, int>;  // (x, y)
using PixelSet = std::set<Pixel>;

// Each test gets a fresh headless host with its screen in mode 9. The reference to that screen is
// bound in the constructor, so tests draw on it directly and read back its page.
class DrawingTest : public ::testing::Test {
 protected:
  // The initialiser calls host.layer(), which works only because host is declared before screen.
  // Members are built in declaration order, so swapping the two fields would bind the reference
  // through a host not yet constructed.
  DrawingTest() : screen(host.layer().screen()) { screen.set_screen_mode(9); }

  // Every pixel that is not 0.
  PixelSet lit_pixels() const {
    // Scans every pixel of the page, row by row, and keeps any whose colour is non-zero. The
    // colour itself is not recorded, so tests that care about colour check it separately.
    PixelSet lit;
    for (int y = 0; y < kPageHeight; ++y) {
      for (int x = 0; x < kPageWidth; ++x) {
        if (screen.page().at(x, y) != 0) lit.insert({x, y});
      }
    }
    return lit;
  }

  HeadlessHost host;
  platform::Screen& screen;
};

// Names the pixels in one set and not the other, with their offsets from (cx, cy).
::testing::AssertionResult same_pixels(const PixelSet& got, const PixelSet& want, int cx = 0, int cy = 0) {
  // Lists both directions of difference: pixels wanted but not lit, and pixels lit but not wanted.
  // Offsets are printed relative to (cx, cy), so a circle failure reads in the same terms as its
  // outline table.
  std::ostringstream missing, extra;
  int differ = 0;
  for (const Pixel& p : want) {
    if (!got.count(p)) {
      missing << " (" << p.first - cx << "," << p.second - cy << ")";
      ++differ;
    }
  }
  for (const Pixel& p : got) {
    if (!want.count(p)) {
      extra << " (" << p.first - cx << "," << p.second - cy << ")";
      ++differ;
    }
  }
  // Success needs both lists to be empty, so the sets must be exactly equal.
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differ << " pixels differ (offsets from " << cx << "," << cy
                                       << "); missing:" << missing.str() << "; unexpected:" << extra.str();
}

// The outline of a circle as rows of offsets: for each dy from 0 down, the dx values.
struct OutlineRow {
  int dy;
  std::vector<int> dx;
};

// The four mirror images of every (dx, dy) around (cx, cy), those on the page only.
PixelSet mirrored(const std::vector<OutlineRow>& rows, int cx, int cy) {
  // Pixels with dx 0 or dy 0 mirror onto themselves, and the set keeps one copy. That is why a
  // table of n entries gives fewer than 4n pixels.
  PixelSet pixels;
  for (const OutlineRow& row : rows) {
    for (int dx : row.dx) {
      for (int sx : {1, -1}) {
        for (int sy : {1, -1}) {
          const int x = cx + sx * dx;
          const int y = cy + sy * row.dy;
          // Mirror images off the page are dropped, so the expected set matches what a clipped
          // circle draws. The left-edge test depends on this.
          if (platform::Page::contains(x, y)) pixels.insert({x, y});
        }
      }
    }
  }
  return pixels;
}

// The outline of radius 16 reaches dx 16 sideways but only dy 12 vertically. Its 21 entries give
// 80 pixels: the dy 0 entry and the dx 0 entry give 2 each, and the other 19 give 4 each.
const std::vector<OutlineRow> kRadius16 = {
    {0, {16}}, {1, {16}}, {2, {16}}, {3, {15}},  {4, {15}},          {5, {14}},        {6, {14}},
    {7, {13}}, {8, {12}}, {9, {11, 10}}, {10, {9, 8}}, {11, {7, 6, 5, 4, 3}}, {12, {2, 1, 0}}};

// The outline of radius 24 reaches dy 17 vertically. Its 31 entries give 120 pixels: 2 from the dy
// 0 entry, 2 from the dx 0 entry, and 29 × 4 from the rest.
const std::vector<OutlineRow> kRadius24 = {
    {0, {24}},     {1, {24}},     {2, {24}},           {3, {24}},  {4, {23}},
    {5, {23}},     {6, {22}},     {7, {22}},           {8, {21}},  {9, {21}},
    {10, {20}},    {11, {19}},    {12, {18, 17}},      {13, {16}}, {14, {15, 14}},
    {15, {13, 12}}, {16, {11, 10, 9}}, {17, {8, 7, 6, 5, 4, 3, 2, 1, 0}}};

TEST_F(DrawingTest, CirclesOfTheGameMatchTheirOutlinesPixelForPixel) {
  struct Case {
    float radius;
    const std::vector<OutlineRow>* outline;
    std::size_t pixels;
  };
  for (const Case& c : {Case{16, &kRadius16, 80}, Case{24, &kRadius24, 120}}) {
    SCOPED_TRACE(::testing::Message() << "radius " << c.radius);
    screen.clear_screen();
    screen.draw_circle(320, 175, c.radius, 2);
    const PixelSet want = mirrored(*c.outline, 320, 175);
    // Checks the hand-written table against its known pixel count, so a typo in the table fails
    // here rather than passing as a drawing difference.
    ASSERT_EQ(want.size(), c.pixels);  // the table itself
    const PixelSet got = lit_pixels();
    EXPECT_TRUE(same_pixels(got, want, 320, 175));
    // The set compare ignores colour, so this checks that each lit pixel got colour 2.
    for (const Pixel& p : got) ASSERT_EQ(screen.page().at(p.first, p.second), 2);
  }
}

// With the centre at x 0, mirrored() keeps only the right half. Column 0 holds just the dx 0
// pixels of dy 17. A circle that is partly off the page must not raise an error.
TEST_F(DrawingTest, CircleCentredOnTheLeftEdgeDrawsItsRightHalf) {
  screen.draw_circle(0, 175, 24, 2);
  const PixelSet got = lit_pixels();
  EXPECT_TRUE(same_pixels(got, mirrored(kRadius24, 0, 175), 0, 175));
  EXPECT_TRUE(got.count({0, 175 - 17}));  // top and bottom pixels on column 0
  EXPECT_TRUE(got.count({0, 175 + 17}));
  EXPECT_FALSE(host.layer().runtime().error_pending());
}

TEST_F(DrawingTest, CircleCentreRoundsHalfAwayFromZero) {
  screen.draw_circle(99.5f, 100.5f, 16, 2);
  EXPECT_TRUE(same_pixels(lit_pixels(), mirrored(kRadius16, 100, 101), 100, 101));
  screen.clear_screen();
  screen.draw_circle(20.5f, 30.4f, 16, 2);
  EXPECT_TRUE(same_pixels(lit_pixels(), mirrored(kRadius16, 21, 30), 21, 30));
}

TEST_F(DrawingTest, CircleWhoseBoxJustReachesThePageDrawsItsEdge) {
  // The box test uses the unrounded centre: x + 24 + 0.5 is 0.1 here, so the pixels of
  // column 0 (dx 24, dy 0 to 3) are drawn; 0.2 further left nothing is.
  screen.draw_circle(-24.4f, 100, 24, 2);
  PixelSet edge;
  // These are the dx 24 pixels of dy 0 to 3 and their vertical mirrors, all in column 0.
  for (int dy = -3; dy <= 3; ++dy) edge.insert({0, 100 + dy});
  EXPECT_TRUE(same_pixels(lit_pixels(), edge));
  screen.clear_screen();
  // -24.6 + 24 + 0.5 is -0.1, below 0, so the box test rejects the circle before any pixel is
  // drawn.
  screen.draw_circle(-24.6f, 100, 24, 2);
  EXPECT_TRUE(lit_pixels().empty());
}

// NaN centres also draw nothing and, like off-page centres, raise no runtime error.
TEST_F(DrawingTest, CircleWhollyOffThePageDrawsNothing) {
  struct Centre {
    float x, y;
  };
  for (Centre c : {Centre{-30, 100}, Centre{700, 100}, Centre{320, -20}, Centre{320, 370},
                   Centre{std::nanf(""), 100}, Centre{320, std::nanf("")}}) {
    screen.draw_circle(c.x, c.y, 24, 2);
    EXPECT_TRUE(lit_pixels().empty()) << c.x << "," << c.y;
  }
  EXPECT_FALSE(host.layer().runtime().error_pending());
}

struct LineCase {
  const char* name;
  float x1, y1, x2, y2;
  std::vector<Pixel> want;
};

// gtest uses this overload to print a parameter, so a failing case shows its name rather than raw
// bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

// The pixels (x, y) for x from x1 to x2 on row y.
std::vector<Pixel> row_span(int x1, int x2, int y) {
  std::vector<Pixel> pixels;
  for (int x = x1; x <= x2; ++x) pixels.push_back({x, y});
  return pixels;
}

std::vector<Pixel> column_span(int x, int y1, int y2) {
  std::vector<Pixel> pixels;
  for (int y = y1; y <= y2; ++y) pixels.push_back({x, y});
  return pixels;
}

class LineTest : public DrawingTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, SetsExactlyItsPixels) {
  const LineCase& c = GetParam();
  screen.draw_line(c.x1, c.y1, c.x2, c.y2, 9);
  EXPECT_TRUE(same_pixels(lit_pixels(), PixelSet(c.want.begin(), c.want.end())));
  EXPECT_FALSE(host.layer().runtime().error_pending());
}

// Worked ends: 0.5 and 3.5 round to even as 0 and 4, and 10.5 gives row 10. 1.5 and 2.5 both round
// to 2, and 11.5 gives 12, so that line is one pixel. ±1e30 clips to columns 0 to 639. Rows -10 to
// 400 clip to 0 to 349.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(
        LineCase{"clipped_left", -64, 256, 20, 256, row_span(0, 20, 256)},
        LineCase{"clipped_right_backwards", 700, 10, 630, 10, row_span(630, 639, 10)},
        LineCase{"whole_row", -1e30f, 100, 1e30f, 100, row_span(0, 639, 100)},
        LineCase{"vertical_clipped_both_ends", 5, -10, 5, 400, column_span(5, 0, 349)},
        LineCase{"single_point", 3, 4, 3, 4, {{3, 4}}},
        LineCase{"ends_round_ties_to_even", 0.5f, 10.5f, 3.5f, 10.5f, row_span(0, 4, 10)},
        LineCase{"ends_round_ties_to_even_2", 1.5f, 11.5f, 2.5f, 11.5f, row_span(2, 2, 12)},
        // |dy| < |dx|: x is major; y = 0, .5, 1, 1.5, 2 rounds half away from zero.
        LineCase{"shallow_halves_round_away", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        LineCase{"shallow_halves_round_away_backwards", 4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        // |dy| = |dx| makes y major; here |dy| > |dx| and x = .5 steps round away.
        LineCase{"steep", 10, 20, 12, 24, {{10, 20}, {11, 21}, {11, 22}, {12, 23}, {12, 24}}},
        // y = -0.5 at x = 1 rounds away from zero to -1: off the page.
        LineCase{"negative_half_rounds_away", 0, -1, 2, 0, {{2, 0}}},
        LineCase{"wholly_off", -10, -5, -1, -20, {}},
        // Across the top right corner: y = -5 + (x - 620) / 2, on the page for x 630 to 639.
        LineCase{"across_the_corner",
                 620, -5, 650, 10,
                 {{630, 0}, {631, 1}, {632, 1}, {633, 2}, {634, 2}, {635, 3}, {636, 3}, {637, 4}, {638, 4}, {639, 5}}}),
    testing_support::ByCaseName());

// 639.5 rounds to even 640, which is off the page, while 639.49 stays 639. -0.5 rounds to 0 and is
// on the page; -0.51 goes to -1 and is off. 1.5 and 2.5 both give 2. 638.5 and 348.5 give 638 and
// 348.
TEST_F(DrawingTest, PointsRoundToNearestEvenAndOffPagePointsChangeNothing) {
  struct PointCase {
    float x, y;
    bool on_page;
    int px, py;
  };
  const PointCase cases[] = {
      {700, 10, false, 0, 0},      {-1, 5, false, 0, 0},       {10, -1, false, 0, 0},
      {10, 350, false, 0, 0},      {639.5f, 0, false, 0, 0},   {0, 349.5f, false, 0, 0},
      {-0.51f, 0, false, 0, 0},    {1e30f, 1e30f, false, 0, 0}, {std::nanf(""), 3, false, 0, 0},
      {-0.5f, -0.5f, true, 0, 0},  {639.49f, 349.49f, true, 639, 349},
      {1.5f, 2.5f, true, 2, 2},    {638.5f, 348.5f, true, 638, 348}, {7.4f, 8.6f, true, 7, 9},
  };
  // Clearing between cases keeps each check to the single point just drawn.
  for (const PointCase& c : cases) {
    screen.clear_screen();
    screen.draw_point(c.x, c.y, 14);
    const PixelSet got = lit_pixels();
    if (c.on_page) {
      EXPECT_TRUE(same_pixels(got, {{c.px, c.py}})) << "point " << c.x << "," << c.y;
    } else {
      EXPECT_TRUE(got.empty()) << "point " << c.x << "," << c.y;
    }
  }
  EXPECT_FALSE(host.layer().runtime().error_pending());
}

// Rounding to even comes before the mask. 2.5 gives 2, 3.5 gives 4, and 15.5 gives 16, which masks
// to 0. -1 masks to 15 and -16 to 0 in two's complement. 1e9 is a multiple of 16, so it gives 0.
TEST_F(DrawingTest, ColoursRoundToNearestEvenThenMaskWithFifteen) {
  struct ColourCase {
    float given;
    int stored;
  };
  const ColourCase cases[] = {{2, 2}, {18, 2}, {31, 15}, {16, 0}, {-1, 15}, {-16, 0},
                              {2.5f, 2}, {3.5f, 4}, {15.5f, 0}, {6.4f, 6}, {1e9f, 0}};
  for (const ColourCase& c : cases) {
    // Painting 7 first means a stored 0 shows the second write happened, not that the pixel was
    // never touched.
    screen.draw_point(5, 5, 7);
    screen.draw_point(5, 5, c.given);
    EXPECT_EQ(screen.page().at(5, 5), c.stored) << "point colour " << c.given;
    screen.draw_line(0, 6, 3, 6, c.given);
    EXPECT_EQ(screen.page().at(2, 6), c.stored) << "line colour " << c.given;
    // (336, 175) is the dx 16, dy 0 pixel of the radius 16 outline. The circle is not cleared
    // between cases; the next draw overwrites that pixel.
    screen.draw_circle(320, 175, 16, c.given);
    EXPECT_EQ(screen.page().at(336, 175), c.stored) << "circle colour " << c.given;
  }
}

// The cursor keeps the unrounded coordinates even for off-page operations. A point sets it to the
// point, a line to its second end, and a circle to its centre. Clearing the screen resets it to
// the page centre.
TEST_F(DrawingTest, EachOperationMovesTheGraphicsCursorToItsLastPoint) {
  auto cursor = [&] { return std::pair{screen.graphics_cursor().x, screen.graphics_cursor().y}; };
  screen.draw_point(700.25f, -3, 4);  // off the page, unrounded
  EXPECT_EQ(cursor(), std::pair(700.25f, -3.0f));
  screen.draw_line(1, 2, 30.5f, 40, 4);
  EXPECT_EQ(cursor(), std::pair(30.5f, 40.0f));
  screen.draw_circle(-100, 50.5f, 24, 4);  // wholly off the page
  EXPECT_EQ(cursor(), std::pair(-100.0f, 50.5f));
  screen.clear_screen();
  EXPECT_EQ(cursor(), std::pair(320.0f, 175.0f));
}

// The cursor stays at the last point drawn before the error, so a pending error also blocks the
// cursor update, not only the pixels.
TEST_F(DrawingTest, NothingIsDrawnWhileAnErrorIsPending) {
  screen.draw_point(1, 1, 4);
  host.layer().runtime().raise_error(platform::kIllegalFunctionCall);
  screen.draw_point(10, 10, 4);
  screen.draw_line(0, 20, 100, 20, 4);
  screen.draw_circle(320, 175, 24, 2);
  EXPECT_TRUE(same_pixels(lit_pixels(), {{1, 1}}));
  EXPECT_EQ(screen.graphics_cursor().x, 1);
  EXPECT_EQ(screen.graphics_cursor().y, 1);
}

}  // namespace
