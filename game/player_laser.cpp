// The player's laser section: the beam that key "4" fires flies one pixel left per frame
// in the pattern of the bought laser element, kills the first brown enemy in use whose
// box holds its reference point (the kill restarts the frame at label 1000 and leaves the
// beam where it is), credits a pending material at the laser rates, wears the hostile
// ship down by laserPower and goes back to x 512 on every hit on it, and ends at the left
// edge. Only the reference point is tested, never the drawn pattern.
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 17000.
constexpr unsigned kSourcePage = 17;
namespace {

constexpr float kBeamRestX = 512;       // where the beam is held idle and sent back after a hit
constexpr Ext kBrownBoxRows = 10;       // the box reaches three rows below the 8-row enemy
constexpr Ext kBrownBoxRightEdge = 3;   // no left edge: a beam past the enemy's front still hits
constexpr Ext kHostileBoxRows = 16;     // two rows below the 15-row ship
constexpr float kPointsPerDeletion = 300;

}  // namespace

std::optional<Label> Game::player_laser_section() {
  if (TEST(playerLaserInFlight == 0)) {
    STMT(playerLaserX = kBeamRestX);
    return std::nullopt;
  }
  // Chosen in every frame: a beam in flight shows the element bought now, and keeps its
  // last pattern when none is.
  choose_laser_pattern(laserType, playerLaserShape);
  draw_laser_pattern(playerLaserShape, playerLaserX, playerLaserY);
  STMT(playerLaserX = stored(playerLaserX - 1.0L));

  for (const BrownSlot& slot : kBrownSlots) {
    const Ext top = this->*slot.y;
    if (TEST(this->*slot.active == 1 && playerLaserY >= top && playerLaserY <= top + kBrownBoxRows &&
             playerLaserX <= this->*slot.x + kBrownBoxRightEdge)) {
      return laser_kill_block(slot);
    }
  }
  material_credit(Weapon::laser);

  // The beam is not used up on the hostile ship: it starts again from x 512.
  if (TEST(badActive == 1 && playerLaserY >= by && playerLaserY <= by + kHostileBoxRows && playerLaserX <= bx)) {
    STMT(badHull = stored(static_cast<Ext>(badHull) - laserPower));
    if (TEST(badHull <= 0)) delete_hostile_ship(kPointsPerDeletion);
    STMT(playerLaserX = kBeamRestX);
  }
  if (TEST(playerLaserX <= 0)) STMT(playerLaserInFlight = 0);
  return std::nullopt;
}

}  // namespace game
