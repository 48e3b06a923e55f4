// PLACEHOLDER until the Mars pass lands (with its picture at label 2220 inside the step):
// the step does nothing and the frame goes on.
#include "game/game_routine.h"

namespace game {

void Game::mars_step() {}

}  // namespace game
