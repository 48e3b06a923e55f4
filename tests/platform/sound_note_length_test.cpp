// Frame counts of notes and pauses for every tempo, length, articulation and up to three
// dots, against their exact values: a share of s = (60 / tempo) * (4 / length) * (3/2)^dots
// seconds that lasts e eighths of it has the integer part of 44,100 * s * e / 8 frames, the
// fraction N / D below formed in integers here.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound_synth.h"

namespace {

using platform::MelodyState;
using platform::Tone;

constexpr int kMostDots = 3;

struct ArticulationCase {
  const char* command;
  std::int64_t sounding_eighths;
};
constexpr ArticulationCase kArticulations[] = {{"MN", 7}, {"ML", 8}, {"MS", 6}};

// Whether `frames` is the integer part of the frames in `eighths` eighths of a note.
bool exact(std::size_t frames, int tempo, int length, int dots, std::int64_t eighths) {
  std::int64_t n = 44100LL * 60 * 4 * eighths;  // at most 2.3e9 with three dots
  std::int64_t d = std::int64_t{tempo} * length * 8;
  for (int i = 0; i < dots; ++i) {
    n *= 3;
    d *= 2;
  }
  const auto f = static_cast<std::int64_t>(frames);
  return f * d <= n && n < (f + 1) * d;
}

std::string length_text(int length, int dots) { return std::to_string(length) + std::string(dots, '.'); }

// One text per tempo: every length and dot count as a note in each articulation, then as a
// pause; 51 million frames at tempo 32, well within the limit of a text.
std::string tempo_text(int tempo) {
  std::string text = "T" + std::to_string(tempo);
  for (const ArticulationCase& articulation : kArticulations) {
    text += articulation.command;
    for (int length = 1; length <= 64; ++length) {
      for (int dots = 0; dots <= kMostDots; ++dots) text += "C" + length_text(length, dots);
    }
  }
  for (int length = 1; length <= 64; ++length) {
    for (int dots = 0; dots <= kMostDots; ++dots) text += "P" + length_text(length, dots);
  }
  return text;
}

TEST(NoteLength, EveryTempoLengthDotsAndArticulationCountsExactFrames) {
  int notes = 0;
  int pauses = 0;
  int wrong_sounding = 0;
  int wrong_rest = 0;
  int wrong_pause = 0;
  std::string first_wrong;
  const auto wrong = [&](int& count, const std::string& what) {
    ++count;
    if (first_wrong.empty()) first_wrong = what;
  };
  for (int tempo = 32; tempo <= 255; ++tempo) {
    MelodyState state;
    std::vector<Tone> tones;
    ASSERT_TRUE(platform::read_melody(tempo_text(tempo), state, tones)) << "tempo " << tempo;
    ASSERT_EQ(tones.size(), 4u * 64 * (kMostDots + 1)) << "tempo " << tempo;
    std::size_t next = 0;
    for (const ArticulationCase& articulation : kArticulations) {
      for (int length = 1; length <= 64; ++length) {
        for (int dots = 0; dots <= kMostDots; ++dots, ++notes) {
          const Tone& tone = tones[next++];
          const std::string what = "T" + std::to_string(tempo) + articulation.command + "C" + length_text(length, dots);
          if (!exact(tone.frames, tempo, length, dots, articulation.sounding_eighths)) wrong(wrong_sounding, what);
          if (!exact(tone.rest, tempo, length, dots, 8 - articulation.sounding_eighths)) wrong(wrong_rest, what);
        }
      }
    }
    for (int length = 1; length <= 64; ++length) {
      for (int dots = 0; dots <= kMostDots; ++dots, ++pauses) {
        const Tone& tone = tones[next++];
        if (!exact(tone.frames + tone.rest, tempo, length, dots, 8)) {
          wrong(wrong_pause, "T" + std::to_string(tempo) + "P" + length_text(length, dots));
        }
      }
    }
  }
  EXPECT_EQ(notes, 172'032);
  EXPECT_EQ(pauses, 57'344);
  EXPECT_EQ(wrong_sounding + wrong_rest + wrong_pause, 0)
      << wrong_sounding << " sounding and " << wrong_rest << " rest counts of notes, " << wrong_pause
      << " pauses; the first: " << first_wrong;
}

}  // namespace
