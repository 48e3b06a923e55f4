// The player's ammunition shot (label 2020): each kind's pattern on the page and its
// movement, the hit boxes of the brown enemies and the hostile ship (reference point only,
// bounds inclusive, targets on screen only), damage, acid and deletion, the credit at the
// shot rates, and the end at the left edge with the nuke's detonation.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/game/game_harness.h"
#include "tests/support/page_snapshot.h"

namespace {

using namespace game_testing;
using game::kBrownSlots;
using testing_support::page_equals;
using testing_support::PageSnapshot;
using testing_support::snapshot;

// A kind's pattern as the page shows it: rows -1, 0 and +1 around the reference point,
// columns -14 to 0 ('.' is no pixel).
using PatternRows = std::array<const char*, 3>;
constexpr PatternRows kNoPattern = {"...............", "...............", "..............."};
constexpr PatternRows kMgun4 = {"...............", "......7...7.7.7", "..............."};
constexpr PatternRows kMgun8 = {"...............", "7.7.7.7.7.7.7.7", "..............."};
constexpr PatternRows kMissileA = {"......77777744.", "......777777444", "......77777744."};
constexpr PatternRows kMissileS = {"......77777722.", "......777777222", "......77777722."};
constexpr PatternRows kAcid = {"...............", "........2222222", "........2222..."};
constexpr PatternRows kNuke = {"......88888822.", "......777777222", "......88888822."};

struct AmmoKind {
  const char* ammoType;
  float kind;
  PatternRows pattern;
};
constexpr std::array<AmmoKind, 8> kAmmoKinds = {{
    {"mgun 4 b", 1, kMgun4},
    {"mgun 4 a", 1, kMgun4},
    {"mgun 8 b", 2, kMgun8},
    {"mgun 8 a", 2, kMgun8},
    {"missle a", 3, kMissileA},
    {"missle s", 4, kMissileS},
    {"q acid", 5, kAcid},
    {"nuke", 6, kNuke},
}};

const PatternRows& pattern_of_kind(float kind) {
  for (const AmmoKind& a : kAmmoKinds) {
    if (a.kind == kind) return a.pattern;
  }
  return kNoPattern;
}

// Draws `rows` with its reference point at (x, y) through the layer, on the page as it is.
void draw_expected(platform::Layer& layer, const PatternRows& rows, int x, int y) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 15; ++column) {
      const char c = rows[static_cast<std::size_t>(row)][column];
      if (c != '.') {
        layer.draw_point(static_cast<float>(x + column - 14), static_cast<float>(y + row - 1),
                         static_cast<float>(c - '0'));
      }
    }
  }
}

// The page with only `rows` at (x, y), drawn on a cleared page; the page is cleared again.
PageSnapshot expected_page(platform::Layer& layer, const PatternRows& rows, int x, int y) {
  layer.clear_screen();
  draw_expected(layer, rows, x, y);
  PageSnapshot expected = snapshot(layer.screen().page());
  layer.clear_screen();
  return expected;
}

// A shot in flight with ammunition left; start-up leaves no brown enemy and no hostile ship
// on screen.
void put_shot(GameState& s, const char* ammoType, float x, float y) {
  s.ammoType = ammoType;
  s.ammoCount = 5;
  s.ammoDamage = 3;
  s.playerShotInFlight = 1;
  s.playerShotX = x;
  s.playerShotY = y;
}

// One run of the shot section on a cleared page.
Label shot_frame(Game& game, platform::Layer& layer) {
  layer.clear_screen();
  return game.step(Label::L2020);
}

TEST(PlayerShot, EachAmmunitionDrawsItsPatternAtTheReferencePointAndMovesOneLeft) {
  struct Place {
    int x, y;
  };
  // Mid-page, and at the page's top and bottom rows and left edge, where points are clipped.
  const Place places[] = {{300, 100}, {4, 0}, {510, 349}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    const GameState start = game.state();
    for (const Place& place : places) {
      for (const AmmoKind& ammo : kAmmoKinds) {
        game.state() = start;
        GameState& s = game.state();
        put_shot(s, ammo.ammoType, static_cast<float>(place.x), static_cast<float>(place.y));
        const PageSnapshot expected = expected_page(layer, ammo.pattern, place.x, place.y);
        EXPECT_EQ(shot_frame(game, layer), Label::L2010) << ammo.ammoType;
        EXPECT_TRUE(page_equals(layer.screen().page(), expected))
            << ammo.ammoType << " at (" << place.x << ", " << place.y << ")";
        EXPECT_EQ(s.playerShotShape, ammo.kind) << ammo.ammoType;
        EXPECT_EQ(s.playerShotX, static_cast<float>(place.x - 1)) << ammo.ammoType;
        EXPECT_EQ(s.playerShotY, static_cast<float>(place.y)) << ammo.ammoType;
        EXPECT_EQ(s.playerShotInFlight, 1) << ammo.ammoType;
      }
    }
  });
}

