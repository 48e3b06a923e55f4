// The player's laser, and the patterns both lasers draw: the pattern each material text
// chooses (kept when none matches), the beam's flight to the left edge, its hit boxes on
// the brown enemies in use and on the hostile ship while one is on screen, the damage by
// laserPower and the deletion for 300 points and a kill.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/game/game_harness.h"
#include "tests/game/laser_picture.h"

namespace {

using namespace game_testing;

// A beam in flight at (x, y) from a laser element of `material`; nothing to hit.
void beam_at(GameState& s, float x, float y, const std::string& material) {
  s.playerLaserInFlight = 1;
  s.playerLaserX = x;
  s.playerLaserY = y;
  s.laserType = material;
  s.activeA = s.activeB = s.activeC = 0;
  s.badActive = 0;
  s.dropMaterial = "";
}

// Each material case runs twice, once through the hostile shot at label 2110 and once through the
// player's beam, both with their head at (100, 200). Text is matched exactly, so "Iron" and "iron
// " match nothing and keep the earlier pattern: "Iron" after pattern 2 stays 2 and draws
// kPattern2.
TEST(LaserPatterns, BothLasersDrawThePatternTheirMaterialTextChooses) {
  struct Case {
    std::string material;
    // A shape of 0 stands for no pattern yet, which draws nothing when no material matches.
    float before;  // the pattern chosen earlier
    const LaserPicture* picture;
    float after;
  };
  const Case cases[] = {
      {"steel", 0, &kPattern1, 1},     {"iron", 4, &kPattern1, 1},        {"graphene", 0, &kPattern2, 2},
      {"lithium", 1, &kPattern2, 2},   {"uranium", 0, &kPattern3, 3},     {"plutonium", 2, &kPattern3, 3},
      {"thermites", 0, &kPattern4, 4},
      // No match: the pattern chosen earlier stays, and none at all draws nothing.
      {"", 0, &kNoPattern, 0},         {"", 3, &kPattern3, 3},            {"Iron", 2, &kPattern2, 2},
      {"iron ", 4, &kPattern4, 4},     {"silver", 1, &kPattern1, 1},      {"nuke", 0, &kNoPattern, 0},
  };
  enum class Laser { hostile, player };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    for (const Laser laser : {Laser::hostile, Laser::player}) {
      for (const Case& c : cases) {
        GameState& s = game.state();
        const char* which = laser == Laser::hostile ? "hostile shot" : "player's beam";
        // Colour 9 fills the page so shows_pattern can demand 9 at every pixel outside the
        // pattern.
        layer.screen().page().fill(9);
        float shape = 0;
        if (laser == Laser::hostile) {
          s.laserOn = 1;
          s.laserLaunched = 1;
          s.shotX = 100;
          s.shotY = 200;
          // With the player's ship at row 0 the hostile shot at row 200 has nothing to hit, so
          // this frame only draws and moves on to label 2020.
          s.playerY = 0;  // out of reach
          s.badLaser = c.material;
          s.shotShape = c.before;
          EXPECT_EQ(game.step(Label::L2110), Label::L2020);
          shape = s.shotShape;
        } else {
          beam_at(s, 100, 200, c.material);
          s.playerLaserShape = c.before;
          // The player's section returns no label unless a brown enemy is killed; beam_at has
          // switched every target off, so this frame only chooses, draws and moves the beam.
          EXPECT_EQ(game.player_laser_section(), std::nullopt);
          shape = s.playerLaserShape;
        }
        EXPECT_EQ(shape, c.after) << which << ", \"" << c.material << "\"";
        EXPECT_TRUE(shows_pattern(layer.screen().page(), 9, *c.picture, {{100, 200}}))
            << which << ", \"" << c.material << "\" after pattern " << c.before;
      }
    }
  });
}

// A beam not in flight is parked at x 512 each frame, chooses no pattern, draws nothing and
// credits no pending material.
TEST(PlayerLaser, IdleBeamIsHeldAt512AndDoesNothing) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    beam_at(s, 300, 131, "steel");
    s.playerLaserInFlight = 0;
    s.dropMaterial = "diamond";
    const float money = s.money;
    layer.screen().page().fill(9);
    EXPECT_EQ(game.player_laser_section(), std::nullopt);
    EXPECT_EQ(s.playerLaserX, 512);
    EXPECT_EQ(s.playerLaserShape, 0) << "no pattern chosen";
    EXPECT_EQ(s.dropMaterial, "diamond") << "no credit without a beam";
    EXPECT_EQ(s.money, money);
    EXPECT_TRUE(shows_pattern(layer.screen().page(), 9, kNoPattern, {}));
  });
}

