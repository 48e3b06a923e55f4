// The program: the game's routine on the real host (window, frames, keys, sound).
#include "game/game.h"
#include "platform/real_host/real_host.h"

int main(int argc, char** argv) {
  platform::RealHost host(argc, argv);
  return host.run(game::run_game);
}
