// Triangle tones and the melody reader (the language is described in sound_synth.h).
#include "platform/sound_synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <optional>

#include "platform/host.h"

namespace platform {
namespace {

constexpr double kRate = kSampleRate;
// Far above the longest tone (65,535 ticks is about 159 million frames); only keeps the
// conversion of a frame count defined for any input.
constexpr double kMaxFrames = 2147483647.0;

// The integer part of 44,100 * seconds; `at_least` for anything smaller (or not a number).
std::size_t frames_for(double seconds, std::size_t at_least) {
  const double exact = kRate * seconds;
  if (!(exact >= static_cast<double>(at_least))) return at_least;
  return static_cast<std::size_t>(std::min(exact, kMaxFrames));
}

void append_silence(double seconds, Samples& out) { out.resize(out.size() + frames_for(seconds, 0)); }

// Semitones of the note letters A to G above C.
constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};

// Ranges of the commands that take a number.
struct Range {
  int low;
  int high;
  bool holds(int value) const { return value >= low && value <= high; }
};
constexpr Range kOctaves{0, 6};
constexpr Range kLengths{1, 64};
constexpr Range kTempos{32, 255};
constexpr Range kVolumes{0, 100};
constexpr Range kNoteNumbers{0, 84};
constexpr int kNotes = 84;  // 7 octaves of 12

// Eighths of a note that sound, by articulation.
constexpr int sounding_eighths(Articulation articulation) {
  switch (articulation) {
    case Articulation::legato: return 8;
    case Articulation::staccato: return 6;
    case Articulation::normal: break;
  }
  return 7;
}

// Reads a melody text: one significant character at a time, upper case, spaces skipped.
class MelodyReader {
 public:
  explicit MelodyReader(std::string_view text) : text_(text) {}

