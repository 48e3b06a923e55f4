// The score table screen (label 15000), the routine's last stage: the screen cleared, the
// 24 letters of the initials made from their codes, the eight entries printed under a
// heading, and the end of the program, which closes the score file, asks for a key on
// the bottom row and ends the process.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 21000.
constexpr unsigned kSourcePage = 21;
namespace {

constexpr std::array<std::string_view, 8> kRanks = {"#1 ", "#2 ", "#3 ", "#4 ", "#5 ", "#6 ", "#7 ", "#8 "};
constexpr std::array<float ScoreEntry::*, 3> kCodes = {&ScoreEntry::firstCode, &ScoreEntry::secondCode,
                                                       &ScoreEntry::thirdCode};
const std::string kTopRule(48, '-');
const std::string kBottomRule(48, '=');

}  // namespace

Label Game::label_15000() {
  LABEL();
  STMT(layer_.clear_screen());
  // All letters first: the dialogs of codes outside 0-255 come one after another over the
  // empty screen, and such a letter stays empty.
  for (std::size_t entry = 0; entry < scoreTable.size(); ++entry) {
    for (std::size_t code = 0; code < kCodes.size(); ++code) {
      STMT(scoreLetters[entry * kCodes.size() + code] =
               layer_.character_from_code(platform::round_to_integer(scoreTable[entry].*kCodes[code])));
    }
  }
  STMT(layer_.print({"High Scores"}));
  STMT(layer_.print({kTopRule}));
  for (std::size_t entry = 0; entry < scoreTable.size(); ++entry) {
    const std::size_t letter = entry * kCodes.size();
    STMT(layer_.print({kRanks[entry], scoreLetters[letter], scoreLetters[letter + 1], scoreLetters[letter + 2],
                       " score : ", printed(scoreTable[entry].entryScore)}));
  }
  STMT(layer_.print({kBottomRule}));
  layer_.end_program();
}

}  // namespace game
