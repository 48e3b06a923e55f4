// The machine-gun ammunition types and the burst size of each (1: four dots, 2: eight),
// in the order the routine compares them: the hostile gun's burst size and the player's
// shot kind both read this table.
#pragma once

#include <array>
#include <string_view>

namespace game {

struct MachineGunSize {
  std::string_view type;
  float size;
};

inline constexpr std::array<MachineGunSize, 4> kMachineGunSizes = {{
    {"mgun 4 b", 1},
    {"mgun 4 a", 1},
    {"mgun 8 b", 2},
    {"mgun 8 a", 2},
}};

}  // namespace game
