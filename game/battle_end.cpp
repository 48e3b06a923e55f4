// PLACEHOLDER until the unit-lost, victory and defeat stages land: each keeps only its
// way on (5000 to the intro, 6000 to the score file, 9000 running on into it).
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

Label Game::label_5000() {
  LABEL();
  JUMP(Label::L10);
}

Label Game::label_6000() {
  LABEL();
  JUMP(Label::L10000);
}

Label Game::label_9000() {
  LABEL();
  return Label::L10000;
}

}  // namespace game
