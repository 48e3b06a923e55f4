// PLACEHOLDER until the hostile laser lands (with label 2310 inside the shot step): the
// laser stays off and no return flag is set, so the shot step and its dispatch go on into
// the machine-gun section; the aim and track steps only keep their jumps.
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

Label Game::label_2120() {
  LABEL();
  return Label::L2110;
}

Label Game::label_2130() {
  LABEL();
  return Label::L2110;
}

Label Game::label_2110() {
  LABEL();
  return machine_gun_section();
}

}  // namespace game
