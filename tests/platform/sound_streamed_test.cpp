// Sound made as the stream plays it: a TonePiece made in any run of chunk sizes equals the
// direct rendering; the layer's tones and melodies reach the sink as rendered; and the
// longest tone (65,535 ticks, about an hour) plays in little memory, its first and last
// seconds equal to the wave, its hold as long as its length says.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "platform/layer.h"
#include "platform/sound_stream.h"
#include "platform/sound_synth.h"
#include "platform/sound_tones.h"
#include "tests/support/resident_memory.h"
#include "tests/support/sample_check.h"

namespace {

using platform::HeadlessHost;
using platform::kBlockFrames;
using platform::MelodyState;
using platform::Samples;
using platform::TonePiece;
using platform::Tone;
using testing_support::samples_equal;
using testing_support::sink_holds;
using testing_support::sink_silent;

constexpr std::size_t kSecond = 44100;

std::vector<Tone> melody_tones(const std::string& text) {
  MelodyState state;
  std::vector<Tone> tones;
  EXPECT_TRUE(platform::read_melody(text, state, tones)) << text;
  return tones;
}

Samples rendered(const std::string& text) {
  MelodyState state;
  Samples out;
  EXPECT_TRUE(platform::render_melody(text, state, out)) << text;
  return out;
}

// The whole piece, made in chunks of the sizes given (repeated as needed).
Samples made_in_chunks(TonePiece piece, const std::vector<std::size_t>& chunks) {
  Samples out(piece.frames());
  std::size_t done = 0;
  for (std::size_t i = 0; done < out.size(); ++i) {
    const std::size_t take = std::min(chunks[i % chunks.size()], out.size() - done);
    piece.render(out.data() + done, take);
    done += take;
  }
  EXPECT_EQ(piece.frames_left(), 0u);
  return out;
}

// Texts with every kind of part: the game's notes and tunes, rests, every articulation,
// volumes, tempos, the highest and lowest notes, notes by number.
const char* const kTexts[] = {
    "o3g", "o3abccdgaaabcg", "adcadccdacdc", "c p4 d p8. e", "ml c d e ms c d e mn c", "v0 c v100 c v7 c",
    "t255 l64 o6 b a g", "t32 o0 c", "n1 n84 n0 n37.", "l16 cdefgab>cdefgab",
};

TEST(TonePiece, MadeInAnyChunksEqualsTheDirectRendering) {
  std::minstd_rand random(99);
  std::vector<std::size_t> random_chunks;
  for (int i = 0; i < 200; ++i) random_chunks.push_back(1 + random() % 5000);
  const std::vector<std::vector<std::size_t>> chunkings = {{1}, {7, 4096, 3}, {kBlockFrames}, {1'000'000}, random_chunks};
  for (const char* text : kTexts) {
    const Samples expected = rendered(text);
    for (const auto& chunks : chunkings) {
      const TonePiece piece(melody_tones(text));
      EXPECT_EQ(piece.frames(), expected.size()) << '"' << text << '"';
      EXPECT_TRUE(samples_equal(expected, made_in_chunks(piece, chunks)))
          << '"' << text << "\" in chunks of " << chunks.front() << " frames first";
    }
  }
  // Single tones as play_tone makes them, silence and the highest pitches included.
  for (double hz : {0.0, 37.0, 440.0, 1000.0, 22050.0, 32767.0}) {
    Samples expected;
    platform::render_triangle(hz, 30 / 18.2, 1.0, expected);
    const TonePiece piece({{hz, 1.0, platform::frames_in(30 / 18.2, 1), 0}});
    EXPECT_TRUE(samples_equal(expected, made_in_chunks(piece, random_chunks))) << hz << " Hz";
  }
}

TEST(TonePiece, LayerSoundsReachTheSinkAsRendered) {
  for (const char* text : kTexts) {
    HeadlessHost host;
    host.layer().play_melody(text);
    host.advance_us(60'000'000);  // long enough to play all of it and run dry
    const Samples expected = rendered(text);
    // A fresh stream puts silence before a piece shorter than a block.
    const std::size_t lead = expected.size() < kBlockFrames ? kBlockFrames - expected.size() : 0;
    EXPECT_TRUE(sink_silent(host.played(), 0, lead)) << '"' << text << '"';
    EXPECT_TRUE(sink_holds(host.played(), lead, expected)) << '"' << text << '"';
    const std::size_t frames = lead + expected.size();
    EXPECT_EQ(host.played().size() / 2, (frames + kBlockFrames - 1) / kBlockFrames * kBlockFrames)
        << '"' << text << '"';
  }
  // A minute of tone, whole, against render_triangle.
  HeadlessHost host;
  host.layer().play_tone(523.25, 60 * 18.2);
  host.advance_us(4'000'000);  // the last 5% and 250 ms play after the hold
  Samples expected;
  platform::render_triangle(523.25, 60.0, 1.0, expected);
  EXPECT_TRUE(sink_holds(host.played(), 0, expected));
}

// The wave of a tone as the algorithm states it, stepped frame by frame without keeping
// it: the frames kept (before the last rise through zero) and the last `tail` of them.
struct WaveEnd {
  std::size_t kept = 0;
  Samples last;
};
WaveEnd wave_end(double hz, std::size_t frames, std::size_t tail) {
  platform::TriangleWave wave(hz, 1.0);
  std::vector<std::int16_t> ring(2 * tail);  // frame i at i % ring.size()
  std::size_t kept = frames;
  std::int16_t previous = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const std::int16_t sample = wave.next();
    if (i > 0 && sample > 0 && previous <= 0) kept = i;
    previous = sample;
    ring[i % ring.size()] = sample;
  }
  // The last rise lies within one period (at most 1192 frames at 37 Hz) of the end.
  EXPECT_LE(frames - kept, tail);
  WaveEnd end{kept, {}};
  for (std::size_t i = kept - tail; i < kept; ++i) end.last.push_back(ring[i % ring.size()]);
  return end;
}

