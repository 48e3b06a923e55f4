// The routine's wider precision: arithmetic is done in extended precision (64-bit
// mantissa) and rounded to single precision when the result is stored in a variable.
// `Ext` is its one spelling in the game.
#pragma once

namespace game {

using Ext = long double;
inline float stored(Ext value) { return static_cast<float>(value); }

}  // namespace game
