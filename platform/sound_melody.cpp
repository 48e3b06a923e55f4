// The melody reader (the language is described in sound_synth.h): a text becomes its list
// of tones, checked whole before anything is rendered.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <optional>

#include "platform/sound_lengths.h"
#include "platform/sound_synth.h"

namespace platform {
namespace {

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
  // A decimal number, if digits follow; spaces between its digits are skipped like any
  // other ("L1 6" is L16). Very long runs saturate; every range rejects them.
  std::optional<int> number() {
    if (!is_digit(peek())) return std::nullopt;
    int value = 0;
    while (is_digit(peek())) value = std::min(value * 10 + (next() - '0'), 100000);
    return value;
  }
  // A number that must follow and lie in `range`.
  std::optional<int> number_in(Range range) {
    const std::optional<int> value = number();
    if (!value || !range.holds(*value)) return std::nullopt;
    return value;
  }
  // Dots after a length, each making it 3/2 longer; a long run is counted only up to
  // kMostCountedDots, which is already past the length check.
  int dots() {
    int count = 0;
    while (take('.')) count = std::min(count + 1, kMostCountedDots);
    return count;
  }

 private:
  static bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Turns the commands of a text into tones, counting the frames they make.
class MelodyParser {
 public:
  MelodyParser(MelodyState& state, std::vector<Tone>& tones) : state_(state), tones_(tones) {}

  bool run(MelodyReader reader) {
    while (!reader.at_end()) {
      if (!command(reader.next(), reader)) return false;
      if (frames_ > kLongestToneFrames) return false;  // at once: a runaway text stops here
    }
    return true;
  }

 private:
  // The length of a note or pause, at the tempo it is read in.
  struct Length {
    int length;  // 1-64
    int dots;
  };

  std::size_t frames(Length length, int eighths) const {
    return note_frames(state_.tempo, length.length, length.dots, eighths);
  }

  void add(const Tone& tone) {
    tones_.push_back(tone);
    frames_ += tone.frames + tone.rest;
  }

  void silence(Length length) { add({0, 0, 0, frames(length, 8)}); }

  // Note `index` 0-83 (12 * octave + semitone): its sounding share, then its silence.
  void note(int index, Length length) {
    const int eighths = sounding_eighths(state_.articulation);
    Tone tone;
    tone.frequency = 440.0 * std::pow(2.0, (index - 33) / 12.0);
    tone.volume = state_.volume / 100.0;
    tone.frames = std::max<std::size_t>(frames(length, eighths), 1);
    tone.rest = frames(length, 8 - eighths);
    add(tone);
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
    const int dots = reader.dots();
    if (index < 0 || index >= kNotes) return false;
    note(index, {length, dots});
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
        const Length length{state_.default_length, reader.dots()};
        if (*number == 0) silence(length);
        else note(*number - 1, length);
        return true;
      }
      case 'P': {
        const std::optional<int> length = reader.number_in(kLengths);
        if (!length) return false;
        silence({*length, reader.dots()});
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
  std::vector<Tone>& tones_;
  // Each tone adds less than 2^32 frames and the count stops just past the limit: no overflow.
  std::size_t frames_ = 0;
};

}  // namespace

bool read_melody(std::string_view text, MelodyState& state, std::vector<Tone>& tones) {
  // On copies, so that a fault anywhere leaves the state and the tones as they were.
  MelodyState read = state;
  std::vector<Tone> read_tones;
  if (!MelodyParser(read, read_tones).run(MelodyReader(text))) return false;
  state = read;
  tones.insert(tones.end(), read_tones.begin(), read_tones.end());
  return true;
}

bool render_melody(std::string_view text, MelodyState& state, Samples& out) {
  std::vector<Tone> tones;
  if (!read_melody(text, state, tones)) return false;
  std::size_t frames = 0;  // tones before their cut: the output grows once
  for (const Tone& tone : tones) frames += tone.frames + tone.rest;
  out.reserve(out.size() + frames);
  for (const Tone& tone : tones) render_tone(tone, out);
  return true;
}

}  // namespace platform
