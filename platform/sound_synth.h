// Sound synthesis: triangle-wave tones and the melody language, rendered to 16-bit
// frames (one sample per frame; both stereo channels carry it) at 44,100 frames a second.
//
// The melody language, read one character at a time (lower case counts as upper case,
// spaces are skipped everywhere, also between a command and its number and between the
// digits of a number: "L1 6" sets length 16, "A4 4" is a note of length 44):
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
// triangle tone at the volume and the rest silence; each share has the integer part of its
// exact frame count (note_frames, sound_lengths.h), the sounding one at least 1 frame. A
// text may last no longer than the longest tone (65,535 ticks) in all.
//
// The layer itself never renders a piece whole: it reads a text into its tones
// (`read_melody`) and hands them to the sound stream as a TonePiece (sound_tones.h), which
// makes the samples as they play. `render_triangle` and `render_melody` render into memory;
// they are the direct rendering that the streamed sound equals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

using Samples = std::vector<std::int16_t>;  // one value per frame, the same on both channels

// The integer part of 44,100 * seconds frames; `at_least` for anything smaller (or not a
// number), and at most 2^31 - 1 for anything larger (an infinite length included).
std::size_t frames_in(double seconds, std::size_t at_least);

// Frames of the longest tone, 65,535 ticks (before its cut): no melody text may be longer.
inline constexpr std::size_t kLongestToneFrames = static_cast<std::size_t>(44100.0 * (65535 / 18.2));

// The triangle wave of a tone, one frame at a time: a phase that starts at 0 and moves by
// 4 * frequency / 44,100 a frame, reflected at +1 and -1; the sample is the integer part of
// phase * 32767 * volume. Every renderer steps this one wave, so they agree to the sample.
class TriangleWave {
 public:
  TriangleWave(double frequency, double volume);

  // This frame's sample; the phase then moves on to the next frame.
  std::int16_t next() {
    const auto sample = static_cast<std::int16_t>(phase_ * scale_);  // |phase| <= 1: in range
    phase_ += rising_ ? step_ : -step_;
    if (phase_ >= 1) {
      phase_ = 2 - phase_;
      rising_ = false;
    } else if (phase_ <= -1) {
      phase_ = -2 - phase_;
      rising_ = true;
    }
    // Above 22,050 Hz one step can pass both turning points; fold until the phase is
    // back within -1 to 1, so the sample stays a 16-bit value.
    while (phase_ > 1 || phase_ < -1) {
      if (phase_ > 1) {
        phase_ = 2 - phase_;
        rising_ = false;
      } else {
        phase_ = -2 - phase_;
        rising_ = true;
      }
    }
    return sample;
  }

 private:
  double step_;
  double scale_;
  double phase_ = 0;
  bool rising_ = true;
};

// The frames of a `frames`-frame tone that remain after its cut: those before its last rise
// through zero (a sample above 0 after one at or below 0, after the first frame), or all of
// them. A frequency not above 0 is silence and is not cut. Runs the wave once, keeps nothing;
// `every_second`, when given, is called after each second of wave run (an hour-long tone
// takes a while, and the game must still be stoppable meanwhile).
std::size_t kept_frames(double frequency, double volume, std::size_t frames,
                        const std::function<void()>& every_second = {});

// Appends a sound of `frequency` Hz, `seconds` long, at `volume` 0-1: the integer part of
// 44,100 * seconds frames (at least 1) of a triangle wave starting at phase 0, cut before its
// last rise through zero. A frequency of 0 (or anything not above 0) gives silence of the
// full length.
void render_triangle(double frequency, double seconds, double volume, Samples& out);

// One note of a piece: a tone of `frames` frames before its cut (none when 0), then `rest`
// frames of silence.
struct Tone {
  double frequency = 0;
  double volume = 0;  // 0-1
  std::size_t frames = 0;
  std::size_t rest = 0;
};

// Appends a tone, cut as `kept_frames` says, and its rest.
void render_tone(const Tone& tone, Samples& out);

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

// Reads a melody text into its notes, appended to `tones`, in time proportional to the
// text's length and without rendering anything. Returns false (error 5) on a character
// outside the language, a number out of range, a note outside the 84 notes, a command left
// without its number, or notes longer in all than kLongestToneFrames; `tones` and `state`
// are then unchanged.
bool read_melody(std::string_view text, MelodyState& state, std::vector<Tone>& tones);

// Renders a melody text and appends it to `out`; false, with `out` and `state` unchanged,
// where `read_melody` refuses the text.
bool render_melody(std::string_view text, MelodyState& state, Samples& out);

}  // namespace platform
