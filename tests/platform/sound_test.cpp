// Tones and melody texts: the triangle wave sample for sample, the argument checks of a
// tone, the pitch, length and articulation of notes, the melody state between texts, and
// texts outside the language.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_host.h"
#include "platform/layer.h"
#include "platform/sound_synth.h"
#include "tests/support/sample_check.h"

namespace {

using platform::Articulation;
using platform::MelodyState;
using platform::Samples;
using platform::render_melody;
using platform::render_triangle;
using testing_support::samples_equal;
using namespace std::string_view_literals;

Samples triangle(double frequency, double seconds, double volume) {
  Samples out;
  render_triangle(frequency, seconds, volume, out);
  return out;
}

Samples melody(const std::string& text, MelodyState state = {}) {
  Samples out;
  EXPECT_TRUE(render_melody(text, state, out)) << '"' << text << '"';
  return out;
}

Samples silence(std::size_t frames) { return Samples(frames, 0); }

Samples joined(Samples first, const Samples& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Frames at which the wave rises through zero (a sample above 0 after one at or below 0).
std::vector<std::size_t> rises(const Samples& s) {
  std::vector<std::size_t> at;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] > 0 && s[i - 1] <= 0) at.push_back(i);
  }
  return at;
}

// The pitch measured from the spacing of the rises through zero.
double measured_hz(const Samples& s) {
  const std::vector<std::size_t> at = rises(s);
  if (at.size() < 2) return 0;
  return static_cast<double>(at.size() - 1) * 44100.0 / static_cast<double>(at.back() - at.front());
}

// --- Tones ---

TEST(TriangleTone, ThousandHertzForOneTickSampleForSample) {
  // 2423 frames (44,100 / 18.2) cut before the rise through zero at frame 2382.
  const Samples tone = triangle(1000, 1 / 18.2, 1.0);
  ASSERT_EQ(tone.size(), 2382u);
  const Samples first = {0, 2972, 5944, 8916, 11888, 14860, 17832, 20804, 23776, 26748, 29720, 32692, 29869, 26897};
  EXPECT_TRUE(samples_equal(first, Samples(tone.begin(), tone.begin() + 14)));
  const Samples last = {-13077, -10105, -7132, -4160, -1188};
  EXPECT_TRUE(samples_equal(last, Samples(tone.end() - 5, tone.end())));

  // The frames that were cut start with that rise: the uncut wave goes on above zero.
  Samples longer = triangle(1000, 2400.0 / 44100, 1.0);  // 2400 frames: last rise at 2382 too
  ASSERT_EQ(longer.size(), 2382u);
  EXPECT_TRUE(samples_equal(tone, longer));
}

// Every kept sample is the folded triangle of the frame's position, at the volume; above
// 22,050 Hz a step passes both turning points and must still fold back into range.
TEST(TriangleTone, FollowsTheFoldedWaveAtEveryPitch) {
  struct Case {
    double hz;
    double volume;
  };
  const Case cases[] = {{37, 1.0}, {100, 1.0}, {440, 0.5}, {1000, 1.0}, {7902, 0.5},
                        {22050, 1.0}, {30000, 1.0}, {32767, 1.0}};
  for (const Case& c : cases) {
    const Samples tone = triangle(c.hz, 4 / 18.2, c.volume);
    ASSERT_FALSE(tone.empty());
    const double step = 4 * c.hz / 44100;
    for (std::size_t i = 0; i < tone.size(); ++i) {
      const double x = std::fmod(static_cast<double>(i) * step, 4.0);
      const double wave = x < 1 ? x : (x < 3 ? 2 - x : x - 4);
      const double expected = wave * 32767 * c.volume;
      ASSERT_LE(std::abs(tone[i] - expected), 1.5) << c.hz << " Hz, frame " << i << ": " << tone[i] << " vs " << expected;
    }
    EXPECT_EQ(tone[0], 0) << c.hz << " Hz";
  }
}

TEST(TriangleTone, FrameCountSilenceAndTheCut) {
  EXPECT_TRUE(samples_equal(silence(2423), triangle(0, 1 / 18.2, 1.0)));  // no cut in silence
  EXPECT_TRUE(samples_equal(silence(1), triangle(440, 0, 1.0)));          // at least one frame
  EXPECT_TRUE(samples_equal(silence(1), triangle(440, 1e-9, 1.0)));
  EXPECT_EQ(triangle(0, 1.0, 1.0).size(), 44100u);
  EXPECT_EQ(triangle(0, 0.99999, 1.0).size(), 44099u);  // integer part, not rounding
  // A sound with no rise after its second frame keeps only the frame before that rise.
  EXPECT_EQ(triangle(37, 0.01, 1.0).size(), 1u);
  // The lengths of the game's tones (100 to 1000 Hz, 1 to 4 ticks).
  EXPECT_EQ(triangle(37, 1 / 18.2, 1.0).size(), 2384u);
  EXPECT_EQ(triangle(100, 4 / 18.2, 1.0).size(), 9262u);
  EXPECT_EQ(triangle(200, 4 / 18.2, 1.0).size(), 9482u);
  EXPECT_EQ(triangle(1000, 4 / 18.2, 1.0).size(), 9658u);
}

