// PLACEHOLDER until the player's laser lands: the section lets the frame go on to the
// player's ship.
#include "game/game_routine.h"

namespace game {

std::optional<Label> Game::player_laser_section() { return std::nullopt; }

}  // namespace game
