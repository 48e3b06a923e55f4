// The typed line's rule for the value of one text variable: which lines are refused and
// what a quoted value holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The value `line` gives one text variable, or nullopt when the line is refused: a comma
// outside quotation marks, or anything after the mark that closes a quoted value. A mark
// as the first character opens a quoted value (commas inside belong to it); a mark
// anywhere else is an ordinary character. The marks of a quoted value are not part of it.
std::optional<std::string> typed_line_value(std::string_view line);

}  // namespace platform