TEST(PlayerShot, KindFollowsTheCurrentAmmunitionAndOtherTextsKeepIt) {
  struct Frame {
    const char* ammoType;
    float kindAfter;
  };
  // One shot in flight, its ammunition changed between frames (as a store visit does).
  const Frame frames[] = {
      {"mgun 8 b", 2}, {"missle s", 4}, {"MGUN 4 B", 4}, {"", 4}, {"mgun 4 b ", 4}, {"nuke", 6}, {"q acid", 5},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    put_shot(s, "mgun 8 b", 300, 100);
    for (const Frame& f : frames) {
      s.ammoType = f.ammoType;
      const int x = static_cast<int>(s.playerShotX);
      const PageSnapshot expected = expected_page(layer, pattern_of_kind(f.kindAfter), x, 100);
      shot_frame(game, layer);
      EXPECT_EQ(s.playerShotShape, f.kindAfter) << "\"" << f.ammoType << "\"";
      EXPECT_TRUE(page_equals(layer.screen().page(), expected)) << "\"" << f.ammoType << "\"";
    }
    // Kind 0 (no ammunition text matched yet) draws nothing but still flies.
    s.playerShotShape = 0;
    s.ammoType = "laser";
    const float x = s.playerShotX;
    shot_frame(game, layer);
    EXPECT_TRUE(page_equals(layer.screen().page(), expected_page(layer, kNoPattern, 0, 0)));
    EXPECT_EQ(s.playerShotX, x - 1);
  });
}

TEST(PlayerShot, FiredShotStartsBelowTheShipAndEndsAtTheLeftEdgeAfter510Frames) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    ASSERT_EQ(game.step(Label::L300), Label::L1000);
    s.ammoType = "mgun 4 b";
    s.ammoCount = 2;
    type_ahead(layer, "6");
    game.step(Label::L4444);
    ASSERT_EQ(s.playerShotInFlight, 1);
    EXPECT_EQ(s.playerShotX, 510);
    EXPECT_EQ(s.playerShotY, 141);
    EXPECT_EQ(s.ammoCount, 1);

    int frames = 0;
    while (s.playerShotInFlight == 1 && frames < 600) {
      const float x = s.playerShotX;
      ASSERT_EQ(x, static_cast<float>(510 - frames));
      shot_frame(game, layer);
      ++frames;
      ASSERT_EQ(layer.screen().page().at(static_cast<int>(x), 141), 7) << "reference point drawn at x " << x;
      if (s.playerShotInFlight == 1) {
        ASSERT_EQ(s.playerShotX, x - 1);
      }
    }
    EXPECT_EQ(frames, 510) << "drawn at 510 down to 1, ended after its move to 0";
    EXPECT_EQ(s.playerShotX, 0);
    EXPECT_EQ(s.playerShotShape, 0);
    EXPECT_EQ(s.nukeBlast, 0);
    EXPECT_EQ(s.ammoCount, 1);
  });
}

