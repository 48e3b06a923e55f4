// PLACEHOLDER until the hostile machine gun lands (with label 2660 inside it): the gun is
// never armed, so the section goes on at label 2020.
#include "game/game_routine.h"

namespace game {

Label Game::machine_gun_section() { return Label::L2020; }

}  // namespace game