// Fired at x 510 (key "4" with the ship at y 128): drawn first at 510, then one pixel
// further left each frame; the frame that moves it to x 0 ends it.
TEST(PlayerLaser, BeamFliesOnePixelLeftPerFrameAndEndsAtTheLeftEdge) {
  // Rows -40 and 400 lie off the page, so shows_pattern skips every beam pixel there and the beam
  // still counts its 510 frames.
  for (const float y : {131.0f, -40.0f, 400.0f}) {
    HeadlessHost host;
    run_with_game(host, [&](Game& game, platform::Layer& layer) {
      GameState& s = game.state();
      beam_at(s, 510, y, "steel");
      int frames = 0;
      while (s.playerLaserInFlight == 1) {
        ++frames;
        layer.screen().page().fill(9);
        ASSERT_EQ(game.player_laser_section(), std::nullopt);
        // The beam is drawn before it moves: frame 1 draws the head at 510 and leaves x at 509, so
        // frame n draws at 511 - n.
        ASSERT_TRUE(shows_pattern(layer.screen().page(), 9, kPattern1, {{511 - frames, static_cast<int>(y)}}))
            << "y " << y << " frame " << frames;
        ASSERT_LE(frames, 600);
      }
      // From x 510 the 510th frame moves the beam to 0, and that frame's end test takes it out of
      // flight.
      EXPECT_EQ(frames, 510) << "y " << y;
      EXPECT_EQ(s.playerLaserX, 0);
      // One more frame after the end parks the beam at 512.
      game.player_laser_section();
      EXPECT_EQ(s.playerLaserX, 512) << "held at 512 once ended";
    });
  }
}

// An enemy at (200, 100) is hit when the moved beam stands at x 203 or less and on rows 100 to
// 110. Slots are tested A, then B, then C, and only the first hit counts.
TEST(PlayerLaser, KillsTheFirstBrownEnemyInUseWhoseBoxHoldsTheBeam) {
  struct Enemy {
    float active, x, y;
  };
  struct Case {
    const char* what;
    Enemy a, b, c;
    float beamX, beamY;  // before the frame's move
    int killed;          // slot 0, 1, 2, or -1 for none
  };
  // A slot with active 0 is not in use, so zeros here mean an empty slot.
  const Enemy none{0, 0, 0};
  const Case cases[] = {
      {"top row of the box", {1, 200, 100}, none, none, 204, 100, 0},
      {"ten rows down, below the picture", {1, 200, 100}, none, none, 204, 110, 0},
      {"eleven rows down", {1, 200, 100}, none, none, 204, 111, -1},
      {"one row above", {1, 200, 100}, none, none, 204, 99, -1},
      {"not yet at the enemy's column 3", {1, 200, 100}, none, none, 205, 100, -1},
      {"far past the enemy, at x 0: no left edge", {1, 200, 100}, none, none, 1, 105, 0},
      {"an enemy just arrived at x 2, the beam moved to x 4", {1, 2, 100}, none, none, 5, 100, 0},
      {"a slot not in use is never hit", {0, 200, 100}, none, none, 204, 100, -1},
      {"slot B alone", none, {1, 300, 50}, none, 250, 55, 1},
      {"slot C alone", none, none, {1, 400, 300}, 380, 310, 2},
      {"A before B and C", {1, 300, 50}, {1, 300, 50}, {1, 300, 50}, 303, 50, 0},
      {"B before C", {0, 300, 50}, {1, 300, 50}, {1, 300, 50}, 303, 50, 1},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    for (const Case& c : cases) {
      GameState& s = game.state();
      beam_at(s, c.beamX, c.beamY, "iron");
      const Enemy enemies[] = {c.a, c.b, c.c};
      for (std::size_t i = 0; i < game::kBrownSlots.size(); ++i) {
        const game::BrownSlot& slot = game::kBrownSlots[i];
        // Slots are written through the member pointers of kBrownSlots; roll follows active so a
        // slot in use is also rolling.
        s.*slot.active = enemies[i].active;
        s.*slot.roll = enemies[i].active;
        s.*slot.x = enemies[i].x;
        s.*slot.y = enemies[i].y;
      }
      const float score = s.score;
      // A hostile ship in the beam's box too: a kill leaves the section before the ship's
      // test and the end test.
      s.badActive = 1;
      s.bx = 1;
      s.by = c.beamY;
      s.badHull = 40;
      s.laserPower = 3;
      // A kill returns the slot's laserKillEnd label and leaves the section at once.
      const std::optional<Label> next = game.player_laser_section();
      if (c.killed < 0) {
        EXPECT_EQ(next, std::nullopt) << c.what;
        EXPECT_EQ(s.score, score) << c.what;
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(s.*game::kBrownSlots[i].active, enemies[i].active) << c.what;
      } else {
        const game::BrownSlot& slot = game::kBrownSlots[static_cast<std::size_t>(c.killed)];
        EXPECT_EQ(next, slot.laserKillEnd) << c.what;
        // A brown enemy killed by the beam is worth 50 points.
        EXPECT_EQ(s.score, score + 50) << c.what;
        EXPECT_EQ(s.*slot.active, 0) << c.what << ": the slot is freed";
        for (std::size_t i = 0; i < 3; ++i) {
          if (i != static_cast<std::size_t>(c.killed)) {
            EXPECT_EQ(s.*game::kBrownSlots[i].active, enemies[i].active) << c.what << ": slot " << i;
          }
        }
        EXPECT_EQ(s.badHull, 40) << c.what << ": the hostile ship is not tested in a kill frame";
      }
      // In a kill frame the beam keeps its moved place rather than going back to 512, and stays in
      // flight.
      EXPECT_EQ(s.playerLaserX, c.beamX - 1) << c.what << ": the beam stays where it is";
      EXPECT_EQ(s.playerLaserInFlight, 1) << c.what;
    }
  });
}