TEST(PlayTone, RangesOfFrequencyAndDuration) {
  struct Case {
    double hz;
    double ticks;
    bool error;
    bool queues;
  };
  const Case cases[] = {
      {1000, 1, false, true}, {37, 1, false, true},     {36, 1, true, false},     {36.99, 1, true, false},
      {32767, 1, false, true}, {32768, 1, true, false}, {0, 1, false, true},       {-100, 1, true, false},
      {440, 0, false, false}, {36, 0, true, false},     {440, -0.5, true, false},  {440, 65536, true, false},
  };
  for (const Case& c : cases) {
    platform::HeadlessHost host;
    platform::Layer& layer = host.layer();
    layer.play_tone(c.hz, c.ticks);
    EXPECT_EQ(layer.runtime().pending_error(), c.error ? 5 : 0) << c.hz << " Hz, " << c.ticks << " ticks";
    EXPECT_EQ(layer.sound().queued_blocks(), c.queues ? 1 : 0) << c.hz << " Hz, " << c.ticks << " ticks";
    EXPECT_EQ(layer.sound().fresh(), !c.queues) << c.hz << " Hz, " << c.ticks << " ticks";
    EXPECT_EQ(host.now_us(), 0u) << "a tone never holds the game";
  }
}

// --- Melody texts ---

TEST(Melody, StoreNotesSoundAtTheirPitchAtHalfAmplitude) {
  struct Case {
    const char* text;
    double hz;
    std::size_t frames;  // 7/8 of 0.5 s cut at the last rise, then 2756 frames of silence
  };
  const Case cases[] = {{"o3a", 880.0, 22000}, {"o3g", 783.99, 21994}, {"o3c", 523.25, 21973},
                        {"o3b", 987.77, 22044}, {"o3f", 698.46, 22014}, {"o2a", 440.0, 22000}};
  for (const Case& c : cases) {
    const Samples note = melody(c.text);
    ASSERT_EQ(note.size(), c.frames) << c.text;
    const Samples sound(note.begin(), note.end() - 2756);
    EXPECT_NEAR(measured_hz(sound), c.hz, 0.3) << c.text;
    EXPECT_TRUE(samples_equal(silence(2756), Samples(note.end() - 2756, note.end()))) << c.text;
    const auto [low, high] = std::minmax_element(sound.begin(), sound.end());
    EXPECT_LE(*high, 16383) << c.text;
    EXPECT_GE(*high, 16200) << c.text;
    EXPECT_GE(*low, -16383) << c.text;
  }
}

TEST(Melody, OctaveOfOneTextCarriesIntoTheNext) {
  MelodyState state;
  Samples out;
  ASSERT_TRUE(render_melody("o3g", state, out));
  EXPECT_EQ(state.octave, 3);
  Samples tune;
  ASSERT_TRUE(render_melody("abccdgaaabcg", state, tune));
  EXPECT_EQ(tune.size(), 263973u);  // twelve notes of about 22,000 frames in octave 3
  EXPECT_TRUE(samples_equal(melody("o3abccdgaaabcg"), tune));
  EXPECT_NEAR(measured_hz(Samples(tune.begin(), tune.begin() + 19000)), 880.0, 0.3);  // the first "a"
  // Without a text before it the tune plays in octave 4.
  EXPECT_EQ(melody("abccdgaaabcg").size(), 264293u);
}

// Texts that must give the same sound: letter case, spaces, lengths, accidentals, notes by
// number, octave steps, dots against tempo, pauses, the unused modes.
TEST(Melody, EquivalentTexts) {
  const std::pair<const char*, const char*> same[] = {
      {"C", "c"},          {"o 3 g", "o3g"},     {"O3G", "o3g"},     {"c8", "l8c"},      {"c#", "c+"},
      {"c#", "d-"},        {"e#", "f"},          {"c-", "o3b"},      {"n37", "o3c"},     {"n1", "o0c"},
      {"n84", "o6b"},      {"n34", "o2a"},       {"o3>c", "o4c"},    {"o6>c", "o6c"},    {"o0<c", "o0c"},
      {"o3<c", "o2c"},     {"c4.", "t80c"},      {"l2c.", "c2."},    {"n0", "p4"},       {"l8n0", "p8"},
      {"n37.", "t80o3c"},  {"mbc", "c"},         {"mfc", "c"},       {"mnc", "c"},       {"c 8 .", "c8."},
  };
  for (const auto& [text, equivalent] : same) {
    EXPECT_TRUE(samples_equal(melody(equivalent), melody(text))) << '"' << text << "\" against \"" << equivalent << '"';
  }
}

