// Sound synthesis: triangle-wave tones and the melody language, rendered to 16-bit
// frames (one sample per frame; both stereo channels carry it) at 44,100 frames a second.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

using Samples = std::vector<std::int16_t>;  // one value per frame, the same on both channels

// A sound of `frequency` Hz, `seconds` long, at `volume` 0-1: a triangle wave ending at its
// last rise through zero. Frequency 0 gives silence of the full length.
void render_triangle(double frequency, double seconds, double volume, Samples& out);

// The melody state kept from one melody text to the next.
struct MelodyState {
  int octave = 4;
  int tempo = 120;          // quarter notes per minute
  int default_length = 4;   // 4 = quarter note
  int articulation = 8;     // 8 normal (7/8 sound), 7 staccato (3/4), 1 legato (all)
  int volume = 50;          // of 100
  bool foreground = true;
};

// Renders a melody text into `out`. Returns false (error 5) on anything outside the
// language; `out` and `state` are then unchanged.
bool render_melody(std::string_view text, MelodyState& state, Samples& out);

}  // namespace platform
