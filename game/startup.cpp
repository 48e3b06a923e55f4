// Start-up: the screen mode, the starting money, stocks and units, the kill target drawn
// from the clock, and the hull. It runs on into the intro at label 10.
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 1000.
constexpr unsigned kSourcePage = 1;

void Game::start_up() {
  STMT(layer_.set_screen_mode(9));
  STMT(money = 2400);
  STMT(ironStock = 50);
  STMT(steelStock = 35);
  STMT(grapheneStock = 10);
  STMT(thermitesStock = 40);
  STMT(lithiumStock = 12);
  STMT(uraniumStock = 6);
  STMT(plutoniumStock = 4);
  STMT(units = 12);
  STMT(layer_.seed_random(layer_.seconds_since_midnight()));
  STMT(killTargetRoll = random_whole(13));
  STMT(killTarget = stored(killTargetRoll + 250.0L));
  STMT(hull = 100);
}

}  // namespace game
