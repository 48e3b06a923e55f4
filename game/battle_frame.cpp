// The battle frame's order: the two screen clears with the spawn step between them, the
// acid mark, the status and message rows, the crossing steps, Mars and the hostile ship
// (label 2000, on into the hostile laser); the nuke blast, the player's laser and ship,
// the victory test and the key loop's head (label 2010); and the end-of-frame choice
// (label 2500). A step that ends the frame early returns the label it jumps to.
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 6000.
constexpr unsigned kSourcePage = 6;

Label Game::label_1000() {
  LABEL();
  STMT(layer_.clear_screen());
  return spawn_step(kBrownSlots[0]);
}

Label Game::label_1100() {
  LABEL();
  return spawn_step(kBrownSlots[1]);
}

Label Game::label_1200() {
  LABEL();
  return spawn_step(kBrownSlots[2]);
}

Label Game::label_1300() {
  LABEL();
  return Label::L2000;
}

Label Game::label_2000() {
  LABEL();
  STMT(layer_.clear_screen());
  acid_mark();
  status_row_1();
  status_row_2();
  message_row();
  message_timer();
  for (const BrownSlot& slot : kBrownSlots) {
    if (const auto jump = crossing_step(slot)) return *jump;
  }
  mars_step();
  return hostile_section();
}

// The mark stands at the hostile ship's last place while the flag is set, on screen or not.
void Game::acid_mark() {
  if (TEST(acidFlag == 1)) STMT(layer_.draw_line(stored(bx + 2.0L), by, stored(bx + 2.0L), stored(by + 16.0L), 2));
}

Label Game::label_2010() {
  LABEL();
  nuke_blast();
  if (const auto jump = player_laser_section()) return *jump;
  player_ship_step();
  if (TEST(kills == killTarget)) JUMP(Label::L6000);
  return key_loop_head();
}

// A frame begins with the spawn step while any slot is free.
Label Game::label_2500() {
  LABEL();
  for (const BrownSlot& slot : kBrownSlots) {
    if (TEST(this->*slot.roll != 1)) JUMP(Label::L1000);
  }
  JUMP(Label::L2000);
}

}  // namespace game
