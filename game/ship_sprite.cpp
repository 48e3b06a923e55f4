// The two pictures (the ship, shared by the player's ship and the hostile VX-208, and the
// brown enemy), written at every deployment, and the player's ship step of the battle
// frame, which paints the ship's whole 8 by 15 box, black cells included.
#include <array>

#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 5000.
constexpr unsigned kSourcePage = 5;
namespace {

// Rows 0 to 7 of the ship, columns 0 to 7; rows 8 to 14 mirror rows 6 to 0.
constexpr std::array<std::array<float, 8>, 8> kShipPicture = {{
    {0, 0, 0, 7, 7, 0, 0, 0},
    {0, 7, 7, 7, 7, 0, 0, 0},
    {0, 0, 7, 7, 7, 7, 0, 0},
    {7, 7, 7, 7, 7, 7, 7, 0},
    {0, 7, 7, 7, 7, 7, 7, 0},
    {0, 7, 7, 0, 0, 7, 7, 0},
    {0, 7, 7, 0, 0, 7, 7, 0},
    {0, 7, 7, 7, 7, 7, 7, 0},
}};

// Columns 0 to 2 of the brown enemy, rows 0 to 7; columns 3 to 6 mirror them.
constexpr std::array<std::array<float, 8>, 3> kEnemyPicture = {{
    {0, 0, 6, 6, 6, 6, 0, 0},
    {0, 6, 6, 6, 6, 6, 6, 0},
    {6, 6, 6, 6, 6, 6, 6, 6},
}};

constexpr int kShipColumns = 8;
constexpr int kShipRows = 15;

}  // namespace

void Game::write_ship_sprite() {
  for (std::size_t row = 0; row < kShipPicture.size(); ++row) {
    for (std::size_t column = 0; column < kShipPicture[row].size(); ++column) {
      STMT(shipSprite[row][column] = kShipPicture[row][column]);
    }
  }
}

void Game::write_enemy_sprite() {
  for (std::size_t column = 0; column < kEnemyPicture.size(); ++column) {
    for (std::size_t row = 0; row < kEnemyPicture[column].size(); ++row) {
      STMT(enemySprite[column][row] = kEnemyPicture[column][row]);
    }
  }
}

// The ship picture with its top-left corner at (x, y): 120 points, row by row, black
// cells included. Points that fall off the page are ignored by the layer, so a ship above
// or below the page is simply not seen.
void Game::draw_ship(float x, float y) {
  for (int row = 0; row < kShipRows; ++row) {
    for (int column = 0; column < kShipColumns; ++column) {
      STMT(layer_.draw_point(stored(x + static_cast<Ext>(column)), stored(y + static_cast<Ext>(row)),
                             shipCell(column, row)));
    }
  }
}

void Game::player_ship_step() { draw_ship(playerX, playerY); }

}  // namespace game