TEST(PlayerShot, NothingRunsWithoutAmmunitionOrAShotUntilAmmunitionIsBought) {
  struct Case {
    float ammoCount, inFlight;
  };
  const Case cases[] = {{0, 1}, {3, 0}, {0, 0}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    const GameState start = game.state();
    const PageSnapshot blank = expected_page(layer, kNoPattern, 0, 0);
    for (const Case& c : cases) {
      game.state() = start;
      GameState& s = game.state();
      put_shot(s, "mgun 4 b", 300, 100);
      s.ammoCount = c.ammoCount;
      s.playerShotInFlight = c.inFlight;
      s.dropMaterial = "gold";
      EXPECT_EQ(shot_frame(game, layer), Label::L2010);
      EXPECT_TRUE(page_equals(layer.screen().page(), blank)) << "ammo " << c.ammoCount << " in flight " << c.inFlight;
      EXPECT_EQ(s.playerShotX, 300);
      EXPECT_EQ(s.playerShotShape, 0);
      EXPECT_EQ(s.money, start.money) << "no credit at the shot rates";
      EXPECT_EQ(s.dropMaterial, "gold");
    }
    // The last shot of a load stood where it was fired; new ammunition sends it on with
    // the new kind, and the credit runs again.
    GameState& s = game.state();
    s.ammoCount = 4;
    s.ammoType = "missle a";
    s.playerShotInFlight = 1;
    const PageSnapshot expected = expected_page(layer, kMissileA, 300, 100);
    shot_frame(game, layer);
    EXPECT_TRUE(page_equals(layer.screen().page(), expected));
    EXPECT_EQ(s.playerShotX, 299);
    EXPECT_EQ(s.money, start.money + 350);
    EXPECT_EQ(s.dropMaterial, "");
  });
}

TEST(PlayerShot, BrownEnemyHitBoxOfEachSlotAndTheCreditWhenAllMiss) {
  struct Case {
    float xAfterMove, y;
    bool hit;
  };
  // Enemy at (200, 100): rows 98 to 112, columns up to 203 with no lower bound.
  const Case cases[] = {{150, 105, true},  {150, 98, true},  {150, 97, false}, {150, 112, true},
                        {150, 113, false}, {203, 105, true}, {204, 105, false}, {-40, 105, true}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    const GameState start = game.state();
    for (std::size_t target = 0; target < kBrownSlots.size(); ++target) {
      for (const bool inUse : {true, false}) {
        for (const Case& c : cases) {
          game.state() = start;
          GameState& s = game.state();
          // The other slots are in use, below the shot's rows.
          for (const auto& slot : kBrownSlots) {
            s.*slot.active = 1;
            s.*slot.roll = 1;
            s.*slot.x = 100;
            s.*slot.y = 300;
          }
          const auto& slot = kBrownSlots[target];
          s.*slot.active = inUse ? 1.0f : 0.0f;
          s.*slot.x = 200;
          s.*slot.y = 100;
          put_shot(s, "mgun 4 b", c.xAfterMove + 1, c.y);
          s.dropMaterial = "diamond";
          const bool hit = inUse && c.hit;
          const Label next = shot_frame(game, layer);
          const std::string where = "slot " + std::to_string(target) + (inUse ? "" : " (free)") + " shot (" +
                                    std::to_string(c.xAfterMove) + ", " + std::to_string(c.y) + ")";
          EXPECT_EQ(next, hit ? slot.shotKill : Label::L2010) << where;
          // A kill leaves the shot in flight, also past the left edge; a miss there ends it.
          EXPECT_EQ(s.playerShotInFlight, hit || c.xAfterMove > 0 ? 1 : 0) << where;
          EXPECT_EQ(s.playerShotX, c.xAfterMove) << where;
          EXPECT_EQ(s.money, start.money + (hit ? 0.0f : 800.0f)) << where << ": diamond at the shot rates";
          EXPECT_EQ(s.dropMaterial, hit ? "diamond" : "") << where;
        }
      }
    }
  });
}

TEST(PlayerShot, TheFirstSlotInUseInTheBoxIsHit) {
  struct Case {
    std::array<float, 3> active;
    Label next;
  };
  const Case cases[] = {{{1, 1, 1}, Label::L2360}, {{0, 1, 1}, Label::L2370}, {{0, 0, 1}, Label::L2380},
                        {{1, 0, 1}, Label::L2360}, {{0, 0, 0}, Label::L2010}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    for (const Case& c : cases) {
      GameState& s = game.state();
      for (std::size_t i = 0; i < kBrownSlots.size(); ++i) {
        s.*kBrownSlots[i].active = c.active[i];
        s.*kBrownSlots[i].x = 200;
        s.*kBrownSlots[i].y = 100;
      }
      put_shot(s, "missle a", 190, 100);
      EXPECT_EQ(shot_frame(game, layer), c.next) << c.active[0] << c.active[1] << c.active[2];
    }
  });
}

