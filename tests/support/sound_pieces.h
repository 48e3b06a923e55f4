// Reads the headless sound sink back as the pieces the game queued: each candidate piece
// (a tone or a melody text, rendered by the layer's own synthesis) is looked for sample for
// sample after the silence before it, so a test can compare what was heard, in order, with
// a list of names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound_synth.h"

namespace testing_support {

struct SoundPiece {
  std::string name;
  platform::Samples samples;
};

// A tone as the game's tone operation makes it, named like "200Hz".
SoundPiece tone_piece(double frequency, double ticks = 1);
// A melody text played with the layer's starting melody state, named by the text.
SoundPiece melody_piece(std::string_view text);

// The names of the pieces the sink holds from frame `first_frame` on, in order. Silence
// between pieces is skipped. Sound that matches no candidate ends the list with
// "unknown sound at frame N"; a piece cut off by the end of the sink ends it with
// "<name> (cut off)".
std::vector<std::string> pieces_heard(const std::vector<std::int16_t>& played,
                                      const std::vector<SoundPiece>& candidates, std::size_t first_frame = 0);

// Frames held by the sink (interleaved left and right).
inline std::size_t sink_frames(const std::vector<std::int16_t>& played) { return played.size() / 2; }

}  // namespace testing_support
