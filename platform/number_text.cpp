// The printed form of a number. The value is first written with 7 significant digits,
// correctly rounded; the layout (fixed or exponent form, how many decimals) is then chosen
// from those digits alone. With d significant digits and decimal exponent e, the fixed
// form's own rounding to max(0, d - e - 1) decimals always lands on the same digits: the
// 7-digit value is a multiple of the fixed form's last place and lies within a twentieth of
// that place of the value (at d = 7 or e = 6 it is the very same rounding), so no second
// conversion is needed.
#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace platform {

namespace {

constexpr int kSignificantDigits = 7;
// From 1E+07 up the exponent form is used ...
constexpr int kLargestFixedExponent = 6;
// ... and also when the last significant digit would lie below the 8th decimal.
constexpr int kSmallestFixedPlace = -8;

// Long enough for any double in the 7-digit exponent form ("1.234567e-308"), which the
// conversion goes through, and for any result: a float's exponent has two digits at most,
// so the longest result is 13 characters ("-1.401298E-45").
constexpr int kBufferSize = 32;

char* put_digits(char* out, const char* digits, int count) {
  for (int i = 0; i < count; ++i) *out++ = digits[i];
  return out;
}

}  // namespace

std::string number_to_text(float value) {
  const double exact = value;  // widening is exact
  const char sign = std::signbit(exact) ? '-' : ' ';
  char result[kBufferSize];
  char* out = result;
  *out++ = sign;

  if (!std::isfinite(exact)) {
    // No game value reaches these; keep the sign position and name them plainly.
    const char* name = std::isnan(exact) ? "nan" : "inf";
    for (; *name != '\0'; ++name) *out++ = *name;
    return std::string(result, static_cast<std::size_t>(out - result));
  }

  // "d.dddddde+XX": one digit, the point, six digits, the exponent.
  char sci[kBufferSize];
  const auto converted = std::to_chars(sci, sci + kBufferSize, std::fabs(exact), std::chars_format::scientific,
                                       kSignificantDigits - 1);
  // Cannot fail: the buffer holds the longest double in this form.

  char digits[kSignificantDigits];
  digits[0] = sci[0];
  for (int i = 1; i < kSignificantDigits; ++i) digits[i] = sci[i + 1];
  const char* exponent_text = sci + kSignificantDigits + 2;  // after "e"
  const bool negative_exponent = *exponent_text == '-';
  int exponent = 0;
  for (const char* p = exponent_text + 1; p < converted.ptr; ++p) exponent = exponent * 10 + (*p - '0');
  if (negative_exponent) exponent = -exponent;

  int significant = kSignificantDigits;
  while (significant > 0 && digits[significant - 1] == '0') --significant;
  if (significant == 0) return " 0";  // zero, negative zero included

  if (exponent > kLargestFixedExponent || exponent - significant < kSmallestFixedPlace) {
    *out++ = digits[0];
    if (significant > 1) {
      *out++ = '.';
      out = put_digits(out, digits + 1, significant - 1);
    }
    *out++ = 'E';
    *out++ = negative_exponent ? '-' : '+';
    const int magnitude = negative_exponent ? -exponent : exponent;
    if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
  } else if (exponent >= 0) {
    // Whole part: the first e + 1 digits (zeros past the significant ones, since e <= 6).
    out = put_digits(out, digits, exponent + 1);
    if (significant > exponent + 1) {
      *out++ = '.';
      out = put_digits(out, digits + exponent + 1, significant - exponent - 1);
    }
  } else {
    // Below 1: no "0" before the point, then the leading zeros of the fraction.
    *out++ = '.';
    for (int i = 0; i < -exponent - 1; ++i) *out++ = '0';
    out = put_digits(out, digits, significant);
  }
  return std::string(result, static_cast<std::size_t>(out - result));
}

}  // namespace platform
