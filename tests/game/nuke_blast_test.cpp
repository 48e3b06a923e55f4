// The nuke blast: its circle in every frame while it is on, the band of 48 rows around
// its centre that the hostile ship's top row must lie in for a frame to count and to
// damage, the deletion without score, the end after 500 counted frames, and a second
// detonation that moves the centre but keeps the count.
#include <gtest/gtest.h>

#include "tests/game/game_harness.h"
#include "tests/support/page_check.h"
#include "tests/support/page_snapshot.h"

namespace {

using namespace game_testing;
using testing_support::count_pixels;
using testing_support::page_equals;
using testing_support::PageSnapshot;
using testing_support::snapshot;

constexpr int kPagePixels = platform::kPageWidth * platform::kPageHeight;

void start_blast(GameState& s, float y) {
  s.nukeBlast = 1;
  s.nukeX = 0;
  s.nukeY = y;
}

TEST(NukeBlast, BandOf48RowsAroundTheCentreCountsAndDamages) {
  struct Case {
    float by, badActive;
    bool counts;
  };
  // Centre row 200: the band is 176 to 223.
  const Case cases[] = {{175, 1, false}, {176, 1, true}, {200, 1, true}, {223, 1, true},
                        {224, 1, false}, {190, 0, true}, {300, 0, false}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    layer.clear_screen();
    layer.draw_circle(0, 200, 24, 2);
    const PageSnapshot circle = snapshot(layer.screen().page());
    const GameState start = game.state();
    for (const Case& c : cases) {
      game.state() = start;
      GameState& s = game.state();
      start_blast(s, 200);
      s.nukeTimer = 7;
      s.by = c.by;
      s.badActive = c.badActive;
      s.badHull = 10;
      layer.clear_screen();
      game.nuke_blast();
      EXPECT_TRUE(page_equals(layer.screen().page(), circle)) << "by " << c.by;
      EXPECT_EQ(layer.screen().page().at(24, 200), 2) << "the circle's right end, by " << c.by;
      EXPECT_EQ(s.nukeTimer, c.counts ? 8 : 7) << "by " << c.by;
      EXPECT_EQ(s.badHull, c.counts && c.badActive == 1 ? 8 : 10) << "by " << c.by;
      EXPECT_EQ(s.nukeBlast, 1);
    }

    // No blast: nothing drawn, nothing counted, even with a ship in the band.
    game.state() = start;
    GameState& s = game.state();
    s.nukeY = 200;
    s.by = 200;
    s.badActive = 1;
    s.badHull = 10;
    layer.clear_screen();
    game.nuke_blast();
    EXPECT_EQ(count_pixels(layer.screen().page(), 0), kPagePixels);
    EXPECT_EQ(s.nukeTimer, 0);
    EXPECT_EQ(s.badHull, 10);
  });
}

TEST(NukeBlast, DeletesIn13thCountedFrameWithoutScoreAndEndsAt500) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    GameState& s = game.state();
    start_blast(s, 200);
    s.by = 190;
    s.badActive = 1;
    s.badRoll = 1;
    s.badHull = 25;
    s.acidFlag = 1;
    s.kills = 5;
    s.score = 1234;
    for (int frame = 1; frame <= 13; ++frame) {
      game.nuke_blast();
      ASSERT_EQ(s.badHull, static_cast<float>(25 - 2 * frame)) << "frame " << frame;
      ASSERT_EQ(s.kills, frame < 13 ? 5 : 6) << "frame " << frame;
      ASSERT_EQ(s.badActive, frame < 13 ? 1 : 0) << "frame " << frame;
    }
    EXPECT_EQ(s.badRoll, 0);
    EXPECT_EQ(s.score, 1234) << "a deletion by the blast scores nothing";
    EXPECT_EQ(s.acidFlag, 1) << "acid stays after the blast's deletion";

    // The last ship's row stays in the band: frames go on counting, nothing more is taken.
    for (int frame = 14; frame <= 100; ++frame) game.nuke_blast();
    EXPECT_EQ(s.nukeTimer, 100);
    EXPECT_EQ(s.badHull, -1);
    EXPECT_EQ(s.kills, 6);

    // A new ship outside the band: no count, no damage.
    s.by = 320;
    s.badActive = 1;
    s.badRoll = 1;
    s.badHull = 25;
    for (int frame = 0; frame < 50; ++frame) game.nuke_blast();
    EXPECT_EQ(s.nukeTimer, 100);
    EXPECT_EQ(s.badHull, 25);

    // It comes into the band: counting and damage go on until the 500th counted frame.
    s.by = 210;
    for (int counted = 101; counted < 500; ++counted) game.nuke_blast();
    EXPECT_EQ(s.nukeTimer, 499);
    EXPECT_EQ(s.nukeBlast, 1);
    EXPECT_EQ(s.kills, 7) << "the second ship deleted in its 13th counted frame";
    game.nuke_blast();
    EXPECT_EQ(s.nukeBlast, 0);
    EXPECT_EQ(s.nukeTimer, 0);
    game.nuke_blast();
    EXPECT_EQ(s.nukeTimer, 0) << "a blast that is over counts no more";
  });
}

TEST(NukeBlast, BeforeTheFirstShipOnlyABandHoldingRow0Counts) {
  struct Case {
    float nukeY;
    bool counts;
  };
  const Case cases[] = {{-24, false}, {-23, true}, {0, true}, {24, true}, {25, false}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    const GameState start = game.state();
    for (const Case& c : cases) {
      game.state() = start;
      GameState& s = game.state();
      ASSERT_EQ(s.by, 0);
      ASSERT_EQ(s.badHull, 0);
      start_blast(s, c.nukeY);
      game.nuke_blast();
      EXPECT_EQ(s.nukeTimer, c.counts ? 1 : 0) << "centre row " << c.nukeY;
      EXPECT_EQ(s.kills, 0) << "no ship is on screen to delete, centre row " << c.nukeY;
      EXPECT_EQ(s.badHull, 0);
    }
  });
}

TEST(NukeBlast, ASecondDetonationMovesTheCentreAndKeepsTheCount) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    start_blast(s, 200);
    s.nukeTimer = 300;
    s.ammoType = "nuke";
    s.ammoCount = 1;
    s.playerShotInFlight = 1;
    s.playerShotX = 1;
    s.playerShotY = 50;
    ASSERT_EQ(game.step(Label::L2020), Label::L2010);
    EXPECT_EQ(s.nukeX, 0);
    EXPECT_EQ(s.nukeY, 50);
    EXPECT_EQ(s.nukeTimer, 300);

    s.by = 50;
    layer.clear_screen();
    game.nuke_blast();
    EXPECT_EQ(layer.screen().page().at(24, 50), 2) << "the circle stands at the new centre";
    EXPECT_EQ(layer.screen().page().at(24, 200), 0) << "and not at the old one";
    for (int counted = 2; counted < 200; ++counted) game.nuke_blast();
    EXPECT_EQ(s.nukeBlast, 1);
    EXPECT_EQ(s.nukeTimer, 499);
    game.nuke_blast();
    EXPECT_EQ(s.nukeBlast, 0) << "over after 200 more counted frames";
  });
}

}  // namespace
