// Checks on 16-bit sound samples that say where a mismatch is (sample or frame index).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound_synth.h"

namespace testing_support {

// Whether two one-value-per-frame sample runs are equal; on a mismatch the message names
// the first differing sample index (or the lengths).
::testing::AssertionResult samples_equal(const platform::Samples& expected, const platform::Samples& actual);

// Whether the sink's interleaved left/right frames, from frame `first_frame` on, carry
// `expected` on both channels; on a mismatch the message names the first differing frame and
// channel (or a sink that is too short).
::testing::AssertionResult sink_holds(const std::vector<std::int16_t>& played, std::size_t first_frame,
                                      const platform::Samples& expected);

// Whether `count` frames of the sink from `first_frame` on are silent on both channels.
::testing::AssertionResult sink_silent(const std::vector<std::int16_t>& played, std::size_t first_frame,
                                       std::size_t count);

}  // namespace testing_support
