/*
 * Builds candidate pieces with the platform synthesis and reads a stereo sink back as a list of
 * piece names. pieces_heard walks forward from a frame and skips silent frames. At the first sound
 * it tries the candidates in the order given, backing up over each one's leading zero samples, and
 * takes the first that matches on both channels. A whole match moves past the piece. A match cut
 * by the sink's end, or no match at all, ends the list.
 */
#include "tests/support/sound_pieces.h"

#include <algorithm>

namespace testing_support {
namespace {

// Ticks become seconds at 18.2 per second, so the default 1 tick lasts about 0.055 s.
constexpr double kTicksPerSecond = 18.2;

std::string frequency_name(double frequency) {
  // The fraction is truncated: 440.7 gives "440Hz".
  std::string name = std::to_string(static_cast<long long>(frequency));
  return name + "Hz";
}

std::int16_t left(const std::vector<std::int16_t>& played, std::size_t frame) { return played[2 * frame]; }

bool silent(const std::vector<std::int16_t>& played, std::size_t frame) {
  return played[2 * frame] == 0 && played[2 * frame + 1] == 0;
}

// Whether the piece lies at `start`, both channels, possibly cut by the sink's end.
enum class Match { no, whole, cut };
Match match_at(const std::vector<std::int16_t>& played, std::size_t start, const platform::Samples& piece) {
  const std::size_t frames = played.size() / 2;
  // In each call start lies below frames, so the subtraction does not wrap; only frames the sink
  // still holds are compared.
  const std::size_t n = std::min(piece.size(), frames - start);
  for (std::size_t i = 0; i < n; ++i) {
    if (left(played, start + i) != piece[i] || played[2 * (start + i) + 1] != piece[i]) return Match::no;
  }
  // A shorter matching stretch means the sink ended inside the piece.
  return n == piece.size() ? Match::whole : Match::cut;
}

std::size_t leading_zeros(const platform::Samples& piece) {
  std::size_t n = 0;
  while (n < piece.size() && piece[n] == 0) ++n;
  return n;
}

}  // namespace

SoundPiece tone_piece(double frequency, double ticks) {
  SoundPiece piece{frequency_name(frequency), {}};
  platform::render_triangle(frequency, ticks / kTicksPerSecond, 1.0, piece.samples);
  return piece;
}

SoundPiece melody_piece(std::string_view text) {
  SoundPiece piece{std::string(text), {}};
  platform::MelodyState state;
  platform::render_melody(text, state, piece.samples);
  return piece;
}

std::vector<std::string> pieces_heard(const std::vector<std::int16_t>& played,
                                      const std::vector<SoundPiece>& candidates, std::size_t first_frame) {
  std::vector<std::string> heard;
  const std::size_t frames = played.size() / 2;
  std::size_t done = first_frame;  // everything before has been explained
  for (;;) {
    std::size_t sound = done;
    while (sound < frames && silent(played, sound)) ++sound;
    // Only silence remains, so every sound has been named.
    if (sound >= frames) return heard;
    bool found = false;
    for (const SoundPiece& candidate : candidates) {
      // A piece may begin with zero samples that the silence skip has passed over.
      const std::size_t lead = leading_zeros(candidate.samples);
      // A candidate made only of zeros is passed over, because it could never account for a sound.
      // So is one whose leading zeros would reach back into explained frames: with done 100, sound
      // 103 and 5 leading zeros, start would be 98.
      if (sound < done + lead || candidate.samples.size() <= lead) continue;
      const std::size_t start = sound - lead;
      const Match match = match_at(played, start, candidate.samples);
      if (match == Match::no) continue;
      // The sink ends inside this piece, so nothing after it can be read.
      if (match == Match::cut) {
        heard.push_back(candidate.name + " (cut off)");
        return heard;
      }
      heard.push_back(candidate.name);
      // The next search starts after the piece's last sample, past any trailing zeros it holds.
      done = start + candidate.samples.size();
      found = true;
      break;
    }
    if (!found) {
      // Since candidates are tried in order, when one piece is a prefix of another the one listed
      // first wins.
      heard.push_back("unknown sound at frame " + std::to_string(sound));
      return heard;
    }
  }
}

}  // namespace testing_support