// The ship's box runs over rows 200 to 216 and is hit when the moved beam stands at x 1 or less;
// there is no left bound, so x -6 still hits.
TEST(PlayerLaser, HitsTheHostileShipOnlyWhileOneIsOnScreen) {
  struct Case {
    const char* what;
    float badActive;
    float beamX, beamY;  // before the move; the ship stands at (1, 200)
    bool hit;
  };
  const Case cases[] = {
      {"reaching x 1, top row", 1, 2, 200, true},
      {"16 rows down", 1, 2, 216, true},
      {"17 rows down", 1, 2, 217, false},
      {"one row above", 1, 2, 199, false},
      {"at x 2 after the move", 1, 3, 208, false},
      {"no left edge", 1, -5, 208, true},
      {"moved to x 0: the hit sends it back before the end test", 1, 1, 208, true},
      {"no ship on screen", 0, 2, 208, false},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    for (const Case& c : cases) {
      GameState& s = game.state();
      beam_at(s, c.beamX, c.beamY, "iron");
      s.laserPower = 3;
      s.badActive = c.badActive;
      s.bx = 1;
      s.by = 200;
      s.badHull = 40;
      EXPECT_EQ(game.player_laser_section(), std::nullopt) << c.what;
      // Each hit takes laserPower off the hull: 40 - 3 = 37.
      EXPECT_EQ(s.badHull, c.hit ? 37 : 40) << c.what;
      if (c.hit) {
        // A hit sends the beam back to 512 before the end test, so even the case that moved to x 0
        // stays in flight.
        EXPECT_EQ(s.playerLaserX, 512) << c.what;
        EXPECT_EQ(s.playerLaserInFlight, 1) << c.what;
      } else {
        EXPECT_EQ(s.playerLaserX, c.beamX - 1) << c.what;
        // On a miss the end test ends the flight only once the moved beam stands at x 0 or less.
        EXPECT_EQ(s.playerLaserInFlight, c.beamX - 1 > 0 ? 1 : 0) << c.what;
      }
      EXPECT_EQ(s.badActive, c.badActive) << c.what;
    }
  });
}

// The ship is deleted when the hull left after the hit is 0 or less: 3 - 3 = 0 and 2 - 3 = -1
// delete, 4 - 3 = 1 and 40 - 0 = 40 do not, and 0 - 0 = 0 deletes even with power 0.
TEST(PlayerLaser, DeletionGivesAKillAnd300PointsAndClearsTheAcid) {
  struct Case {
    float badHull, laserPower;
    bool deleted;
  };
  // A beam with no element bought (power 0) still goes back to x 512.
  const Case cases[] = {{3, 3, true}, {2, 3, true}, {4, 3, false}, {40, 0, false}, {0, 0, true}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    for (const Case& c : cases) {
      GameState& s = game.state();
      // A beam at x 2 on row 205 moves to x 1 inside the ship's box at (1, 200), so every case is
      // a hit.
      beam_at(s, 2, 205, "");
      s.laserPower = c.laserPower;
      s.badActive = 1;
      s.badRoll = 1;
      s.acidFlag = 1;
      s.bx = 1;
      s.by = 200;
      s.badHull = c.badHull;
      const float kills = s.kills;
      const float score = s.score;
      game.player_laser_section();
      EXPECT_EQ(s.badHull, c.badHull - c.laserPower);
      EXPECT_EQ(s.badActive, c.deleted ? 0 : 1) << "hull " << c.badHull << " power " << c.laserPower;
      EXPECT_EQ(s.badRoll, c.deleted ? 0 : 1);
      // Deletion by the beam also clears the acid flag, unlike deletion by the nuke blast.
      EXPECT_EQ(s.acidFlag, c.deleted ? 0 : 1);
      EXPECT_EQ(s.kills, kills + (c.deleted ? 1 : 0));
      EXPECT_EQ(s.score, score + (c.deleted ? 300 : 0));
      EXPECT_EQ(s.playerLaserX, 512);
      EXPECT_EQ(s.playerLaserInFlight, 1);
    }
  });
}

