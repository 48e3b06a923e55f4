// The line labels of the game's routine, in the order in which they stand in it. Each
// begins one unit of the routine: the dispatcher (game.cpp) runs the unit of a label and
// goes on at the label that unit returns, whether by a jump or by running on into the
// next label.
//
// Labels that only steps of the same section jump to (2220 in the Mars step; 1110, 1810
// and 1820 in the hostile section; 2310 in the hostile laser's shot step; 2660 in the
// machine-gun section) stand inside their section's code as label statements and begin
// no unit of their own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

enum class Label : std::uint8_t {
  L10,     // intro
  L100,    // store: header, page, jingle, store loop
  L300,    // deployment
  L1000,   // battle frame with spawn step: clear, spawn step of slot A
  L1100,   // spawn step of slot B
  L1200,   // spawn step of slot C
  L1300,   // end of the spawn step
  L2000,   // battle frame without spawn step: clear, status rows, crossing steps, Mars, hostile section
  L2120,   // aim step of the hostile laser
  L2130,   // track step of the hostile laser
  L2110,   // shot step of the hostile laser, its dispatch, the machine gun
  L2020,   // the player's shot section
  L2360,   // shot kill block of slot A
  L1710,   // end of slot A's shot kill block
  L2370,   // shot kill block of slot B
  L1720,   // end of slot B's shot kill block
  L2380,   // shot kill block of slot C
  L1730,   // end of slot C's shot kill block
  L2010,   // nuke blast, the player's laser, the player's ship, the victory test, the key loop head
  L1711,   // end of slot A's laser kill block
  L1721,   // end of slot B's laser kill block
  L1731,   // end of slot C's laser kill block
  L4444,   // one pass of the key loop
  L2500,   // end-of-frame choice
  L5000,   // unit lost
  L6000,   // victory
  L9000,   // defeat
  L10000,  // high-score stage: the score file
  L15000,  // score table and the end of the program
};

inline constexpr std::size_t kLabelCount = 29;

// The label's number as it stands in the routine (for messages and tests).
inline constexpr std::array<int, kLabelCount> kLabelNumbers = {
    10,   100,  300,  1000, 1100, 1200, 1300, 2000, 2120, 2130, 2110, 2020, 2360, 1710,  2370,
    1720, 2380, 1730, 2010, 1711, 1721, 1731, 4444, 2500, 5000, 6000, 9000, 10000, 15000};

constexpr int label_number(Label label) { return kLabelNumbers[static_cast<std::size_t>(label)]; }

}  // namespace game
