// PLACEHOLDER until the game's routine lands: shows the layer's page with a greeting.
#include "game/game.h"

namespace game {

void run_game(platform::Layer& layer) {
  layer.set_screen_mode(9);
  layer.print({"VX-208"});
  layer.draw_circle(320, 175, 24, 2);
  layer.end_program();
}

}  // namespace game