TEST(PlayerShot, HostileShipHitBoxOnlyWhileTheShipIsOnScreen) {
  struct Case {
    float xAfterMove, y, badActive;
    bool hit;
  };
  // Ship at (200, 100): rows 100 to 116, columns up to 200 with no lower bound.
  const Case cases[] = {{200, 108, 1, true},  {201, 108, 1, false}, {150, 108, 1, true}, {200, 100, 1, true},
                        {200, 99, 1, false},  {200, 116, 1, true},  {200, 117, 1, false}, {200, 108, 0, false},
                        {150, 100, 0, false}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    const GameState start = game.state();
    for (const Case& c : cases) {
      game.state() = start;
      GameState& s = game.state();
      s.bx = 200;
      s.by = 100;
      s.badActive = c.badActive;
      s.badHull = 50;
      put_shot(s, "missle a", c.xAfterMove + 1, c.y);
      shot_frame(game, layer);
      EXPECT_EQ(s.badHull, c.hit ? 47 : 50) << "shot (" << c.xAfterMove << ", " << c.y << ") active " << c.badActive;
      EXPECT_EQ(s.playerShotInFlight, c.hit ? 0 : 1) << "shot (" << c.xAfterMove << ", " << c.y << ")";
    }
  });
}

TEST(PlayerShot, EachKindAgainstTheShipAtTheLeftEdge) {
  struct Case {
    const char* ammoType;
    // After the frames in which the shot moves to x 2, 1 and 0 (the ship at bx 1).
    std::array<float, 3> hull, inFlight, acid;
  };
  const Case cases[] = {
      {"mgun 4 b", {50, 47, 47}, {1, 1, 0}, {0, 0, 0}},  {"mgun 8 a", {50, 47, 47}, {1, 1, 0}, {0, 0, 0}},
      {"missle a", {50, 47, 47}, {1, 0, 0}, {0, 0, 0}},  {"missle s", {50, 47, 47}, {1, 0, 0}, {0, 0, 0}},
      {"q acid", {50, 50, 50}, {1, 1, 0}, {0, 1, 1}},    {"nuke", {50, 50, 50}, {1, 1, 0}, {0, 0, 0}},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    const GameState start = game.state();
    for (const Case& c : cases) {
      game.state() = start;
      GameState& s = game.state();
      s.bx = 1;
      s.by = 100;
      s.badActive = 1;
      s.badHull = 50;
      put_shot(s, c.ammoType, 3, 108);
      for (std::size_t frame = 0; frame < 3; ++frame) {
        s.acidFlag = 0;  // to see each frame's own mark
        shot_frame(game, layer);
        EXPECT_EQ(s.badHull, c.hull[frame]) << c.ammoType << " frame at x " << 2 - static_cast<int>(frame);
        EXPECT_EQ(s.playerShotInFlight, c.inFlight[frame]) << c.ammoType << " frame " << frame;
        EXPECT_EQ(s.acidFlag, c.acid[frame]) << c.ammoType << " frame " << frame;
      }
      EXPECT_EQ(s.kills, 0) << c.ammoType;
      EXPECT_EQ(s.badActive, 1) << c.ammoType;
      EXPECT_EQ(s.nukeBlast, std::string(c.ammoType) == "nuke" ? 1 : 0) << c.ammoType;
    }
  });
}

