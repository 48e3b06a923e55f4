// The printed form of a number: sign position, at most 7 significant digits, no 0 before
// the decimal point, and the exponent form from 1E+07 up or when more than 7 decimals
// would be needed ("262" prints as " 262", 12345678 as " 1.234568E+07").
#pragma once

#include <string>

namespace platform {

std::string number_to_text(float value);

}  // namespace platform
