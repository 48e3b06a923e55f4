// The hostile laser: the level test, the aim step (label 2120), the track step (label
// 2130, the hostile ship's only movement, which also raises the machine gun's trigger) and
// the shot step (label 2110, with label 2310 inside it), closed by the dispatch. The
// routine has no sub-routines, so the flags back2120 and back2130 stand for the points the
// shot step returns to; the dispatch reads them after every pass.
//
// Net effect: while the hostile ship is level with the player (heights at most one pixel
// apart) the shot step runs twice a frame and the shot moves two pixels; while it is not,
// a fresh shot is launched and drawn at the nose every frame and never travels; with no
// hostile ship on screen the step runs once and a shot in flight moves one pixel.
#include <array>

#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 11000.
constexpr unsigned kSourcePage = 11;
namespace {

constexpr std::array<float, 6> kHitTones = {1000, 100, 1000, 100, 1000, 100};
constexpr float kShotEndX = 520;
constexpr Ext kHitRows = 16;  // the box reaches two rows below the 15-row ship

}  // namespace

// Not level, the player below or above: the laser goes off (a shot in flight is dropped)
// and the shot step's pass returns to the aim step. The two tests are made one after the
// other, each with its own check; the second only when the first fails.
Label Game::level_test() {
  if (TEST(playerY > by + 1.0L) || TEST(playerY < by - 1.0L)) {
    STMT(laserOn = 0);
    STMT(laserLaunched = 0);
    STMT(back2120 = 1);
    JUMP(Label::L2110);
  }
  return Label::L2120;
}

// Between them the two tests hold for any two heights, so the laser is always switched on
// here and the pass returns to the track step; a shot in flight stays in flight.
Label Game::label_2120() {
  LABEL();
  if (TEST(playerY > by - 1.0L) || TEST(playerY < by + 1.0L)) {
    STMT(laserOn = 1);
    STMT(back2130 = 1);
    JUMP(Label::L2110);
  }
  return Label::L2130;
}

// The trigger is raised only when the heights are equal before the move.
Label Game::label_2130() {
  LABEL();
  if (TEST(playerY == by)) STMT(mgunTrigger = 1);
  if (TEST(playerY > by)) STMT(by = stored(by + 1.0L));
  if (TEST(by > playerY)) STMT(by = stored(by - 1.0L));
  return Label::L2110;
}

Label Game::label_2110() {
  LABEL();
  if (TEST(laserOn == 1)) {
    if (TEST(laserLaunched != 1)) {
      STMT(laserLaunched = 1);
      STMT(shotX = stored(bx + 8.0L));  // one pixel in front of the nose, on the ship's fourth row
      STMT(shotY = stored(by + 3.0L));
    }
    LABEL();  // 2310
    // The shot's last pass: it is still drawn, moved and tested.
    if (TEST(shotX == kShotEndX)) {
      STMT(laserLaunched = 0);
      STMT(laserOn = 0);
    }
    // Chosen in every pass, so a shot in flight shows the current hostile ship's pattern.
    choose_laser_pattern(badLaser, shotShape);
    draw_laser_pattern(shotShape, shotX, shotY);
    STMT(shotX = stored(shotX + 1.0L));
    // Only the head counts. shotX takes every whole value, so one shot hits at most once,
    // and it flies on after a hit.
    if (TEST(shotY >= playerY && shotY <= playerY + kHitRows && shotX == playerX)) {
      for (float frequency : kHitTones) STMT(layer_.play_tone(frequency, 1));
      STMT(hull = stored(static_cast<Ext>(hull) - badLaserPower));
      if (TEST(hull <= 0)) JUMP(Label::L5000);
    }
  }
  // The dispatch: back to the step whose pass this was, else on to the machine gun.
  if (TEST(back2120 == 1)) {
    STMT(back2120 = 0);
    JUMP(Label::L2120);
  }
  if (TEST(back2130 == 1)) {
    STMT(back2130 = 0);
    JUMP(Label::L2130);
  }
  return machine_gun_section();
}

}  // namespace game
