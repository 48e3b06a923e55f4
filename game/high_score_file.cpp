// PLACEHOLDER until the high-score file lands: the stage keeps only its way on to the
// score table, label 15000.
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

Label Game::label_10000() {
  LABEL();
  JUMP(Label::L15000);
}

}  // namespace game
