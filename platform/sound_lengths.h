// Frame counts of note lengths, formed exactly: a note of `length` (4 = quarter note) with
// `dots` at `tempo` quarter notes a minute lasts (60 / tempo) * (4 / length) * (3/2)^dots
// seconds, and a share of `eighths` eighths of it has the integer part of 44,100 times that
// many frames. In floating point a whole count could come out one frame short.
#pragma once

#include <cstddef>

namespace platform {

// Dots past this count change nothing: even the shortest note, a sixty-fourth at tempo 255
// (648.5 frames), lasts 648.5 * 1.5^31, about 186.5 million frames, with 31 dots, past the
// longest a text may last (kLongestToneFrames, 158.8 million), so every note or pause with
// 31 dots or more is refused alike. Counting no further keeps the arithmetic in range.
inline constexpr int kMostCountedDots = 31;

// The integer part of the frames in `eighths` (0-8) eighths of a note, for a tempo of
// 32-255 and a length of 1-64; dots beyond kMostCountedDots count as that many, and the
// result stops at 2^31 - 1 (as frames_in does).
std::size_t note_frames(int tempo, int length, int dots, int eighths);

}  // namespace platform
