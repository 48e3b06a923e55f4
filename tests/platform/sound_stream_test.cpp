// The sound stream on the headless host: what reaches the sink frame for frame (lead-in
// silence of a fresh stream, also for a text without notes, the flush of a partial block
// after 20 ms), how long tones and melodies hold the game, and the per-statement check
// inside a hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "platform/layer.h"
#include "platform/sound_stream.h"
#include "platform/sound_synth.h"
#include "tests/support/sample_check.h"

namespace {

using platform::HeadlessHost;
using platform::MelodyState;
using platform::Samples;
using platform::SoundStream;
using testing_support::sink_holds;
using testing_support::sink_silent;

constexpr std::size_t kBlock = platform::kBlockFrames;

Samples tone(double hz, double ticks) {
  Samples out;
  platform::render_triangle(hz, ticks / 18.2, 1.0, out);
  return out;
}

Samples melody(const std::string& text, MelodyState state = {}) {
  Samples out;
  EXPECT_TRUE(platform::render_melody(text, state, out));
  return out;
}

class SoundStreamTest : public ::testing::Test {
 protected:
  SoundStreamTest() : layer(host.layer()), sound(layer.sound()) {}

  // Virtual milliseconds that `call` holds the game.
  std::uint64_t held_ms(const std::function<void()>& call) {
    const std::uint64_t start = host.now_us();
    call();
    const std::uint64_t held_us = host.now_us() - start;
    EXPECT_EQ(held_us % 1000, 0u) << "a hold lasts whole milliseconds";
    return held_us / 1000;
  }
  std::size_t played_frames() const { return host.played().size() / 2; }