  // Whether only spaces are left.
  bool at_end() {
    peek();
    return pos_ == text_.size();
  }
  // The next significant character, or 0 at the end (a 0 byte in the text is no command).
  char peek() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    if (pos_ == text_.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
  }
  char next() {
    const char c = peek();
    if (c != 0) ++pos_;
    return c;
  }
  // Takes the next character when it is `c`.
  bool take(char c) {
    if (c == 0 || peek() != c) return false;
    ++pos_;
    return true;
  }
  // A decimal number, if digits follow. Very long runs saturate; every range rejects them.
  std::optional<int> number() {
    if (!std::isdigit(static_cast<unsigned char>(peek()))) return std::nullopt;
    int value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = std::min(value * 10 + (text_[pos_] - '0'), 100000);
      ++pos_;
    }
    return value;
  }
  // A number that must follow and lie in `range`.
  std::optional<int> number_in(Range range) {
    const std::optional<int> value = number();
    if (!value || !range.holds(*value)) return std::nullopt;
    return value;
  }
  // Dots after a length: each makes it 3/2 longer.
  double dots() {
    double factor = 1;
    while (take('.')) factor *= 1.5;
    return factor;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Plays a text into `out`, or, with no `out`, only checks it and counts the frames it would
// make (tones before their cut, so an upper bound).
class MelodyRenderer {
 public:
  MelodyRenderer(MelodyState& state, Samples* out) : state_(state), out_(out) {}

  bool run(MelodyReader reader) {
    while (!reader.at_end()) {
      if (!command(reader.next(), reader)) return false;
    }
    return true;
  }
  std::size_t counted_frames() const { return counted_; }

 private:
  double note_seconds(int length, double dots) const {
    return 60.0 / state_.tempo * (4.0 / length) * dots;
  }

  void silence(double seconds) {
    if (out_ == nullptr) counted_ += frames_for(seconds, 0);
    else append_silence(seconds, *out_);
  }

  // Note `index` 0-83 (12 * octave + semitone): its sounding share, then its silence.
  void note(int index, double seconds) {
    const int eighths = sounding_eighths(state_.articulation);
    const double sounding = seconds * eighths / 8;
    if (out_ == nullptr) {
      counted_ += frames_for(sounding, 1);
    } else {
      const double frequency = 440.0 * std::pow(2.0, (index - 33) / 12.0);
      render_triangle(frequency, sounding, state_.volume / 100.0, *out_);
    }
    if (eighths < 8) silence(seconds * (8 - eighths) / 8);
  }

  bool letter_note(char letter, MelodyReader& reader) {
    int index = 12 * state_.octave + kSemitone[letter - 'A'];
    if (reader.take('#') || reader.take('+')) ++index;
    else if (reader.take('-')) --index;
    int length = state_.default_length;
    if (std::isdigit(static_cast<unsigned char>(reader.peek()))) {
      const std::optional<int> given = reader.number_in(kLengths);
      if (!given) return false;
      length = *given;
    }
    const double dots = reader.dots();
    if (index < 0 || index >= kNotes) return false;
    note(index, note_seconds(length, dots));
    return true;
  }

  bool command(char c, MelodyReader& reader) {
    if (c >= 'A' && c <= 'G') return letter_note(c, reader);
    switch (c) {
      case 'O': return set(reader, kOctaves, state_.octave);
      case 'L': return set(reader, kLengths, state_.default_length);
      case 'T': return set(reader, kTempos, state_.tempo);
      case 'V': return set(reader, kVolumes, state_.volume);
      case '>': state_.octave = std::min(state_.octave + 1, kOctaves.high); return true;
      case '<': state_.octave = std::max(state_.octave - 1, kOctaves.low); return true;
      case 'N': {
        const std::optional<int> number = reader.number_in(kNoteNumbers);
        if (!number) return false;
        const double seconds = note_seconds(state_.default_length, reader.dots());
        if (*number == 0) silence(seconds);
        else note(*number - 1, seconds);
        return true;
      }
      case 'P': {
        const std::optional<int> length = reader.number_in(kLengths);
        if (!length) return false;
        silence(note_seconds(*length, reader.dots()));
        return true;
      }
      case 'M': return mode(reader.next());
      default: return false;
    }
  }

  static bool set(MelodyReader& reader, Range range, int& setting) {
    const std::optional<int> value = reader.number_in(range);
    if (!value) return false;
    setting = *value;
    return true;
  }

  bool mode(char c) {
    switch (c) {
      case 'N': state_.articulation = Articulation::normal; return true;
      case 'L': state_.articulation = Articulation::legato; return true;
      case 'S': state_.articulation = Articulation::staccato; return true;
      case 'F': state_.foreground = true; return true;
      case 'B': state_.foreground = false; return true;
      default: return false;
    }
  }

  MelodyState& state_;
  Samples* out_;
  std::size_t counted_ = 0;
};

}  // namespace

void render_triangle(double frequency, double seconds, double volume, Samples& out) {
  const std::size_t frames = frames_for(seconds, 1);
  const std::size_t start = out.size();
  out.resize(start + frames);  // zeros: silence unless a wave is written below
  if (!(frequency > 0)) return;

  const double step = 4.0 * frequency / kRate;
  const double scale = 32767.0 * std::clamp(volume, 0.0, 1.0);
  double phase = 0;
  bool rising = true;
  std::size_t keep = frames;
  std::int16_t previous = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const auto sample = static_cast<std::int16_t>(phase * scale);  // |phase| <= 1: in range
    out[start + i] = sample;
    if (i > 0 && sample > 0 && previous <= 0) keep = i;  // a rise through zero
    previous = sample;

    phase += rising ? step : -step;
    if (phase >= 1) {
      phase = 2 - phase;
      rising = false;
    } else if (phase <= -1) {
      phase = -2 - phase;
      rising = true;
    }
    // Above 22,050 Hz one step can pass both turning points; fold until the phase is
    // back within -1 to 1, so the sample stays a 16-bit value.
    while (phase > 1 || phase < -1) {
      if (phase > 1) {
        phase = 2 - phase;
        rising = false;
      } else {
        phase = -2 - phase;
        rising = true;
      }
    }
  }
  out.resize(start + keep);
}

bool render_melody(std::string_view text, MelodyState& state, Samples& out) {
  // First check the whole text on a copy of the state, so that a fault anywhere leaves the
  // state and the output as they were; the count lets the output grow once.
  MelodyState checked = state;
  MelodyRenderer checker(checked, nullptr);
  if (!checker.run(MelodyReader(text))) return false;
  out.reserve(out.size() + checker.counted_frames());
  MelodyRenderer renderer(state, &out);  // the same text from the same state: it cannot fail now
  renderer.run(MelodyReader(text));
  return true;
}

}  // namespace platform
