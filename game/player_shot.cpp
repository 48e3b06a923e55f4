// PLACEHOLDER until the player's shot section lands: the section goes on at the nuke
// blast, label 2010.
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

Label Game::label_2020() {
  LABEL();
  JUMP(Label::L2010);
}

}  // namespace game
