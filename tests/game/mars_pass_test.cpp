// The Mars pass: the set-up of a pass, its picture pixel for pixel, one pixel of movement
// per frame, the timer between passes, the message row, space in the key loop as the Mars
// step leaves marsInRange, and every battle beginning with Mars on screen.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "tests/game/game_harness.h"
#include "tests/support/page_check.h"

namespace {

using namespace game_testing;
using testing_support::row_shows;

// The picture's lines, top one first: from (x - left, 256 + k) to (x + right, 256 + k).
struct MarsRow {
  int left, right, colour;
};
constexpr std::array<MarsRow, 33> kMars = {{
    {0, 20, 15},  {2, 22, 15},  {4, 24, 15},  {7, 27, 15},  {11, 31, 15}, {15, 35, 15}, {20, 40, 15},
    {26, 46, 15}, {32, 52, 15}, {38, 58, 6},  {43, 53, 6},  {49, 59, 6},  {53, 63, 6},  {57, 67, 6},
    {60, 70, 6},  {63, 73, 6},  {65, 75, 6},  {65, 75, 6},  {63, 63, 6},  {60, 60, 6},  {57, 67, 6},
    {53, 63, 6},  {49, 59, 6},  {43, 53, 6},  {38, 58, 6},  {32, 52, 15}, {26, 46, 15}, {20, 40, 15},
    {15, 35, 15}, {11, 31, 15}, {7, 27, 15},  {4, 24, 15},  {2, 20, 15},
}};
constexpr int kMarsTop = 256;

const std::string kMessage = "Mars is in range. Press space to go to Mars base";
const std::string kIntroLastLine = "let's see how long the force can last! Good luck!";

// Whether the page shows Mars with its reference point at (x, 256) and nothing else, or
// nothing at all; names the first pixel that differs.
::testing::AssertionResult page_shows_only_mars(const platform::Page& page, std::optional<int> mars_x) {
  for (int y = 0; y < platform::kPageHeight; ++y) {
    const int k = y - kMarsTop;
    for (int x = 0; x < platform::kPageWidth; ++x) {
      int want = 0;
      if (mars_x && k >= 0 && k < static_cast<int>(kMars.size())) {
        const MarsRow& row = kMars[static_cast<std::size_t>(k)];
        if (x >= *mars_x - row.left && x <= *mars_x + row.right) want = row.colour;
      }
      if (page.at(x, y) != want) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int{page.at(x, y)}
                                             << ", expected " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Whether the top line of Mars starts at x: white there, not white just left of it.
bool top_line_starts_at(const platform::Page& page, int x) {
  return page.at(x, kMarsTop) == 15 && (x == 0 || page.at(x - 1, kMarsTop) != 15);
}

void running_at(GameState& s, float x) {
  s.marsInRange = 1;
  s.marsInit = 1;
  s.marsX = x;
  s.marsY = 256;
  s.marsMessage = kMessage;
}

void away_with_timer(GameState& s, float timer) {
  s.marsInRange = 0;
  s.marsInit = 0;
  s.marsX = 552;  // where the last pass ended
  s.marsY = 256;
  s.marsMessage = "";
  s.marsTimer = timer;
}

TEST(MarsPass, StepSetsUpDrawsAndMovesByState) {
  struct Case {
    const char* what;
    std::function<void(GameState&)> set;
    std::optional<int> drawnAt;
    float inRange, init, x, timer;
    std::string message;
  };
  const Case cases[] = {
      {"pending after the intro: a new pass at the left edge",
       [](GameState& s) {
         s.marsInRange = 1;
         s.marsX = 552;
         s.marsY = 0;
       },
       1, 1, 1, 2, 0, kMessage},
      {"running: goes on from its place, no new set-up", [](GameState& s) { running_at(s, 300); }, 300, 1, 1, 301,
       0, kMessage},
      {"away: the timer counts and nothing is drawn", [](GameState& s) { away_with_timer(s, 0); }, std::nullopt, 0,
       0, 552, 1, ""},
      {"away, timer at 4999: the pass starts and is drawn in the same frame",
       [](GameState& s) { away_with_timer(s, 4999); }, 1, 1, 1, 2, 0, kMessage},
      {"the last place, x 551: drawn there, then the pass ends", [](GameState& s) { running_at(s, 551); }, 551, 0, 0,
       552, 0, ""},
      {"a running pass does not count the timer", [](GameState& s) {
         running_at(s, 10);
         s.marsTimer = 4999;
       },
       10, 1, 1, 11, 4999, kMessage},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    const GameState start = game.state();
    for (const Case& c : cases) {
      GameState& s = game.state();
      s = start;
      c.set(s);
      layer.clear_screen();
      game.mars_step();
      EXPECT_TRUE(page_shows_only_mars(layer.screen().page(), c.drawnAt)) << c.what;
      EXPECT_EQ(s.marsInRange, c.inRange) << c.what;
      EXPECT_EQ(s.marsInit, c.init) << c.what;
      EXPECT_EQ(s.marsX, c.x) << c.what;
      EXPECT_EQ(s.marsY, 256) << c.what;
      EXPECT_EQ(s.marsTimer, c.timer) << c.what;
      EXPECT_EQ(s.marsMessage, c.message) << c.what;
    }
  });
}

// At the left edge up to 65 pixels of the picture lie off the page; at x 551 rows 16 and
// 17 end at x 626, inside it.
TEST(MarsPass, PictureIsExactAtTheEdgesAndInTheMiddle) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    for (const int x : {1, 2, 64, 65, 66, 300, 550, 551}) {
      running_at(game.state(), static_cast<float>(x));
      layer.clear_screen();
      game.mars_step();
      EXPECT_TRUE(page_shows_only_mars(layer.screen().page(), x)) << "Mars at x " << x;
    }
  });
}

