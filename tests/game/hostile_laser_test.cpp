// The hostile laser: the hostile ship following the player's height, the shot that travels
// two pixels a frame only while the two are level (and one with no hostile ship on
// screen), the hit box at the player's column, the damage, the way to the unit lost, and
// the track step's return flag left over by a hit that ends the unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/game_harness.h"
#include "tests/game/laser_picture.h"
#include "tests/support/sound_pieces.h"

namespace {

using namespace game_testing;
using testing_support::pieces_heard;
using testing_support::sink_frames;
using testing_support::tone_piece;

// One frame's run of the hostile laser: from the level test while a hostile ship is on
// screen, else straight from the shot step; it ends at the player's shot section or at the
// unit lost. The machine gun, which comes between, is unarmed in these tests.
Label laser_frame(Game& game, bool shipOnScreen) {
  Label label = shipOnScreen ? game.level_test() : Label::L2110;
  for (int units = 0; label != Label::L2020 && label != Label::L5000; ++units) {
    if (units > 20) {
      ADD_FAILURE() << "the hostile laser does not end";
      break;
    }
    label = game.step(label);
  }
  return label;
}

// A hostile ship on screen at (1, by), armed with an iron laser, and the player at y.
void hostile_ship_at(GameState& s, float by, float playerY) {
  s.bx = 1;
  s.by = by;
  s.badActive = 1;
  s.badLaser = "iron";
  s.badLaserPower = 5;
  s.playerX = 512;
  s.playerY = playerY;
  s.hull = 100;
  s.badMgunAmmo = 0;
}

// A hostile laser shot in flight with its head at (x, y).
void shot_in_flight(GameState& s, float x, float y) {
  s.laserOn = 1;
  s.laserLaunched = 1;
  s.shotX = x;
  s.shotY = y;
}

// The six hit tones, as names, and the candidates to find them among.
const std::vector<double> kHitTones = {1000, 100, 1000, 100, 1000, 100};
std::vector<testing_support::SoundPiece> hit_tone_candidates() {
  std::vector<testing_support::SoundPiece> pieces;
  for (double f : {1000.0, 100.0}) pieces.push_back(tone_piece(f));
  return pieces;
}
std::vector<std::string> hit_tone_names(int hits) {
  std::vector<std::string> names;
  for (int i = 0; i < hits; ++i) {
    for (double f : kHitTones) names.push_back(tone_piece(f).name);
  }
  return names;
}

TEST(HostileLaser, ShipFollowsThePlayerOnePixelPerFrameAndDropsItsShotWhenNotLevel) {
  struct Case {
    float dy;  // playerY - by at the start
    // after frame 1 and frame 2: by - (start by), mgunTrigger, shotX (a shot was in flight at x 100)
    float by1, trigger1, shot1;
    float by2, trigger2, shot2;
  };
  const Case cases[] = {
      {+5, +1, 0, 11, +2, 0, 11},    // not level: a fresh shot at the nose every frame
      {+2, +1, 0, 11, +2, 0, 13},    // level in the next frame, one pixel apart: no trigger yet
      {+1, +1, 0, 102, +1, 1, 104},  // level but not equal: the trigger comes a frame later
      {0, 0, 1, 102, 0, 1, 104},
      {-1, -1, 0, 102, -1, 1, 104},
      {-2, -1, 0, 11, -2, 0, 13},
      {-5, -1, 0, 11, -2, 0, 11},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    for (const Case& c : cases) {
      GameState& s = game.state();
      hostile_ship_at(s, 200, 200 + c.dy);
      shot_in_flight(s, 100, 203);
      s.mgunTrigger = 0;
      EXPECT_EQ(laser_frame(game, true), Label::L2020);
      EXPECT_EQ(s.by - 200, c.by1) << "dy " << c.dy << " frame 1";
      EXPECT_EQ(s.mgunTrigger, c.trigger1) << "dy " << c.dy << " frame 1";
      EXPECT_EQ(s.shotX, c.shot1) << "dy " << c.dy << " frame 1";
      EXPECT_EQ(laser_frame(game, true), Label::L2020);
      EXPECT_EQ(s.by - 200, c.by2) << "dy " << c.dy << " frame 2";
      EXPECT_EQ(s.mgunTrigger, c.trigger2) << "dy " << c.dy << " frame 2";
      EXPECT_EQ(s.shotX, c.shot2) << "dy " << c.dy << " frame 2";
      // The flags that stand for return points are spent by the end of the section.
      EXPECT_EQ(s.back2120, 0) << "dy " << c.dy;
      EXPECT_EQ(s.back2130, 0) << "dy " << c.dy;
      EXPECT_EQ(s.laserOn, 1) << "dy " << c.dy;
      EXPECT_EQ(s.laserLaunched, 1) << "dy " << c.dy;
      EXPECT_EQ(s.playerY, 200 + c.dy) << "the player is never moved";
    }
  });
}