// "iron" (power 3) against a ship with hull 40 that stays level: 14 hits, 511 frames
// apart, delete it; then the beam flies to the left edge.
TEST(PlayerLaser, IronBeamDeletesAHull40ShipWith14Hits511FramesApart) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    GameState& s = game.state();
    // Row 131 lies 6 rows below the ship's top at 125, inside its 17-row box.
    beam_at(s, 510, 131, "iron");
    s.laserPower = 3;
    s.badActive = 1;
    s.bx = 1;
    s.by = 125;
    s.badHull = 40;
    std::vector<int> hitFrames;
    int frame = 0;
    while (s.playerLaserInFlight == 1 && frame < 20000) {
      ++frame;
      const float hull = s.badHull;
      ASSERT_EQ(game.player_laser_section(), std::nullopt);
      // A hit frame is detected only by the hull changing.
      if (s.badHull != hull) hitFrames.push_back(frame);
    }
    ASSERT_EQ(hitFrames.size(), 14u);
    // Frame n leaves the beam at 510 - n, so it first reaches x 1 in frame 509.
    EXPECT_EQ(hitFrames[0], 509) << "tested at 509 after the first drawing at 510";
    // After a hit the beam restarts from 512 and needs 511 moves to reach x 1 again.
    for (std::size_t i = 1; i < hitFrames.size(); ++i) EXPECT_EQ(hitFrames[i] - hitFrames[i - 1], 511) << "hit " << i;
    // 13 hits leave 40 - 39 = 1, and the 14th takes the hull to -2 and deletes the ship for 300
    // points and a kill.
    EXPECT_EQ(s.badHull, -2);
    EXPECT_EQ(s.kills, 1);
    EXPECT_EQ(s.score, 300);
    // With the ship gone the last restart at 512 flies unhindered and takes 512 frames to reach x
    // 0.
    EXPECT_EQ(frame, hitFrames.back() + 512) << "from 512 back to the edge at x 0";
  });
}

TEST(PlayerLaser, MissingEveryEnemyCreditsAPendingMaterialAtLaserRates) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    GameState& s = game.state();
    // The beam at x 300 hits nothing, since beam_at switched every target off, so the miss path
    // credits the pending material.
    beam_at(s, 300, 131, "steel");
    s.dropMaterial = "diamond";
    const float money = s.money;
    game.player_laser_section();
    // A "diamond" is credited at 1500 on a laser miss, and the pending text is emptied so it is
    // not paid twice.
    EXPECT_EQ(s.money, money + 1500);
    EXPECT_EQ(s.dropMaterial, "");
  });
}

// Key "4" with the ship at y 128 starts the beam at (510, 131); the next frame draws it
// there first and leaves it at 509.
TEST(PlayerLaser, FiredByKey4IsDrawnFirstAt510InTheNextFrame) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    // Deploying first puts the ship at row 128, so the beam starts three rows lower at 131.
    ASSERT_EQ(game.step(Label::L300), Label::L1000);
    step_until(game, Label::L1000, Label::L4444);
    GameState& s = game.state();
    s.laserType = "steel";
    host.press_at_poll(layer.keyboard().polls() + 100, HeadlessHost::char_key('4'));
    // The key loop runs to label 2500, and one more step from there yields the label where the
    // next frame begins.
    const Label next = [&] {
      Label label = Label::L4444;
      while (label != Label::L2500) label = game.step(label);
      return game.step(label);
    }();
    // Key "4" sets the beam's start at x 510 without drawing or moving it.
    EXPECT_EQ(s.playerLaserX, 510);
    EXPECT_EQ(s.playerLaserY, 131);
    step_until(game, next, Label::L4444);
    EXPECT_EQ(s.playerLaserX, 509);
    // kPattern1 is "..77777", so with its head at 510 it covers x 506 to 510 in colour 7, and
    // "steel" chooses pattern 1.
    for (int x = 506; x <= 510; ++x) EXPECT_EQ(layer.screen().page().at(x, 131), 7) << "x " << x;
    EXPECT_EQ(s.playerLaserShape, 1);
  });
}

}  // namespace