TEST(MarsPass, PassShowsMarsIn551FramesAndThe5000thFrameAfterItStartsTheNext) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    s.marsInRange = 1;  // as the intro leaves it
    const platform::Page& page = layer.screen().page();
    int frames = 0;
    while (s.marsInRange == 1 && frames < 1000) {
      layer.clear_screen();
      game.mars_step();
      ++frames;
      ASSERT_TRUE(top_line_starts_at(page, frames)) << "frame " << frames << " of the pass";
      ASSERT_EQ(s.marsX, frames + 1);
    }
    EXPECT_EQ(frames, 551);
    EXPECT_EQ(s.marsInit, 0);
    EXPECT_EQ(s.marsMessage, "");
    EXPECT_EQ(s.marsTimer, 0);

    // Away: nothing is drawn for 4999 frames; the 5000th sets up and draws the next pass.
    layer.clear_screen();
    int away = 0;
    for (game.mars_step(); s.marsInRange != 1 && away < 10000; game.mars_step()) ++away;
    EXPECT_EQ(away, 4999);
    EXPECT_TRUE(page_shows_only_mars(page, 1)) << "the frames away drew nothing, the 5000th drew Mars at x 1";
    EXPECT_EQ(s.marsTimer, 0);
    EXPECT_EQ(s.marsX, 2);
  });
}

// The message is set after row 4 of the set-up frame is printed, and is still printed in
// the frame that ends the pass.
TEST(MarsPass, MessageShowsFromTheSecondFrameOfAPassToTheFrameThatEndsIt) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    s.marsInRange = 1;
    game.step(Label::L2000);
    EXPECT_TRUE(row_shows(layer.screen().page(), 4, "")) << "set-up frame";
    int shown = 0;
    while (s.marsInRange == 1 && shown < 1000) {
      game.step(Label::L2000);
      if (row_text(layer, 4) == whole_row(kMessage)) ++shown;
    }
    EXPECT_EQ(shown, 550) << "frames 2 to 551 of the pass";
    EXPECT_TRUE(row_shows(layer.screen().page(), 4, kMessage)) << "the frame that ends the pass";
    game.step(Label::L2000);
    EXPECT_TRUE(row_shows(layer.screen().page(), 4, "")) << "the frame after the pass";
  });
}

// A brown enemy that reaches x 520 restarts the frame before the Mars step: that frame
// neither counts nor moves Mars; the next frame that gets past the enemies does.
TEST(MarsPass, FrameRestartedByABrownEnemyLeavesTimerAndPlaceUnchanged) {
  struct Case {
    const char* what;
    std::function<void(GameState&)> set;
    float xAfterNextFrame, timerAfterNextFrame;
  };
  const Case cases[] = {
      {"running at x 300", [](GameState& s) { running_at(s, 300); }, 301, 0},
      {"away with the timer at 3000", [](GameState& s) { away_with_timer(s, 3000); }, 552, 3001},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    const GameState start = game.state();
    for (const Case& c : cases) {
      GameState& s = game.state();
      s = start;
      c.set(s);
      s.activeA = s.rollA = 1;
      s.xA = 519;
      s.yA = 100;
      const GameState before = s;
      ASSERT_EQ(game.step(Label::L2000), Label::L1000) << c.what << ": the enemy did not leave";
      EXPECT_EQ(s.marsX, before.marsX) << c.what;
      EXPECT_EQ(s.marsTimer, before.marsTimer) << c.what;
      EXPECT_EQ(s.marsInRange, before.marsInRange) << c.what;
      game.step(Label::L2000);  // slot A is free now: the frame reaches the Mars step
      EXPECT_EQ(s.marsX, c.xAfterNextFrame) << c.what;
      EXPECT_EQ(s.marsTimer, c.timerAfterNextFrame) << c.what;
    }
  });
}