TEST(HostileLaser, NotLevelFrameDrawsAFreshShotAtX9And10OnTheShipsFourthRow) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    hostile_ship_at(s, 200, 190);
    s.badLaser = "thermites";
    for (int frame = 1; frame <= 3; ++frame) {
      const float shotRow = s.by + 3;  // launched before the track step moves the ship
      layer.screen().page().fill(9);
      laser_frame(game, true);
      EXPECT_TRUE(shows_pattern(layer.screen().page(), 9, kPattern4,
                                {{9, static_cast<int>(shotRow)}, {10, static_cast<int>(shotRow)}}))
          << "frame " << frame;
      EXPECT_EQ(s.shotX, 11);
      EXPECT_EQ(s.by, 200 - frame);
    }
  });
}

TEST(HostileLaser, ShotMovesTwoPixelsPerFrameWhileLevelAndOneWithNoShipOnScreen) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    hostile_ship_at(s, 40, 40);
    s.badLaser = "steel";
    // Level: launched at x 9 in the first frame, drawn at x and x + 1 in every frame.
    for (int frame = 1; frame <= 20; ++frame) {
      layer.screen().page().fill(9);
      laser_frame(game, true);
      const int drawnAt = 9 + 2 * (frame - 1);
      ASSERT_TRUE(shows_pattern(layer.screen().page(), 9, kPattern1, {{drawnAt, 43}, {drawnAt + 1, 43}}))
          << "frame " << frame;
      ASSERT_EQ(s.shotX, drawnAt + 2) << "frame " << frame;
    }
    // The ship is gone (deleted): the shot goes on one pixel per frame, still drawn.
    s.badActive = 0;
    for (int frame = 1; frame <= 5; ++frame) {
      layer.screen().page().fill(9);
      laser_frame(game, false);
      ASSERT_TRUE(shows_pattern(layer.screen().page(), 9, kPattern1, {{48 + frame, 43}})) << "frame " << frame;
    }
    EXPECT_EQ(s.shotX, 54);
    // A new ship that is level carries the shot on, one it is not level with drops it.
    s.badActive = 1;
    laser_frame(game, true);
    EXPECT_EQ(s.shotX, 56);
    s.playerY = 42;
    laser_frame(game, true);
    EXPECT_EQ(s.shotX, 11);
  });
}

TEST(HostileLaser, LevelFlightHitsThePlayerOnceAt512AndEndsAt520) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    hostile_ship_at(s, 128, 128);
    s.badLaserPower = 15;
    std::vector<int> hitFrames;
    int frame = 0;
    while (s.laserOn == 1 || frame == 0) {
      ++frame;
      const float hullBefore = s.hull;
      layer.screen().page().fill(9);
      ASSERT_EQ(laser_frame(game, true), Label::L2020) << "frame " << frame;
      if (s.hull != hullBefore) hitFrames.push_back(frame);
      ASSERT_LE(frame, 300) << "the shot does not end";
    }
    // 503 one-pixel moves from x 9 to x 512, two a frame: the 503rd is in frame 252.
    EXPECT_EQ(hitFrames, std::vector<int>{252});
    EXPECT_EQ(s.hull, 85);
    EXPECT_EQ(frame, 256);
    EXPECT_EQ(s.shotX, 521) << "left at 521";
    EXPECT_EQ(s.laserLaunched, 0);
    EXPECT_TRUE(shows_pattern(layer.screen().page(), 9, kPattern1, {{519, 131}, {520, 131}})) << "drawn last at 520";
    host.advance_us(1'000'000);
    EXPECT_EQ(pieces_heard(host.played(), hit_tone_candidates()), hit_tone_names(1));

    // The next level frame launches a new shot at x 9.
    laser_frame(game, true);
    EXPECT_EQ(s.shotX, 11);
    EXPECT_EQ(s.laserOn, 1);
  });
}

TEST(HostileLaser, ShotEndingInTheFirstPassOfALevelFrameIsNotMovedAgainThatFrame) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    GameState& s = game.state();
    hostile_ship_at(s, 128, 128);
    shot_in_flight(s, 520, 131);  // an even x in pass 1: the shot has flown one-pixel frames
    laser_frame(game, true);
    EXPECT_EQ(s.shotX, 521);
    EXPECT_EQ(s.laserOn, 0);
    EXPECT_EQ(s.laserLaunched, 0);
    laser_frame(game, true);
    EXPECT_EQ(s.shotX, 11) << "a new shot from x 9";
  });
}

