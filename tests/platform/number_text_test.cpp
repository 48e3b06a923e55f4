// The printed form of numbers: the known cases, rounding that carries into a new power of
// ten, the extremes of single precision, and a cross-check over millions of values against
// an expected text built independently from the C library's correctly rounded conversions.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/number_text.h"

namespace {

using platform::number_to_text;

struct Case {
  float value;
  const char* text;
};

// value, printed form
const Case kCases[] = {
    {0.0f, " 0"},
    {-0.0f, " 0"},
    {2400.0f, " 2400"},
    {-3.0f, "-3"},
    {0.5f, " .5"},
    {-0.25f, "-.25"},
    {100.25f, " 100.25"},
    {1234567.0f, " 1234567"},
    {12345678.0f, " 1.234568E+07"},
    {15000000.0f, " 1.5E+07"},
    {0.00001f, " .00001"},        // the single is 9.99999974738e-06: carries
    {0.00000001f, " 1E-08"},      // the single is 9.99999993923e-09: carries
    {262.0f, " 262"},
    {1.0f, " 1"},
    {-1.0f, "-1"},
    {10.0f, " 10"},
    {1000000.0f, " 1000000"},
    {9999999.0f, " 9999999"},
    {10000000.0f, " 1E+07"},
    {-12345678.0f, "-1.234568E+07"},
    {0.1f, " .1"},
    {-0.1f, "-.1"},
    {1.0e-7f, " .0000001"},      // e - d = -8: still fixed
    {1.5e-7f, " 1.5E-07"},       // e - d = -9
    {1.234567e-2f, " 1.234567E-02"},  // would need 8 decimals
    {1.23456e-2f, " .0123456"},
    {0.3f, " .3"},               // 0.300000011920928955078125
    {1.1f, " 1.1"},
    {3.14159274f, " 3.141593"},
    {-123.456f, "-123.456"},
    // Ties at the 7th digit go to even, in both forms.
    {123456.25f, " 123456.2"},
    {123456.75f, " 123456.8"},
    {1234566.5f, " 1234566"},
    {1234567.5f, " 1234568"},
    {12345685.0f, " 1.234568E+07"},
    {12345675.0f, " 1.234568E+07"},
    {16777215.0f, " 1.677722E+07"},
    // Rounding that carries into the next power of ten changes the exponent and form.
    {9999999.5f, " 1E+07"},       // the single is 10000000 already
    {9999999.0f, " 9999999"},
    {0x1.47ae14p-7f, " .01"},      // 0.00999999977648...: 1.000000E-02
    {-0x1.47ae14p-7f, "-.01"},
    {0x1.0c6f7ap-20f, " .000001"},  // 9.99999997475e-07: 1.000000E-06
    {0x1.12e0bep-30f, " 1E-09"},    // 9.99999971718e-10: 1.000000E-09
    {0x1.ad7f28p-24f, " 9.999999E-08"},  // 9.99999940632e-08: no carry
    {0x1.fffffep-1f, " .9999999"},  // the single below 1 keeps its digits
    {99999.9921875f, " 99999.99"},
    {999999.9375f, " 999999.9"},
    {999999.97f, " 1000000"},     // 1000000 already as a single
    {9.5e-8f, " 9.5E-08"},
    // The extremes of single precision.
    {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
    {-std::numeric_limits<float>::denorm_min(), "-1.401298E-45"},
    {std::numeric_limits<float>::min(), " 1.175494E-38"},
    {std::numeric_limits<float>::max(), " 3.402823E+38"},
    {std::numeric_limits<float>::lowest(), "-3.402823E+38"},
    {1.0e38f, " 1E+38"},
    {1.0e-45f, " 1.401298E-45"},
};

std::string expected_text(float value);

TEST(NumberText, KnownCases) {
  for (const Case& c : kCases) {
    EXPECT_EQ(number_to_text(c.value), c.text) << "value " << std::hexfloat << c.value;
    // The table also holds the cross-check's own derivation to account.
    EXPECT_EQ(expected_text(c.value), c.text) << "reference, value " << std::hexfloat << c.value;
  }
}

TEST(NumberText, NonFiniteValuesKeepTheSignPosition) {
  EXPECT_EQ(number_to_text(std::numeric_limits<float>::infinity()), " inf");
  EXPECT_EQ(number_to_text(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(number_to_text(std::numeric_limits<float>::quiet_NaN()), " nan");
}

// The expected printed form built from the C library's correctly rounded conversions by
// the layout rule: "%.6E" gives the 7 digits and the exponent, and the fixed form is a
// second, separate rounding of the value with "%.*f".
std::string expected_text(float value) {
  const double exact = value;
  char sci[64];
  std::snprintf(sci, sizeof sci, "%.6E", exact);
  const char* p = sci;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::string digits;
  digits += p[0];
  digits.append(p + 2, 6);
  const char* exponent_part = p + 8;  // "E+XX"
  const int exponent = std::atoi(exponent_part + 1);

  const std::size_t last = digits.find_last_not_of('0');
  if (last == std::string::npos) return " 0";
  const int significant = static_cast<int>(last) + 1;
  const std::string sign = negative ? "-" : " ";

  if (exponent >= 7 || exponent - significant < -8) {
    std::string text = sign + digits[0];
    if (significant > 1) text += "." + digits.substr(1, static_cast<std::size_t>(significant - 1));
    return text + exponent_part;
  }
  const int decimals = std::max(0, significant - exponent - 1);
  char fixed[64];
  std::snprintf(fixed, sizeof fixed, "%.*f", decimals, std::fabs(exact));
  std::string body = fixed;
  if (body[0] == '0') body.erase(0, 1);
  return sign + body;
}

// The sanitizer builds run the same walk over fewer values.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::uint32_t kSampleCount = 200'000;
#else
constexpr std::uint32_t kSampleCount = 2'000'000;
#endif

// Compares one value; returns false (after reporting) on a mismatch.
bool matches_expected(float value) {
  const std::string expected = expected_text(value);
  const std::string actual = number_to_text(value);
  if (actual == expected) return true;
  ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(value) << " (" << std::hexfloat << value
                << "): got \"" << actual << "\", expected \"" << expected << "\"";
  return false;
}

TEST(NumberText, AgreesWithLibraryConversionAcrossAllExponents) {
  // An odd step over all 2^32 bit patterns: both signs, every exponent, subnormals, and
  // varied low mantissa bits.
  const std::uint32_t step = (0xFFFFFFFFu / kSampleCount) | 1u;
  int failures = 0;
  std::uint32_t compared = 0;
  for (std::uint32_t i = 0; i < kSampleCount && failures < 10; ++i) {
    const float value = std::bit_cast<float>(i * step + 0x5A5Au);
    if (!std::isfinite(value)) continue;
    ++compared;
    if (!matches_expected(value)) ++failures;
  }
  EXPECT_GT(compared, kSampleCount / 2);
}

TEST(NumberText, AgreesWithLibraryConversionNearPowersOfTenAndFormLimits) {
  // The singles closest to each power of ten and to the halfway points below them, where a
  // carry changes the exponent, and the neighbours of the limits of the fixed form.
  std::vector<double> anchors;
  for (int k = -45; k <= 38; ++k) {
    const double power = std::pow(10.0, k);
    anchors.push_back(power);
    anchors.push_back(power * (1.0 - 0.5e-7));  // 9.9999995 x 10^(k-1)
    anchors.push_back(power * 1.5);
  }
  int failures = 0;
  for (const double anchor : anchors) {
    const float centre = static_cast<float>(anchor);
    float below = centre;
    float above = centre;
    for (int n = 0; n < 16 && failures < 10; ++n) {
      if (!matches_expected(below)) ++failures;
      if (!matches_expected(-above)) ++failures;
      below = std::nextafter(below, 0.0f);
      above = std::nextafter(above, std::numeric_limits<float>::infinity());
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(NumberText, AgreesWithLibraryConversionOnWholeNumbersUpToTwoToThe24) {
  // Every 17th whole number a single holds exactly, with every last digit among them (so
  // 7-digit ties from 10000005 up): the fixed form's whole-number rounding and the switch
  // to the exponent form at 1E+07. Sampled more sparsely under sanitizers.
  const std::uint32_t stride = kSampleCount >= 1'000'000 ? 17 : 97;
  int failures = 0;
  for (std::uint32_t n = 0; n <= (1u << 24) && failures < 10; n += stride) {
    if (!matches_expected(static_cast<float>(n))) ++failures;
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
