// The text operations and rounding to an integer: ties to even, substring's cut rules,
// the error 5 cases with their failure results, and case-sensitive comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/headless_host.h"
#include "platform/layer.h"
#include "platform/texts.h"

namespace {

using platform::HeadlessHost;

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and negative ties mirror that
// (-2.5 gives -2). 1e15 + 0.5 is held exactly by a double, so it is a true tie and stays at the
// even 1e15.
TEST(RoundToInteger, RoundsToNearestWithTiesToEven) {
  struct Case {
    double value;
    std::int64_t want;
  };
  const Case cases[] = {{2.5, 2},   {3.5, 4},   {65.5, 66}, {66.5, 66},   {0.5, 0},     {1.5, 2},
                        {-0.5, 0},  {-1.5, -2}, {-2.5, -2}, {-65.5, -66}, {2.4999, 2},  {2.5001, 3},
                        {-2.6, -3}, {7, 7},     {0, 0},     {255.5, 256}, {300.2, 300}, {1e15 + 0.5, 1000000000000000}};
  for (const Case& c : cases) EXPECT_EQ(platform::round_to_integer(c.value), c.want) << c.value;
}

// 2^63 is one past the largest int64, so it saturates to the maximum. -2^63 is exactly the int64
// minimum. 2^62 fits and comes back unchanged.
TEST(RoundToInteger, ValuesBeyondSixtyFourBitsSaturateAndNanGivesZero) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(platform::round_to_integer(1e30), kMax);
  EXPECT_EQ(platform::round_to_integer(-1e30), kMin);
  EXPECT_EQ(platform::round_to_integer(0x1p63), kMax);
  EXPECT_EQ(platform::round_to_integer(-0x1p63), kMin);
  EXPECT_EQ(platform::round_to_integer(0x1p62), std::int64_t{1} << 62);
  EXPECT_EQ(platform::round_to_integer(std::nan("")), 0);
}

// The result is -1 for equal texts and 0 otherwise. Length and every byte count, so texts that
// differ only after an embedded 0 byte are unequal.
TEST(StringsEqual, ComparesLengthAndBytesWithCase) {
  EXPECT_EQ(platform::strings_equal("abc", "abc"), -1);
  EXPECT_EQ(platform::strings_equal("", ""), -1);
  EXPECT_EQ(platform::strings_equal("abc", "ABC"), 0);
  EXPECT_EQ(platform::strings_equal("abc", "abcd"), 0);
  EXPECT_EQ(platform::strings_equal("abc", "ab"), 0);
  EXPECT_EQ(platform::strings_equal(std::string("a\0b", 3), std::string("a\0c", 3)), 0);
  EXPECT_EQ(platform::strings_equal(std::string("a\0b", 3), "a"), 0);
}

// Both texts are joined byte for byte: a 0 byte and a byte of 255 survive the join.
TEST(ConcatenateStrings, JoinsBothTexts) {
  EXPECT_EQ(platform::concatenate_strings(" 2400", " "), " 2400 ");
  EXPECT_EQ(platform::concatenate_strings("", ""), "");
  EXPECT_EQ(platform::concatenate_strings(std::string("\xff\0", 2), "x"), std::string("\xff\0x", 3));
}

// The start counts from 1, and positions before 1 still use up the length. Start 0 with length 2
// covers positions 0 and 1, giving "A". Start -1 with length 3 also gives "A". Start -5 with
// length 2 never reaches position 1.
TEST(Substring, CutsAtBothEnds) {
  struct Case {
    const char* text;
    std::int64_t start, length;
    const char* want;
  };
  // The extreme int64 starts and lengths check that the end position is found without overflow.
  // For example, minimum plus maximum ends at -1, which gives an empty text.
  const Case cases[] = {
      {"ABC", 1, 1, "A"},  {"ABC", 2, 1, "B"},    {"ABC", 3, 1, "C"},  {"AB", 3, 1, ""},       {"", 1, 1, ""},
      {"ABC", 2, 5, "BC"}, {"ABC", 1, 3, "ABC"},  {"ABC", 4, 1, ""},   {"ABC", 2, 0, ""},      {"ABC", 2, -3, ""},
      {"ABC", 0, 2, "A"},  {"ABC", -1, 3, "A"},   {"ABC", 0, 1, ""},   {"ABC", -5, 2, ""},     {"ABC", -1, 10, "ABC"},
      {"ABC", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), ""},
      {"ABC", 1, std::numeric_limits<std::int64_t>::max(), "ABC"},
      {"ABC", std::numeric_limits<std::int64_t>::max(), 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::substring(c.text, c.start, c.length), c.want)
        << '"' << c.text << "\" from " << c.start << " for " << c.length;
  }
}

