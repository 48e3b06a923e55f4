// Deployment (label 300): a clear screen, the two pictures written, the player's ship at
// its starting place, and on into the first battle frame at label 1000. Nothing of the
// battle itself is reset.
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 4000.
constexpr unsigned kSourcePage = 4;

Label Game::label_300() {
  LABEL();
  STMT(layer_.clear_screen());
  write_ship_sprite();
  write_enemy_sprite();
  STMT(playerX = 512);
  STMT(playerY = 128);
  return Label::L1000;
}

}  // namespace game
