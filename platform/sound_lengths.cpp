// Note lengths in frames: the fraction kept whole in integers, divided once.
#include "platform/sound_lengths.h"

#include <algorithm>

#include "platform/host.h"

namespace platform {
namespace {

// Wide enough for the largest numerator, 44,100 * 240 * 3^31 (about 6.5e21).
__extension__ typedef unsigned __int128 Wide;

constexpr Wide kMaxFrames = 2147483647;

}  // namespace

std::size_t note_frames(int tempo, int length, int dots, int eighths) {
  // 44,100 * (60 / tempo) * (4 / length) * 3^dots / 2^dots * eighths / 8.
  Wide numerator = Wide{kSampleRate} * 60 * 4 * static_cast<Wide>(eighths);
  Wide denominator = static_cast<Wide>(tempo) * static_cast<Wide>(length) * 8;
  for (int i = std::min(dots, kMostCountedDots); i > 0; --i) {
    numerator *= 3;
    denominator *= 2;
  }
  return static_cast<std::size_t>(std::min(numerator / denominator, kMaxFrames));
}

}  // namespace platform
