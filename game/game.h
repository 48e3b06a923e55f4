// The game's routine: runs the whole game on the layer, from start-up to the end of the
// program. It never returns normally: the program ends inside it (GameStopped).
#pragma once

#include "platform/layer.h"

namespace game {

void run_game(platform::Layer& layer);

}  // namespace game