// The key loop runs after the Mars step, so space sees marsInRange as the step left it.
TEST(MarsPass, SpaceInTheKeyLoopReturnsToTheBaseOnlyWhenTheFrameLeftMarsInRange) {
  struct Case {
    const char* what;
    std::function<void(GameState&)> set;
    bool returns;
  };
  const Case cases[] = {
      {"the frame that ends the pass", [](GameState& s) { running_at(s, 551); }, false},
      {"the frame in which the timer starts a pass", [](GameState& s) { away_with_timer(s, 4999); }, true},
      {"a frame of a running pass", [](GameState& s) { running_at(s, 300); }, true},
      {"a frame with Mars away", [](GameState& s) { away_with_timer(s, 100); }, false},
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    run_with_game(host, [&](Game& game, platform::Layer& layer) {
      ASSERT_EQ(game.step(Label::L300), Label::L1000);
      c.set(game.state());
      step_until(game, Label::L1000, Label::L4444);
      host.press_at_poll(layer.keyboard().polls() + 700, HeadlessHost::char_key(' '));
      if (c.returns) {
        EXPECT_EQ(step_until(game, Label::L4444, Label::L10), 700) << c.what;
      } else {
        EXPECT_EQ(step_until(game, Label::L4444, Label::L2500), 20000) << c.what;
        EXPECT_FALSE(layer.keyboard().take_key().has_value()) << c.what << ": the space is used up";
      }
    });
  }
}

// Every battle begins with Mars on screen: a new pass from the left edge, or the rest of the
// pass under way when the player left. Counts the frames that reach the Mars step.
TEST(MarsPass, EveryBattleBeginsWithMarsOnScreen) {
  struct Case {
    const char* what;
    std::function<void(GameState&)> set;
    bool leaveWithSpace;  // a battle frame first, left through the key loop's space
    Label road;           // where the road to the store begins: the intro or a lost unit
    int firstX;           // where the first frame after the store draws Mars
    bool messageInFirstFrame;
    int framesToEnd;      // further frames until the pass ends
    int framesAway;       // frames without Mars before the next pass
  };
  const Case cases[] = {
      {"the first battle of the game", [](GameState&) {}, false, Label::L10, 1, false, 550, 4999},
      {"left with space in a frame that drew Mars at x 300", [](GameState& s) { running_at(s, 300); }, true,
       Label::L10, 301, true, 250, 4999},
      {"a unit lost while Mars was away with the timer at 3000", [](GameState& s) { away_with_timer(s, 3000); },
       false, Label::L5000, 1, false, 550, 1999},
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    run_with_game(host, [&](Game& game, platform::Layer& layer) {
      GameState& s = game.state();
      if (c.leaveWithSpace) {
        ASSERT_EQ(game.step(Label::L300), Label::L1000);
        c.set(s);
        step_until(game, Label::L1000, Label::L4444);
        host.press_at_poll(layer.keyboard().polls() + 10, HeadlessHost::char_key(' '));
        ASSERT_EQ(step_until(game, Label::L4444, Label::L10), 10) << c.what;
      } else {
        c.set(s);
      }
      if (c.road == Label::L5000) {
        // A key for the unit-lost screen's wait, dropped before the intro.
        host.press_at_ms(host.now_us() / 1000 + 100, HeadlessHost::char_key('z'));
        ASSERT_EQ(game.step(Label::L5000), Label::L10);
        host.advance_us(200'000);
        layer.keyboard().clear_type_ahead();
      }
      // Space ends the intro, and the store reads it as deploy.
      host.press_when_shown(kIntroLastLine, HeadlessHost::char_key(' '));
      step_until(game, Label::L10, Label::L1000);
      step_until(game, Label::L1000, Label::L4444);

      const platform::Page& page = layer.screen().page();
      EXPECT_TRUE(top_line_starts_at(page, c.firstX)) << c.what;
      EXPECT_EQ(s.marsX, c.firstX + 1) << c.what;
      EXPECT_EQ(row_text(layer, 4) == whole_row(kMessage), c.messageInFirstFrame) << c.what << ": row 4";

      int frames = 0;
      while (s.marsInRange == 1 && frames < 1000) {
        game.mars_step();
        ++frames;
      }
      EXPECT_EQ(frames, c.framesToEnd) << c.what;
      int away = 0;
      for (game.mars_step(); s.marsInRange != 1 && away < 10000; game.mars_step()) ++away;
      EXPECT_EQ(away, c.framesAway) << c.what;
      EXPECT_EQ(s.marsX, 2) << c.what << ": the next pass starts at the left edge";
    });
  }
}

}  // namespace
