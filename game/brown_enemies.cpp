// The brown enemies: the spawn step of a slot (a free slot gets one chance in 55 per frame
// that starts at label 1000, at x 1 and a drawn height) and its crossing step (drawn, one
// pixel to the right, and gone at x 520, which restarts the frame at label 1000). One piece
// of code serves the three slots through kBrownSlots.
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 8000.
constexpr unsigned kSourcePage = 8;
namespace {

constexpr int kEnemyColumns = 7;
constexpr int kEnemyRows = 8;

}  // namespace

Label Game::spawn_step(const BrownSlot& slot) {
  if (TEST(this->*slot.active == 1)) JUMP(slot.spawnGoesOn);
  STMT(layer_.seed_random(layer_.seconds_since_midnight()));
  STMT(this->*slot.roll = random_whole(55));
  if (TEST(this->*slot.roll != 1)) JUMP(slot.spawnGoesOn);
  STMT(this->*slot.active = 1);
  STMT(this->*slot.x = 1);
  STMT(layer_.seed_random(layer_.seconds_since_midnight()));
  // Heights run past the page's 350 rows: an enemy down there crosses unseen.
  STMT(this->*slot.y = random_whole(512));
  return slot.spawnGoesOn;
}

// The whole 7 by 8 box is painted, black corners included, so a later slot covers an
// earlier one where they overlap.
std::optional<Label> Game::crossing_step(const BrownSlot& slot) {
  if (TEST(this->*slot.roll != 1)) return std::nullopt;
  const float& x = this->*slot.x;
  const float& y = this->*slot.y;
  for (int column = 0; column < kEnemyColumns; ++column) {
    for (int row = 0; row < kEnemyRows; ++row) {
      STMT(layer_.draw_point(stored(x + static_cast<Ext>(column)), stored(y + static_cast<Ext>(row)),
                             enemyCell(column, row)));
    }
  }
  STMT(this->*slot.x = stored(x + 1.0L));
  if (TEST(this->*slot.x == 520)) {
    STMT(this->*slot.roll = 0);
    STMT(this->*slot.active = 0);
    JUMP(Label::L1000);
  }
  return std::nullopt;
}

}  // namespace game