  HeadlessHost host;
  platform::Layer& layer;
  SoundStream& sound;
};

// --- What reaches the sink ---

TEST_F(SoundStreamTest, FreshStreamPutsSilenceBeforeAShortToneToFillItsBlock) {
  const Samples expected = tone(1000, 1);  // 2382 frames
  EXPECT_EQ(held_ms([&] { layer.play_tone(1000, 1); }), 0u);
  EXPECT_FALSE(sound.fresh());
  EXPECT_EQ(sound.queued_blocks(), 1);  // full at once: nothing waits for a flush

  host.advance_us(16'000);  // the first main-loop cycle feeds it
  ASSERT_EQ(played_frames(), kBlock);
  EXPECT_TRUE(sink_silent(host.played(), 0, kBlock - expected.size()));
  EXPECT_TRUE(sink_holds(host.played(), kBlock - expected.size(), expected));

  // Nothing more for over 20 ms: the stream has run dry and is fresh again, so the next
  // tone gets its lead-in too.
  host.advance_us(40'000);
  EXPECT_TRUE(sound.fresh());
  layer.play_tone(1000, 1);
  host.advance_us(16'000);
  ASSERT_EQ(played_frames(), 2 * kBlock);
  EXPECT_TRUE(sink_silent(host.played(), kBlock, kBlock - expected.size()));
  EXPECT_TRUE(sink_holds(host.played(), 2 * kBlock - expected.size(), expected));
}

TEST_F(SoundStreamTest, SecondToneRightAfterTheFirstWaitsInThePartialBlock) {
  const Samples expected = tone(440, 1);  // 2406 frames
  layer.play_tone(1000, 1);
  layer.play_tone(440, 1);  // the stream is no longer fresh: no lead-in
  EXPECT_EQ(sound.queued_blocks(), 1);
  host.advance_us(200'000);
  ASSERT_EQ(played_frames(), 2 * kBlock);
  EXPECT_TRUE(sink_holds(host.played(), kBlock, expected));
  EXPECT_TRUE(sink_silent(host.played(), kBlock + expected.size(), kBlock - expected.size()));
  EXPECT_TRUE(sound.fresh());
}

TEST_F(SoundStreamTest, PartialBlockIsFlushedOnlyMoreThanTwentyMsAfterTheLastFrame) {
  Samples piece;
  platform::render_triangle(500, 5000.0 / 44100 + 1e-9, 1.0, piece);
  piece.resize(5000, -1);  // exactly 5000 frames, the cut ones marked
  host.advance_us(12'000);
  sound.queue_sound_samples(piece);  // longer than a block: no lead-in; 904 frames left over
  EXPECT_EQ(sound.queued_blocks(), 1);

  host.advance_us(4'000);  // cycle at 16 ms: the full block plays
  EXPECT_EQ(played_frames(), kBlock);
  host.advance_us(16'000);  // cycle at 32 ms: 20 ms since the append, not more
  EXPECT_EQ(played_frames(), kBlock);
  EXPECT_FALSE(sound.fresh());
  host.advance_us(16'000);  // cycle at 48 ms: 36 ms
  ASSERT_EQ(played_frames(), 2 * kBlock);
  EXPECT_TRUE(sound.fresh());
  EXPECT_TRUE(sink_holds(host.played(), 0, piece));
  EXPECT_TRUE(sink_silent(host.played(), 5000, 2 * kBlock - 5000));
}

TEST_F(SoundStreamTest, MelodyOctaveCarriesAcrossTextsAndAFaultyTextKeepsNone) {
  const Samples store_note = melody("o3g");  // 21994 frames
  MelodyState octave3;
  octave3.octave = 3;
  const Samples a3 = melody("a", octave3);
  const Samples a4 = melody("a");

  EXPECT_EQ(held_ms([&] { layer.play_melody("o3g"); }), 223u);
  EXPECT_EQ(held_ms([&] { layer.play_melody("a"); }), 223u);
  host.advance_us(1'000'000);
  // The first note's partial block was flushed during its hold: the second starts a fresh
  // stream at the next block (22000 frames: no lead-in).
  EXPECT_TRUE(sink_holds(host.played(), 0, store_note));
  EXPECT_TRUE(sink_silent(host.played(), store_note.size(), 6 * kBlock - store_note.size()));
  EXPECT_TRUE(sink_holds(host.played(), 6 * kBlock, a3));

  // A fault after an octave command drops the whole text, octave included.
  HeadlessHost other;
  other.layer().play_melody("o3 a x");
  EXPECT_EQ(other.layer().runtime().pending_error(), 5);
  other.layer().play_melody("a");
  other.advance_us(1'000'000);
  EXPECT_TRUE(sink_holds(other.played(), 0, a4));
}

// A text without notes is queued as a piece of no frames: a fresh stream takes its lead-in,
// one block of silence, and is no longer fresh; a stream that is not fresh is left as it
// was, the time of its last frame included, so it still runs dry 20 ms after that frame.
TEST(SoundStreamEmptyPiece, TextWithoutNotesQueuesOnlyTheLeadInOfAFreshStream) {
  for (const char* text : {"O3", "", "   ", "T200", "MS"}) {
    HeadlessHost host;
    platform::Layer& layer = host.layer();
    const SoundStream& sound = layer.sound();
    layer.play_melody(text);
    EXPECT_EQ(layer.runtime().pending_error(), 0) << '"' << text << '"';
    EXPECT_EQ(sound.queued_blocks(), 1) << '"' << text << '"';
    EXPECT_FALSE(sound.fresh()) << '"' << text << '"';
    EXPECT_EQ(host.now_us(), 0u) << '"' << text << "\" holds nothing";

    host.advance_us(17'000);  // the cycle at 16 ms plays the block
    EXPECT_EQ(sound.queued_blocks(), 0) << '"' << text << '"';
    layer.play_melody(text);
    EXPECT_EQ(sound.queued_blocks(), 0) << '"' << text << '"';
    EXPECT_FALSE(sound.fresh()) << '"' << text << '"';
    host.advance_us(16'000);  // the cycle at 32 ms: 32 ms after the lead-in, not 15 after this text
    EXPECT_TRUE(sound.fresh()) << '"' << text << '"';
    EXPECT_EQ(host.played().size() / 2, kBlock) << '"' << text << '"';

    layer.play_melody(text);  // fresh again: again one block
    EXPECT_EQ(sound.queued_blocks(), 1) << '"' << text << '"';
    EXPECT_FALSE(sound.fresh()) << '"' << text << '"';
    EXPECT_EQ(host.now_us(), 33'000u) << '"' << text << "\" holds nothing";
    host.advance_us(100'000);
    EXPECT_EQ(host.played().size() / 2, 2 * kBlock) << '"' << text << '"';
    EXPECT_TRUE(sink_silent(host.played(), 0, 2 * kBlock)) << '"' << text << '"';
  }
}

// --- Holds ---

TEST_F(SoundStreamTest, TonesOfUpToFourTicksNeverHold) {
  for (double hz : {0.0, 37.0, 100.0, 200.0, 1000.0, 32767.0}) {
    for (double ticks : {0.5, 1.0, 2.0, 3.0, 4.0}) {
      EXPECT_EQ(held_ms([&] { layer.play_tone(hz, ticks); }), 0u) << hz << " Hz, " << ticks << " ticks";
    }
  }
  EXPECT_GE(sound.pending_seconds(), 0.375) << "holds stay off whatever is pending";
}

TEST_F(SoundStreamTest, PieceOf265MsIsTheShortestThatHolds) {
  // Silence for 4.8225 ticks is 11685 frames (264 ms); 4.8235 ticks is 11687 frames (265 ms,
  // b = 1).
  EXPECT_EQ(held_ms([&] { layer.play_tone(0, 4.8225); }), 0u);
  HeadlessHost other;
  const std::uint64_t start = other.now_us();
  other.layer().play_tone(0, 4.8235);
  EXPECT_EQ(other.now_us() - start, 1000u);
}

TEST_F(SoundStreamTest, StoreNoteWithLittlePendingHoldsFor223Or224Ms) {
  struct Case {
    const char* text;
    std::uint64_t hold_ms;  // int(0.95 * int(F * 1000 / 44100)) - 250
  };
  const Case cases[] = {{"o3g", 223}, {"o3c", 223}, {"o3b", 224}, {"o3f", 224}, {"o3a", 223}};
  for (const Case& c : cases) {
    HeadlessHost fresh_host;
    const std::uint64_t start = fresh_host.now_us();
    fresh_host.layer().play_melody(c.text);
    EXPECT_EQ(fresh_host.now_us() - start, c.hold_ms * 1000) << c.text;
  }
}

TEST_F(SoundStreamTest, TwelveNoteTunesHoldAboutFiveAndAHalfSeconds) {
  // Victory tune alone (263973 frames, d = 5985 ms): b = 5435, nothing pending before it.
  EXPECT_EQ(held_ms([&] { layer.play_melody("o3abccdgaaabcg"); }), 5435u);
  // Its last half second is still to play: 2 blocks waiting and 4 in the buffers at the
  // last cycle (5424 ms), 0.557 s.
  EXPECT_EQ(sound.queued_blocks(), 2);
  EXPECT_EQ(sound.buffers_in_use(), 4);
  EXPECT_NEAR(sound.pending_seconds(), 6 * 4096 / 44100.0, 1e-12);
  // The defeat tune right after: b = 5431 (263777 frames) plus a = int(0.95 * 557) - 250.
  EXPECT_EQ(held_ms([&] { layer.play_melody("adcadccdacdc"); }), 5431u + 279u);

  // Every frame of both reached the sink in order.
  host.advance_us(2'000'000);
  const Samples victory = melody("o3abccdgaaabcg");
  MelodyState octave3;
  octave3.octave = 3;
  const Samples defeat = melody("adcadccdacdc", octave3);
  EXPECT_TRUE(sink_holds(host.played(), 0, victory));
  EXPECT_TRUE(sink_holds(host.played(), victory.size(), defeat));  // appended before the flush
  EXPECT_EQ(played_frames(), (victory.size() + defeat.size() + kBlock - 1) / kBlock * kBlock);
}

TEST_F(SoundStreamTest, StoreLoopOfNotesSettlesAtAboutHalfASecondEach) {
  // The store polls once per note: back to back, each note's hold grows by what is pending
  // until the queue stops growing, about 0.5 s of hold per 0.5 s note.
  const char* notes[] = {"o3g", "o3c", "o3b", "o3f", "o3a"};
  std::vector<std::uint64_t> holds;
  for (int i = 0; i < 20; ++i) holds.push_back(held_ms([&] { layer.play_melody(notes[i % 5]); }));
  EXPECT_EQ(holds[0], 223u);
  std::uint64_t steady = 0;
  for (std::size_t i = 10; i < holds.size(); ++i) {
    EXPECT_GE(holds[i], 223u + 190u) << "note " << i;  // 5 blocks pending
    EXPECT_LE(holds[i], 224u + 367u) << "note " << i;  // 7 blocks pending
    steady += holds[i];
  }
  EXPECT_NEAR(static_cast<double>(steady) / 10, 499.0, 15.0);
  // About 0.55 s stays queued: 5 to 7 blocks.
  const int pending_blocks = sound.queued_blocks() + sound.buffers_in_use();
  EXPECT_GE(pending_blocks, 5);
  EXPECT_LE(pending_blocks, 7);
}

TEST(SoundHoldMeasure, ExcessOfPendingSoundAndTheCutOff) {
  struct Case {
    std::size_t frames;
    int pending_blocks;
    std::uint64_t hold_ms;
  };
  const Case cases[] = {
      {21994, 0, 223},  {22049, 0, 224},   {21994, 4, 223},  // 4 blocks (0.3715 s) count as 0
      {21994, 5, 413},  // 5 blocks: 464 ms -> int(440.8) - 250 = 190
      {21994, 6, 502},  // 557 ms -> 529 - 250 = 279
      {11686, 9, 0},    {11687, 9, 1 + 543},  // 9 blocks: 835 ms -> int(793.25) - 250 = 543
      {0, 20, 0},
  };
  for (const Case& c : cases) {
    const double pending = c.pending_blocks * 4096 / 44100.0;
    const double measured = pending < 0.375 ? 0 : pending;
    EXPECT_EQ(SoundStream::hold_ms(c.frames, measured), c.hold_ms) << c.frames << " frames, " << c.pending_blocks
                                                                    << " blocks";
  }
}

TEST(SoundStreamHold, CloseRequestDuringAHoldStopsTheGameThere) {
  HeadlessHost host;
  std::uint64_t start_us = 0;
  bool returned = false;
  const int exit_code = host.run([&](platform::Layer& layer) {
    start_us = host.now_us();
    host.set_time_limit_ms(start_us / 1000 + 100);  // a close request at the first cycle after 100 ms
    layer.play_melody("o3abccdgaaabcg");  // would hold 5435 ms
    returned = true;
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(returned);
  const std::uint64_t held_us = host.now_us() - start_us;
  EXPECT_GE(held_us, 100'000u);
  EXPECT_LT(held_us, 100'000u + 16'000u + 9'000u);  // within one 9 ms step of the request
}

}  // namespace
