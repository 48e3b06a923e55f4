// The four laser patterns that the hostile laser shot and the player's beam both draw, and
// the laser-element texts that choose them. A pattern hangs from its head point, the
// rightmost pixel of its top row: it reaches leftwards and downwards from there. Black
// pixels are drawn like the others, so a pattern blackens what lies beneath it.
#pragma once

#include <array>
#include <string_view>

namespace game {

// A laser element's text and the pattern it chooses, in the order the texts are compared.
struct LaserPatternChoice {
  std::string_view material;
  float pattern;
};

inline constexpr std::array<LaserPatternChoice, 7> kLaserPatternChoices = {{
    {"steel", 1},
    {"graphene", 2},
    {"uranium", 3},
    {"iron", 1},
    {"plutonium", 3},
    {"lithium", 2},
    {"thermites", 4},
}};

// One pattern, its rows from the head's row downwards. A row reads as the pattern looks:
// its last character is the column of the head, the first the column six to the left of
// it; each character is a colour in hexadecimal, '-' no pixel.
struct LaserPattern {
  float number;
  std::array<std::string_view, 3> rows;
};

inline constexpr std::array<LaserPattern, 4> kLaserPatterns = {{
    {1, {"--77777"}},
    {2, {"FFFFFFF", "FFFFFFF"}},
    {3, {"2020202", "2020200", "2020202"}},
    {4, {"4444444", "4444---"}},
}};

}  // namespace game
