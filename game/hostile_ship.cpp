// PLACEHOLDER until the hostile ship lands (with labels 1110, 1810 and 1820 inside its
// section): no hostile ship arrives, so the section goes on at the hostile laser's shot
// step, label 2110.
#include "game/game_routine.h"

namespace game {

Label Game::hostile_section() { return Label::L2110; }

}  // namespace game