TEST(PlayerShot, DeletionScoresOnceAndAcidAfterItStays) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    const GameState start = game.state();
    GameState& s = game.state();
    // Two 8-dot shots of damage 3 against 5 hull points.
    s.bx = 1;
    s.by = 100;
    s.badActive = 1;
    s.badRoll = 1;
    s.badHull = 5;
    s.acidFlag = 1;
    put_shot(s, "mgun 8 b", 3, 100);
    for (int frame = 0; frame < 3; ++frame) shot_frame(game, layer);
    EXPECT_EQ(s.badHull, 2);
    EXPECT_EQ(s.playerShotInFlight, 0);
    EXPECT_EQ(s.kills, 0);
    put_shot(s, "mgun 8 b", 3, 100);
    shot_frame(game, layer);
    shot_frame(game, layer);  // at x 1: deleted
    EXPECT_EQ(s.badHull, -1);
    EXPECT_EQ(s.badActive, 0);
    EXPECT_EQ(s.badRoll, 0);
    EXPECT_EQ(s.acidFlag, 0);
    EXPECT_EQ(s.kills, 1);
    EXPECT_EQ(s.score, 300);
    shot_frame(game, layer);  // at x 0: the ship is gone
    EXPECT_EQ(s.kills, 1);
    EXPECT_EQ(s.score, 300);
    EXPECT_EQ(s.playerShotInFlight, 0);

    struct Case {
      const char* ammoType;
      float hullBefore, acidAfter, inFlightAfter;
    };
    // Kinds without damage delete only a ship whose hull is already gone.
    const Case cases[] = {{"q acid", 0, 1, 1}, {"nuke", -1, 0, 1}, {"missle s", 3, 0, 0}, {"mgun 4 a", 0, 0, 1}};
    for (const Case& c : cases) {
      game.state() = start;
      s.bx = 1;
      s.by = 100;
      s.badActive = 1;
      s.badRoll = 1;
      s.badHull = c.hullBefore;
      s.acidFlag = 1;
      s.score = 1000;
      put_shot(s, c.ammoType, 3, 116);  // to x 2: no hit yet; the hit is at x 1
      shot_frame(game, layer);
      shot_frame(game, layer);
      EXPECT_EQ(s.badActive, 0) << c.ammoType;
      EXPECT_EQ(s.badRoll, 0) << c.ammoType;
      EXPECT_EQ(s.kills, 1) << c.ammoType;
      EXPECT_EQ(s.score, 1300) << c.ammoType;
      EXPECT_EQ(s.acidFlag, c.acidAfter) << c.ammoType;
      EXPECT_EQ(s.playerShotInFlight, c.inFlightAfter) << c.ammoType;
    }
  });
}

TEST(PlayerShot, NukeFiredAt100DetonatesAt0And113WithASmallCircle) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    ASSERT_EQ(game.step(Label::L300), Label::L1000);
    s.playerY = 100;
    s.ammoType = "nuke";
    s.ammoCount = 3;
    s.nukeTimer = 300;  // a blast's count is not touched by a detonation
    type_ahead(layer, "6");
    game.step(Label::L4444);
    while (s.playerShotX > 1) game.step(Label::L2020);
    EXPECT_EQ(s.nukeBlast, 0);

    // The last frame: the pattern at x 1, then the circle of radius 16 around (0, 113).
    layer.clear_screen();
    draw_expected(layer, kNuke, 1, 113);
    layer.draw_circle(0, 113, 16, 2);
    const PageSnapshot expected = snapshot(layer.screen().page());
    EXPECT_EQ(shot_frame(game, layer), Label::L2010);
    EXPECT_TRUE(page_equals(layer.screen().page(), expected));
    EXPECT_EQ(layer.screen().page().at(16, 113), 2) << "the circle's right end";
    EXPECT_EQ(s.nukeBlast, 1);
    EXPECT_EQ(s.nukeX, 0);
    EXPECT_EQ(s.nukeY, 113);
    EXPECT_EQ(s.nukeTimer, 300);
    EXPECT_EQ(s.playerShotInFlight, 0);
    EXPECT_EQ(s.playerShotShape, 0);

    // The same frame's blast draws its own circle of radius 24 around the same centre.
    game.nuke_blast();
    EXPECT_EQ(layer.screen().page().at(24, 113), 2);
    EXPECT_EQ(layer.screen().page().at(16, 113), 2);
  });
}

TEST(PlayerShot, AKillAtTheLeftEdgeDelaysTheEndToTheNextFrame) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    s.activeA = 1;
    s.rollA = 1;
    s.xA = 1;
    s.yA = 55;
    put_shot(s, "nuke", 1, 60);
    ASSERT_EQ(shot_frame(game, layer), Label::L2360);
    EXPECT_EQ(s.playerShotX, 0);
    EXPECT_EQ(s.playerShotInFlight, 1) << "the frame restarts before the edge test";
    EXPECT_EQ(s.nukeBlast, 0);
    EXPECT_EQ(step_until(game, Label::L2360, Label::L1000), 2) << "the kill block and its end label";
    EXPECT_EQ(s.activeA, 0);

    // Slot A is free now and not hit again; the shot ends at x -1, where the nuke detonates.
    EXPECT_EQ(shot_frame(game, layer), Label::L2010);
    EXPECT_EQ(s.playerShotInFlight, 0);
    EXPECT_EQ(s.nukeBlast, 1);
    EXPECT_EQ(s.nukeX, -1);
    EXPECT_EQ(s.nukeY, 60);
  });
}

}  // namespace
