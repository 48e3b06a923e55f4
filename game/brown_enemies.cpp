// PLACEHOLDER until the brown enemies land: no slot ever spawns, so every spawn step goes
// on at its next label and every crossing step lets the frame go on.
#include "game/game_routine.h"

namespace game {

Label Game::spawn_step(const BrownSlot& slot) { return slot.spawnGoesOn; }

std::optional<Label> Game::crossing_step(const BrownSlot&) { return std::nullopt; }

}  // namespace game
