// The three brown-enemy slots as one family: each slot's four variables and the labels
// where its steps go on, so that one piece of code serves A, B and C.
#pragma once

#include <array>

#include "game/game_state.h"
#include "game/labels.h"

namespace game {

struct BrownSlot {
  float GameState::*active;
  float GameState::*roll;
  float GameState::*x;
  float GameState::*y;
  Label spawnGoesOn;   // the label after this slot's spawn step
  Label shotKill;      // where this slot's shot kill block begins
  Label shotKillEnd;   // the end label of that block
  Label laserKillEnd;  // the end label of this slot's laser kill block
};

inline constexpr std::array<BrownSlot, 3> kBrownSlots = {{
    {&GameState::activeA, &GameState::rollA, &GameState::xA, &GameState::yA, Label::L1100, Label::L2360,
     Label::L1710, Label::L1711},
    {&GameState::activeB, &GameState::rollB, &GameState::xB, &GameState::yB, Label::L1200, Label::L2370,
     Label::L1720, Label::L1721},
    {&GameState::activeC, &GameState::rollC, &GameState::xC, &GameState::yC, Label::L1300, Label::L2380,
     Label::L1730, Label::L1731},
}};

}  // namespace game