TEST(LongestTone, PlaysInLittleMemoryAndEqualsTheWave) {
  testing_support::reset_peak_resident();
  const double hz = 440;
  HeadlessHost host;
  // The sink keeps the first second and, in a ring, the last three seconds it is given.
  Samples first;
  Samples ring(3 * kSecond);  // frame i at i % ring.size()
  std::size_t sink_frames = 0;
  bool channels_equal = true;
  host.watch_played([&](const std::int16_t* stereo) {
    for (std::size_t i = 0; i < kBlockFrames; ++i, ++sink_frames) {
      if (stereo[2 * i] != stereo[2 * i + 1]) channels_equal = false;
      if (first.size() < kSecond) first.push_back(stereo[2 * i]);
      ring[sink_frames % ring.size()] = stereo[2 * i];
    }
  });
  // Frames `from` to `to` of the sink, from the ring.
  const auto sink_range = [&](std::size_t from, std::size_t to) {
    Samples out;
    for (std::size_t i = from; i < to; ++i) out.push_back(ring[i % ring.size()]);
    return out;
  };

  platform::Layer& layer = host.layer();
  layer.play_tone(hz, 65535);
  const std::uint64_t held_us = host.now_us();
  host.advance_us(190'000'000);  // the last 5% and 250 ms play after the hold

  const WaveEnd end = wave_end(hz, platform::kLongestToneFrames, kSecond);
  EXPECT_EQ(held_us, platform::SoundStream::hold_ms(end.kept, 0) * 1000);
  // About an hour (d = 3,600,821 to 3,600,824 ms once cut), held int(0.95 * d) - 250 ms.
  EXPECT_GE(held_us, 3'420'529'000u);
  EXPECT_LE(held_us, 3'420'532'000u);
  const std::uint64_t blocks = (end.kept + kBlockFrames - 1) / kBlockFrames;
  ASSERT_EQ(host.blocks_played(), blocks);
  EXPECT_TRUE(host.played().empty());
  EXPECT_TRUE(channels_equal);
  EXPECT_TRUE(layer.sound().fresh());

  // The first second: the start of a shorter rendering of the same tone.
  Samples start;
  platform::render_triangle(hz, 2.0, 1.0, start);
  start.resize(kSecond);
  EXPECT_TRUE(samples_equal(start, first));
  // The last second of the tone, then the silence that completes its block.
  ASSERT_EQ(sink_frames, blocks * kBlockFrames);
  EXPECT_TRUE(samples_equal(end.last, sink_range(end.kept - kSecond, end.kept)));
  EXPECT_TRUE(samples_equal(Samples(sink_frames - end.kept, 0), sink_range(end.kept, sink_frames)));

  // Rendered whole, the tone alone would be 318 MB of samples and twice that in blocks.
  EXPECT_LT(testing_support::peak_resident_mb(), 200);
}

TEST(LongestTone, CloseRequestDuringItEndsTheRoutinePromptly) {
  HeadlessHost host;
  host.watch_played([](const std::int16_t*) {});
  std::uint64_t start_us = 0;
  bool returned = false;
  const int exit_code = host.run([&](platform::Layer& layer) {
    start_us = host.now_us();
    host.set_time_limit_ms(start_us / 1000 + 100);
    layer.play_tone(1000, 65535);
    returned = true;
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(returned);
  EXPECT_LT(host.now_us() - start_us, 100'000u + 16'000u + 9'000u);
  EXPECT_GE(host.blocks_played(), 100 * kSecond / 1000 / kBlockFrames);
}

}  // namespace

namespace {

// Finding the longest tone's cut runs its whole wave before anything is queued; a stop that
// is already asked for takes effect there, with nothing queued, instead of after it.
TEST(LongestTone, StopAskedBeforeItTakesEffectWhileItsCutIsFound) {
  HeadlessHost host;
  bool returned = false;
  const int exit_code = host.run([&](platform::Layer& layer) {
    layer.runtime().request_stop();
    layer.play_tone(1000, 65535);
    returned = true;
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(returned);
  EXPECT_EQ(host.layer().sound().queued_blocks(), 0);
  EXPECT_TRUE(host.layer().sound().fresh());
}

}  // namespace
