/*
 * Assertions on 16-bit sample runs. samples_equal compares two one-value-per-frame runs, and
 * sink_holds checks such a run against a stretch of an interleaved stereo sink. sink_silent is
 * sink_holds against zeros. Each message gives the first differing index, frame and channel, or
 * the lengths.
 */
#include "tests/support/sample_check.h"

#include <algorithm>

namespace testing_support {

::testing::AssertionResult samples_equal(const platform::Samples& expected, const platform::Samples& actual) {
  // The shared prefix is compared first, so a differing value is reported before a length
  // mismatch.
  const std::size_t common = std::min(expected.size(), actual.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (expected[i] != actual[i]) {
      return ::testing::AssertionFailure() << "first differing sample at index " << i << ": expected "
                                           << expected[i] << ", got " << actual[i] << " (lengths "
                                           << expected.size() << " and " << actual.size() << ")";
    }
  }
  // Reached only when the shorter run is a prefix of the longer: (1, 2) against (1, 2, 3) fails
  // here with common 2.
  if (expected.size() != actual.size()) {
    return ::testing::AssertionFailure() << "lengths differ: expected " << expected.size() << " samples, got "
                                         << actual.size() << " (equal up to index " << common << ")";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult sink_holds(const std::vector<std::int16_t>& played, std::size_t first_frame,
                                      const platform::Samples& expected) {
  // An odd trailing value belongs to no whole frame and is ignored.
  const std::size_t frames = played.size() / 2;
  // The whole expected run must fit: with 10 frames, first_frame 8 and 3 expected samples, 11 > 10
  // fails before any comparison.
  if (first_frame + expected.size() > frames) {
    return ::testing::AssertionFailure() << "the sink holds " << frames << " frames, needed "
                                         << first_frame + expected.size();
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::size_t frame = first_frame + i;
    for (std::size_t channel = 0; channel < 2; ++channel) {
      // Frame f's left sample is at 2f and its right at 2f + 1; both must equal the single
      // expected value.
      const std::int16_t got = played[2 * frame + channel];
      if (got != expected[i]) {
        return ::testing::AssertionFailure() << "first differing sample at frame " << frame << " (piece index " << i
                                             << "), " << (channel == 0 ? "left" : "right") << " channel: expected "
                                             << expected[i] << ", got " << got;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult sink_silent(const std::vector<std::int16_t>& played, std::size_t first_frame,
                                       std::size_t count) {
  // Builds count zero samples and reuses sink_holds, so a sink that is too short fails the same
  // way.
  return sink_holds(played, first_frame, platform::Samples(count, 0));
}

}  // namespace testing_support