TEST(HostileLaser, HitBoxIsTheHeadAtThePlayersColumnFromItsTopTo16RowsBelow) {
  struct Case {
    float shotX;  // before the pass's move
    float dy;     // shotY - playerY
    bool hit;
  };
  const Case cases[] = {
      {511, 0, true},   {511, 16, true},  {511, 8, true},   {511, -1, false},
      {511, 17, false}, {510, 0, false},  {512, 0, false},  {511, -2, false},  // its lower rows reach the box: no hit
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    for (const Case& c : cases) {
      GameState& s = game.state();
      hostile_ship_at(s, 0, 200);
      s.badActive = 0;  // the shot outlives its ship
      s.badLaser = "uranium";
      s.badLaserPower = 7;
      s.hull = 50;
      shot_in_flight(s, c.shotX, 200 + c.dy);
      const std::size_t heardFrom = sink_frames(host.played());
      EXPECT_EQ(laser_frame(game, false), Label::L2020);
      EXPECT_EQ(s.hull, c.hit ? 43 : 50) << "shot at " << c.shotX << ", " << c.dy << " rows from the player's top";
      EXPECT_EQ(s.shotX, c.shotX + 1) << "a hit does not end the shot";
      EXPECT_EQ(s.laserOn, 1);
      host.advance_us(500'000);
      EXPECT_EQ(pieces_heard(host.played(), hit_tone_candidates(), heardFrom), hit_tone_names(c.hit ? 1 : 0))
          << "shot at " << c.shotX << ", " << c.dy;
    }
  });
}

TEST(HostileLaser, UnmatchedMaterialGivesAnInvisibleShotThatStillHits) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    hostile_ship_at(s, 0, 200);
    s.badActive = 0;
    s.badLaser = "";
    s.badLaserPower = 9;
    shot_in_flight(s, 511, 205);
    layer.screen().page().fill(9);
    laser_frame(game, false);
    EXPECT_EQ(s.shotShape, 0);
    EXPECT_TRUE(shows_pattern(layer.screen().page(), 9, kNoPattern, {}));
    EXPECT_EQ(s.hull, 91);
  });
}

TEST(HostileLaser, HitThatLeavesTheHullAtZeroOrBelowGoesToTheUnitLost) {
  struct Case {
    float hull;
    Label next;
  };
  const Case cases[] = {{15, Label::L5000}, {10, Label::L5000}, {16, Label::L2020}, {-3, Label::L5000}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    for (const Case& c : cases) {
      GameState& s = game.state();
      hostile_ship_at(s, 0, 200);
      s.badActive = 0;
      s.badLaserPower = 15;
      s.hull = c.hull;
      shot_in_flight(s, 511, 210);
      EXPECT_EQ(laser_frame(game, false), c.next) << "hull " << c.hull;
      EXPECT_EQ(s.hull, c.hull - 15);
    }
  });
}

// A hit in the first pass of a level frame that ends the unit leaves back2130 at 1; only a
// later run that starts at the shot step with no ship on screen (acid destroyed it in the
// frame of the hit) uses it, for one more track step and one more pass.
TEST(HostileLaser, UnitLostInALevelFramesFirstPassLeavesTheTrackStepsFlag) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    GameState& s = game.state();
    hostile_ship_at(s, 128, 128);
    s.hull = 5;
    shot_in_flight(s, 511, 131);
    EXPECT_EQ(laser_frame(game, true), Label::L5000);
    EXPECT_EQ(s.back2130, 1);
    EXPECT_EQ(s.shotX, 512);
    EXPECT_EQ(s.by, 128) << "the track step did not run";

    s.hull = 100;
    s.badActive = 0;
    s.playerY = 140;
    EXPECT_EQ(laser_frame(game, false), Label::L2020);
    EXPECT_EQ(s.back2130, 0);
    EXPECT_EQ(s.by, 129) << "one extra track step";
    EXPECT_EQ(s.shotX, 514) << "two passes";
    EXPECT_EQ(s.hull, 100);

    // Without the leftover flag the same run makes one pass and no track step.
    EXPECT_EQ(laser_frame(game, false), Label::L2020);
    EXPECT_EQ(s.by, 129);
    EXPECT_EQ(s.shotX, 515);
  });
}

TEST(HostileLaser, ShipFollowsThePlayerOffThePage) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    hostile_ship_at(s, 600, 600);
    s.badLaser = "graphene";
    layer.screen().page().fill(9);
    for (int frame = 0; frame < 252; ++frame) laser_frame(game, true);
    EXPECT_EQ(s.hull, 95) << "moved and tested off the page";
    EXPECT_EQ(s.shotShape, 2);
    EXPECT_TRUE(shows_pattern(layer.screen().page(), 9, kNoPattern, {})) << "nothing of it is drawn";
  });
}

// Whole battle frames, the hostile section before it included: the shot fired from the
// nose crosses two pixels per frame while the player stays level.
TEST(HostileLaser, InBattleFramesALevelShotCrossesTwoPixelsPerFrame) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    ASSERT_EQ(game.step(Label::L300), Label::L1000);
    GameState& s = game.state();
    hostile_ship_at(s, 128, 128);
    s.badHull = 40;
    s.mgunChosen = 1;  // the gun chosen and spent: the hull counts laser hits only
    Label next = Label::L1000;
    for (int frame = 1; frame <= 10; ++frame) {
      step_until(game, next, Label::L4444);
      next = game.step(Label::L2500);  // the key loop's polls skipped
    }
    EXPECT_EQ(s.shotX, 29);
    EXPECT_EQ(s.by, 128);
    EXPECT_EQ(s.laserOn, 1);
    EXPECT_EQ(layer.screen().page().at(28, 131), 7) << "head of the iron pattern";
    EXPECT_EQ(s.hull, 100);
  });
}

}  // namespace
