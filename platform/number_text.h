// The printed form of a number: sign position, at most 7 significant digits, no 0 before
// the decimal point, and the exponent form from 1E+07 up or when more than 7 decimals
// would be needed ("262" prints as " 262", 12345678 as " 1.234568E+07"). Decimal rounding
// is correct rounding of the exact value, ties to even. Infinities and NaN, which no game
// value reaches, print as " inf", "-inf" and " nan". The result is at most 13 characters,
// which the standard library keeps inside the string itself: a call allocates nothing.
#pragma once

#include <string>

namespace platform {

std::string number_to_text(float value);

}  // namespace platform
