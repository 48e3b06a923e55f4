// PLACEHOLDER until the score table lands: the stage keeps only the routine's last
// statement, which ends the program.
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

Label Game::label_15000() {
  LABEL();
  layer_.end_program();
}

}  // namespace game
