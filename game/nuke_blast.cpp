// PLACEHOLDER until the nuke blast lands: the step does nothing and the frame goes on.
#include "game/game_routine.h"

namespace game {

void Game::nuke_blast() {}

}  // namespace game
