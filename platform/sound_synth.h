// Sound synthesis: triangle-wave tones and the melody language, rendered to 16-bit
// frames (one sample per frame; both stereo channels carry it) at 44,100 frames a second.
//
// The melody language, read one character at a time (lower case counts as upper case,
// spaces are skipped everywhere, also between a command and its number):
//   A-G [# | + | -] [length] [.]...  a note in the current octave; "#" or "+" a semitone up,
//                                    "-" down; the length 1-64 (4 = quarter note) replaces
//                                    the default for this note; each dot makes it 3/2 longer
//   O n     octave 0-6, kept for the rest of the text and for later texts
//   > <     octave up / down, kept between 0 and 6
//   N n [.]...  note by number 1-84 (37 is C of octave 3), 0 a pause, of the default length
//   L n     default length 1-64
//   T n     tempo 32-255 quarter notes a minute
//   P n [.]...  pause of length 1-64
//   V n     volume 0-100 (50 is half amplitude)
//   MN ML MS    articulation: normal (7/8 sounds), legato (all), staccato (3/4)
//   MF MB       foreground / background; both play in the foreground (see MelodyState)
// A note sounds 440 * 2^(k / 12) Hz with k = 12 * octave + semitone - 33 (A of octave 2 is
// 440 Hz), for (60 / tempo) * (4 / length) seconds, of which the articulation's share is a
// triangle tone at the volume and the rest silence.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

using Samples = std::vector<std::int16_t>;  // one value per frame, the same on both channels

// Appends a sound of `frequency` Hz, `seconds` long, at `volume` 0-1: the integer part of
// 44,100 * seconds frames (at least 1) of a triangle wave starting at phase 0, cut before its
// last rise through zero. A frequency of 0 (or anything not above 0) gives silence of the
// full length.
void render_triangle(double frequency, double seconds, double volume, Samples& out);

enum class Articulation { normal, legato, staccato };

// The melody state kept from one melody text to the next.
struct MelodyState {
  int octave = 4;
  int tempo = 120;          // quarter notes per minute
  int default_length = 4;   // 4 = quarter note
  Articulation articulation = Articulation::normal;
  int volume = 50;          // of 100
  // Set by MF / MB and kept, but the stream has one way of queueing: every melody holds the
  // game as foreground sound does (the game never asks for the background).
  bool foreground = true;

  bool operator==(const MelodyState&) const = default;
};

// Renders a melody text and appends it to `out`. Returns false (error 5) on a character
// outside the language, a number out of range, a note outside the 84 notes, or a command
// left without its number; `out` and `state` are then unchanged.
bool render_melody(std::string_view text, MelodyState& state, Samples& out);

}  // namespace platform
