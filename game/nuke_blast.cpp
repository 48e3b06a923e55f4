// The nuke blast (label 2010's first step): while a blast is on, its circle is drawn in
// every frame, and each frame in which the hostile ship's top row lies in the blast's band
// of 48 rows takes 2 hull points from a ship on screen and counts towards the 500 frames
// that end the blast.
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 16000.
constexpr unsigned kSourcePage = 16;
namespace {

constexpr float kBlastRadius = 24;
constexpr float kBlastColour = 2;
constexpr Ext kBandHalfHeight = 24;  // the band is nukeY - 24 up to, not including, nukeY + 24
constexpr float kBlastDamage = 2;
constexpr float kBlastFrames = 500;

}  // namespace

// Only the ship's top row is tested, and `by` keeps the last ship's row while none is on
// screen, so frames go on counting after a deletion. A deletion by the blast scores
// nothing and leaves the acid where it was.
void Game::nuke_blast() {
  if (TEST(nukeBlast != 1)) return;
  STMT(layer_.draw_circle(nukeX, nukeY, kBlastRadius, kBlastColour));
  if (TEST(!(nukeY - kBandHalfHeight <= by && by < nukeY + kBandHalfHeight))) return;
  if (TEST(badActive == 1)) {
    STMT(badHull = stored(static_cast<Ext>(badHull) - kBlastDamage));
    if (TEST(badHull <= 0)) delete_hostile_ship(std::nullopt);
  }
  STMT(nukeTimer = stored(nukeTimer + 1.0L));
  if (TEST(nukeTimer == kBlastFrames)) {
    STMT(nukeBlast = 0);
    STMT(nukeTimer = 0);
  }
}

}  // namespace game
