// Operations on the game's texts (byte strings of code page 437) and on numbers that
// become integers. The ones that can fail raise runtime error 5 and return their failure
// result; they compute even while an error is pending.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Runtime;

// Nearest integer, ties to even (2.5 -> 2, 3.5 -> 4); saturates beyond 64 bits, NaN gives 0.
std::int64_t round_to_integer(double value);

// -1 when both texts have the same bytes, else 0. Case counts.
int strings_equal(std::string_view a, std::string_view b);

std::string concatenate_strings(std::string_view a, std::string_view b);

// The characters from 1-based `start` for `length` bytes, cut at the end of the text.
std::string substring(std::string_view text, std::int64_t start, std::int64_t length);

// The code of the first byte; error 5 and 0 for an empty text.
int character_code_of(Runtime& runtime, std::string_view text);

// The one-byte text of a code 0-255; error 5 and an empty text outside that range.
std::string character_from_code(Runtime& runtime, std::int64_t code);

}  // namespace platform