// Spaces are skipped wherever they stand, between the digits of a number too: a spaced text
// reads as the same text without its spaces, to the sample and to the state it leaves.
TEST(Melody, SpacesInsideNumbersAreSkipped) {
  const std::pair<const char*, const char*> same[] = {
      {"L1 6A", "L16A"},   {"T1 20A", "T120A"},   {"N3 7", "N37"},     {"O 3 A", "O3A"},
      {"A 1 6 . .", "A16.."}, {"P 1 6", "P16"},   {"V 2 5A", "V25A"},  {"M S A", "MSA"},
      {"A4 4", "A44"},     {" t 2 5 5 o 6 b 6 4 ", "t255o6b64"},
  };
  for (const auto& [spaced, plain] : same) {
    MelodyState spaced_state;
    MelodyState plain_state;
    Samples spaced_out;
    Samples plain_out;
    EXPECT_TRUE(render_melody(spaced, spaced_state, spaced_out)) << '"' << spaced << '"';
    ASSERT_TRUE(render_melody(plain, plain_state, plain_out)) << '"' << plain << '"';
    EXPECT_TRUE(samples_equal(plain_out, spaced_out)) << '"' << spaced << '"';
    EXPECT_EQ(spaced_state, plain_state) << '"' << spaced << '"';
  }
  // The digits join across the space, so this is tempo 256: refused, nothing changed.
  MelodyState state;
  Samples out;
  EXPECT_FALSE(render_melody("T2 56A", state, out));
  EXPECT_EQ(state, MelodyState{});
  EXPECT_TRUE(out.empty());
}

TEST(Melody, LengthsArticulationVolumeAndPauses) {
  const double c4 = 440.0 * std::pow(2.0, 15 / 12.0);  // C of the default octave 4, 1046.5 Hz
  struct Case {
    const char* text;
    Samples expected;
  };
  const Case cases[] = {
      {"c", joined(triangle(c4, 0.4375, 0.5), silence(2756))},
      {"mlc", triangle(c4, 0.5, 0.5)},
      {"msc", joined(triangle(c4, 0.375, 0.5), silence(5512))},
      {"v100c", joined(triangle(c4, 0.4375, 1.0), silence(2756))},
      {"v0c", silence(19293 + 2756)},
      {"c2", joined(triangle(c4, 0.875, 0.5), silence(5512))},
      {"t240c", joined(triangle(c4, 0.21875, 0.5), silence(1378))},
      {"p4", silence(22050)},
      {"p4..", silence(49612)},
      {"p64", silence(1378)},
      {"t32p1", silence(330750)},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(samples_equal(c.expected, melody(c.text))) << '"' << c.text << '"';
  }
}

TEST(Melody, SettingsPersistInTheState) {
  MelodyState state;
  Samples out;
  ASSERT_TRUE(render_melody("l8 t200 v30 ms o2 mb", state, out));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(state.default_length, 8);
  EXPECT_EQ(state.tempo, 200);
  EXPECT_EQ(state.volume, 30);
  EXPECT_EQ(state.articulation, Articulation::staccato);
  EXPECT_EQ(state.octave, 2);
  EXPECT_FALSE(state.foreground);
  ASSERT_TRUE(render_melody(">>>>>>>", state, out));
  EXPECT_EQ(state.octave, 6);
  ASSERT_TRUE(render_melody("<<<<<<<<", state, out));
  EXPECT_EQ(state.octave, 0);
}

TEST(Melody, TextsOutsideTheLanguageChangeNothing) {
  const std::string_view bad[] = {
      "o",   "o7",   "x",    "abc o", "o 7", "o3 gx", "l0", "l65", "t31", "t256", "v101", "n85",
      "m",   "mx",   "p",    "p0",    "c0",  "c65",   "o0c-", "o6b#", ".", "a;", "o99999999999",
      "c#-", "n",    "8",    "h",     "cx8", "o-1",   "mn x", "a\t", "l",
      "a\0b"sv, "m\0"sv,  // a 0 byte is no end of text
  };
  MelodyState before;
  before.octave = 2;
  before.tempo = 150;
  for (const std::string_view text : bad) {
    MelodyState state = before;
    Samples out = {7, -7, 7};
    EXPECT_FALSE(render_melody(text, state, out)) << '"' << text << '"';
    EXPECT_EQ(state, before) << '"' << text << '"';
    EXPECT_TRUE(samples_equal(Samples({7, -7, 7}), out)) << '"' << text << '"';
  }
  // The octave set before a fault in the same text is not kept either.
  MelodyState state = before;
  Samples out;
  EXPECT_FALSE(render_melody("o5 c x", state, out));
  EXPECT_EQ(state.octave, 2);
}

TEST(PlayMelody, FaultyTextRaisesErrorFiveAndQueuesNothing) {
  for (const char* text : {"o", "o7", "x", "abc o"}) {
    platform::HeadlessHost host;
    platform::Layer& layer = host.layer();
    layer.play_melody(text);
    EXPECT_EQ(layer.runtime().pending_error(), 5) << '"' << text << '"';
    EXPECT_EQ(layer.sound().queued_blocks(), 0) << '"' << text << '"';
    EXPECT_TRUE(layer.sound().fresh()) << '"' << text << '"';
    EXPECT_EQ(host.now_us(), 0u) << '"' << text << '"';
    host.advance_us(200'000);
    EXPECT_TRUE(host.played().empty()) << '"' << text << '"';
  }
}

}  // namespace
