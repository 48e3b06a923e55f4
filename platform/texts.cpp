// Operations on texts and the rounding of Numbers to integers.
#include "platform/texts.h"

#include <cmath>
#include <limits>

#include "platform/runtime.h"

namespace platform {

std::int64_t round_to_integer(double value) {
  // rint rounds in the current mode, which the layer never changes: to nearest, ties to even.
  const double rounded = std::rint(value);
  // Beyond 64 bits the cast would be undefined; such values (never a game Number's) saturate,
  // which still lands outside every range the callers accept.
  if (rounded >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
  if (rounded < -0x1p63) return std::numeric_limits<std::int64_t>::min();
  if (std::isnan(rounded)) return 0;
  return static_cast<std::int64_t>(rounded);
}

int strings_equal(std::string_view a, std::string_view b) { return a == b ? -1 : 0; }

std::string concatenate_strings(std::string_view a, std::string_view b) {
  std::string joined;
  joined.reserve(a.size() + b.size());
  joined.append(a);
  joined.append(b);
  return joined;
}

std::string substring(std::string_view text, std::int64_t start, std::int64_t length) {
  if (start < 1) {
    // The positions before 1 use up part of the length. Counted unsigned, 1 - start cannot
    // overflow even for the lowest start.
    const std::uint64_t before = std::uint64_t{1} - static_cast<std::uint64_t>(start);
    if (length <= 0 || static_cast<std::uint64_t>(length) <= before) return {};
    length = static_cast<std::int64_t>(static_cast<std::uint64_t>(length) - before);
    start = 1;
  }
  const auto size = static_cast<std::int64_t>(text.size());
  if (length <= 0 || start > size) return {};
  if (length > size - start + 1) length = size - start + 1;
  return std::string(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length)));
}

int character_code_of(Runtime& runtime, std::string_view text) {
  if (text.empty()) {
    runtime.raise_error(kIllegalFunctionCall);
    return 0;
  }
  return static_cast<unsigned char>(text[0]);
}

std::string character_from_code(Runtime& runtime, std::int64_t code) {
  if (code < 0 || code > 255) {
    runtime.raise_error(kIllegalFunctionCall);
    return {};
  }
  return std::string(1, static_cast<char>(code));
}

}  // namespace platform
