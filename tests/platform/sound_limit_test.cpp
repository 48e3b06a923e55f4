// How long one melody text may be: no longer in all than the longest tone (65,535 ticks).
// A longer text, a runaway of dots among them, is refused with error 5 before anything is
// made, in one pass over the text; texts at the limit are read and play.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "platform/layer.h"
#include "platform/sound_synth.h"
#include "tests/support/resident_memory.h"

namespace {

using platform::kLongestToneFrames;
using platform::MelodyState;
using platform::Tone;

std::string repeated(const std::string& part, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

// Frames of the tones a text is read into (before their cuts), or -1 when it is refused.
long long read_frames(const std::string& text) {
  MelodyState state;
  std::vector<Tone> tones;
  if (!platform::read_melody(text, state, tones)) return -1;
  long long frames = 0;
  for (const Tone& tone : tones) frames += static_cast<long long>(tone.frames + tone.rest);
  return frames;
}

TEST(MelodyLimit, TheLimitIsTheLongestTone) {
  // 65,535 ticks of 1/18.2 s at 44,100 frames a second, the same count a tone of that length makes.
  EXPECT_EQ(kLongestToneFrames, 158'796'346u);
  EXPECT_EQ(platform::frames_in(65535 / 18.2, 1), kLongestToneFrames);
}

// A whole note at tempo 32 lasts 7.5 s (330,750 frames); its sixty-fourth 5167 frames.
// 480 whole rests and 7 sixty-fourth rests are 158,796,169 frames, 177 below the limit.
TEST(MelodyLimit, TextsAroundTheLimit) {
  const std::string whole_rests = "t32 l1" + repeated("p1", 480);
  struct Case {
    std::string what;
    std::string text;
    long long frames;  // -1: refused
  };
  const std::vector<Case> cases = {
      {"480 whole rests", whole_rests, 158'760'000},
      {"481 whole rests", whole_rests + "p1", -1},
      {"and 7 sixty-fourths", whole_rests + repeated("p64", 7), 158'796'169},
      {"and 8 sixty-fourths", whole_rests + repeated("p64", 8), -1},
      {"480 whole notes", "t32 l1" + repeated("c", 480), 158'759'520},
      {"481 whole notes", "t32 l1" + repeated("c", 481), -1},
      {"legato notes and rests", "t32 l1 ml" + repeated("c p1", 240), 158'760'000},
      // 7.5 s * 1.5^15 is 3284 s; one dot more is 4926 s.
      {"15 dots", "t32 l1 c" + repeated(".", 15), 144'833'403},
      {"16 dots", "t32 l1 c" + repeated(".", 16), -1},
      {"16 dots on a note by number", "t32 l1 n37" + repeated(".", 16), -1},
      {"16 dots on a rest", "t32 p1" + repeated(".", 16), -1},
      // The shortest note, a sixty-fourth at tempo 255 (648.5 frames), plays with 30 dots
      // (648.5 * 1.5^30 frames) and is past the limit with 31.
      {"30 dots on the shortest note", "t255 l64 c" + repeated(".", 30), 124'356'201},
      {"30 dots on the shortest rest", "t255 p64" + repeated(".", 30), 124'356'201},
      {"31 dots on the shortest note", "t255 l64 c" + repeated(".", 31), -1},
      {"the runaway of 21 dots", "T32L1C" + repeated(".", 21), -1},
      // Lengths that overflow to infinity: each note's frames stop at 2^31 - 1.
      {"2000 dots", "c" + repeated(".", 2000), -1},
      {"a million dots", "c" + repeated(".", 1'000'000), -1},
      {"a fault after the runaway", "T32L1C" + repeated(".", 21) + "x", -1},
      {"short notes long in all", repeated("c64", 120'000), -1},
  };
  for (const Case& c : cases) {
    const long long frames = read_frames(c.text);
    EXPECT_EQ(frames, c.frames) << c.what;
  }
}

TEST(MelodyLimit, RefusedTextChangesNoState) {
  MelodyState state;
  state.octave = 2;
  const MelodyState before = state;
  std::vector<Tone> tones(3);
  EXPECT_FALSE(platform::read_melody("o5 t32 l1 " + repeated("c", 481), state, tones));
  EXPECT_EQ(state, before);
  EXPECT_EQ(tones.size(), 3u);
  platform::Samples out = {7, -7};
  EXPECT_FALSE(platform::render_melody("T32L1C" + repeated(".", 21), state, out));
  EXPECT_EQ(out.size(), 2u);
}

TEST(MelodyLimit, PlayMelodyRefusesWithErrorFiveAndNoLargeAllocation) {
  testing_support::reset_peak_resident();
  const std::vector<std::string> texts = {
      "T32L1C" + repeated(".", 21),
      "t32 l1" + repeated("p1", 481),
      "t32 l1" + repeated("c", 481),
      "c" + repeated(".", 100'000),
  };
  for (const std::string& text : texts) {
    platform::HeadlessHost host;
    platform::Layer& layer = host.layer();
    layer.play_melody(text);
    EXPECT_EQ(layer.runtime().pending_error(), 5) << text.substr(0, 20);
    EXPECT_EQ(layer.sound().queued_blocks(), 0) << text.substr(0, 20);
    EXPECT_TRUE(layer.sound().fresh()) << text.substr(0, 20);
    EXPECT_EQ(host.now_us(), 0u) << "no hold: " << text.substr(0, 20);
    host.advance_us(200'000);
    EXPECT_TRUE(host.played().empty()) << text.substr(0, 20);
  }
  // Rendering any of them would take gigabytes.
  EXPECT_LT(testing_support::peak_resident_mb(), 200);
}

// A text just under the limit plays: the game is held for most of its length, and a close
// request during the hold ends the routine at the next 9 ms step.
TEST(MelodyLimit, TextJustUnderTheLimitPlaysAndACloseEndsIt) {
  testing_support::reset_peak_resident();
  platform::HeadlessHost host;
  host.watch_played([](const std::int16_t*) {});
  std::uint64_t start_us = 0;
  bool returned = false;
  const int exit_code = host.run([&](platform::Layer& layer) {
    start_us = host.now_us();  // after the clock's start
    host.set_time_limit_ms(start_us / 1000 + 2000);
    layer.play_melody("t32 l1 c" + repeated(".", 15));
    returned = true;
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(returned);
  EXPECT_EQ(host.layer().runtime().pending_error(), 0);
  EXPECT_LT(host.now_us() - start_us, 2'000'000u + 16'000u + 9'000u);
  EXPECT_GE(host.blocks_played(), 2000 * 44100 / 4096 / 1000 - 4);  // it was playing meanwhile
  EXPECT_LT(testing_support::peak_resident_mb(), 200);
}

}  // namespace
