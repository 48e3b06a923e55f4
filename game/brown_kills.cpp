// The brown-enemy kill blocks' labels: the three shot kill blocks (2360, 2370, 2380) run
// on into their end labels (1710, 1720, 1730), and every end label, the laser kill
// blocks' 1711, 1721 and 1731 too, goes on at label 1000.
//
// PLACEHOLDER until the kills land: the shot kill block itself does nothing yet.
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

Label Game::shot_kill_block(const BrownSlot& slot) { return slot.shotKillEnd; }

Label Game::label_2360() {
  LABEL();
  return shot_kill_block(kBrownSlots[0]);
}

Label Game::label_2370() {
  LABEL();
  return shot_kill_block(kBrownSlots[1]);
}

Label Game::label_2380() {
  LABEL();
  return shot_kill_block(kBrownSlots[2]);
}

Label Game::label_1710() {
  LABEL();
  JUMP(Label::L1000);
}

Label Game::label_1720() {
  LABEL();
  JUMP(Label::L1000);
}

Label Game::label_1730() {
  LABEL();
  JUMP(Label::L1000);
}

Label Game::label_1711() {
  LABEL();
  JUMP(Label::L1000);
}

Label Game::label_1721() {
  LABEL();
  JUMP(Label::L1000);
}

Label Game::label_1731() {
  LABEL();
  JUMP(Label::L1000);
}

}  // namespace game