// The first byte is read as unsigned, so "\xff" gives 255 and not a negative code. The bytes after
// it are ignored.
TEST(CharacterCodes, CodeOfTheFirstByte) {
  HeadlessHost host;
  auto& runtime = host.layer().runtime();
  EXPECT_EQ(platform::character_code_of(runtime, "A"), 65);
  EXPECT_EQ(platform::character_code_of(runtime, "zq"), 122);
  EXPECT_EQ(platform::character_code_of(runtime, "\xff"), 255);
  EXPECT_EQ(platform::character_code_of(runtime, std::string(1, '\0')), 0);
  EXPECT_FALSE(runtime.error_pending());
}

// An empty text has no first byte, so the call sets error 5 and returns 0.
TEST(CharacterCodes, CodeOfAnEmptyTextRaisesErrorFiveAndYieldsZero) {
  HeadlessHost host;
  auto& runtime = host.layer().runtime();
  EXPECT_EQ(platform::character_code_of(runtime, ""), 0);
  EXPECT_EQ(runtime.pending_error(), 5);
  // Text operations still compute while the error is pending.
  EXPECT_EQ(platform::character_code_of(runtime, "B"), 66);
  EXPECT_EQ(platform::character_from_code(runtime, 67), "C");
}

// Every code from 0 to 255 makes a one-byte text, and that text reads back as the same code, 0 and
// 255 included.
TEST(CharacterCodes, EveryCodeFromZeroTo255MakesItsOneByteText) {
  HeadlessHost host;
  auto& runtime = host.layer().runtime();
  for (std::int64_t code = 0; code <= 255; ++code) {
    const std::string text = platform::character_from_code(runtime, code);
    ASSERT_EQ(text.size(), 1u) << code;
    EXPECT_EQ(platform::character_code_of(runtime, text), code);
  }
  EXPECT_FALSE(runtime.error_pending());
}

// A code outside 0 to 255, down to the int64 minimum, gives an empty text and sets error 5.
TEST(CharacterCodes, CodeOutsideAByteRaisesErrorFiveAndYieldsAnEmptyText) {
  for (std::int64_t code : {std::int64_t{300}, std::int64_t{-1}, std::int64_t{256},
                            std::numeric_limits<std::int64_t>::min()}) {
    HeadlessHost host;
    auto& runtime = host.layer().runtime();
    EXPECT_EQ(platform::character_from_code(runtime, code), "") << code;
    EXPECT_EQ(runtime.pending_error(), 5) << code;
  }
}

TEST(CharacterCodes, RoundedLetterCodesFromTheScoreFile) {
  // The score table rounds stored codes before turning them into letters.
  HeadlessHost host;
  auto& runtime = host.layer().runtime();
  // 65.5 rounds up to the even 66, and 66.5 rounds down to 66, so both give "B".
  EXPECT_EQ(platform::character_from_code(runtime, platform::round_to_integer(65.5)), "B");
  EXPECT_EQ(platform::character_from_code(runtime, platform::round_to_integer(66.5)), "B");
  EXPECT_EQ(platform::character_from_code(runtime, platform::round_to_integer(255.4)), "\xff");
  EXPECT_FALSE(runtime.error_pending());
  // 255.5 is a tie that rounds to the even 256, one past a byte. This is the first call here that
  // sets the error.
  EXPECT_EQ(platform::character_from_code(runtime, platform::round_to_integer(255.5)), "");
  EXPECT_EQ(runtime.pending_error(), 5);
}

}  // namespace
