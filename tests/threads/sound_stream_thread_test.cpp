// The sound stream with its two sides on two real threads: the game thread appends pieces
// of every size while the main-loop thread feeds, flushes and plays blocks. Every appended
// frame must reach the audio output once, in order, on both channels, with only silence
// between pieces; the host's audio is called from the main-loop thread only.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "platform/frame_handover.h"
#include "platform/host.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/sound_stream.h"

namespace {

using platform::Samples;

// A host with a real clock and an audio output that drains its buffers at random speed.
class ThreadedAudioHost : public platform::Host {
 public:
  std::uint64_t process_ms() override {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
  }
  std::uint32_t local_time_ms() override { return 0; }
  void sleep_ms(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  void yield() override { std::this_thread::yield(); }

  // --- Main-loop thread only ---
  int audio_buffers_in_use() override {
    note_caller();
    if (in_use_ > 0 && random_() % 3 == 0) --in_use_;  // a buffer finished playing
    return in_use_;
  }
  void audio_play_block(const std::int16_t* stereo_frames) override {
    note_caller();
    if (in_use_ >= platform::kPlaybackBuffers) overfilled_.store(true);
    ++in_use_;
    played_.insert(played_.end(), stereo_frames, stereo_frames + 2 * platform::kBlockFrames);
  }

  platform::DialogAnswer ask_yes_no(const std::string&, const std::string&) override { return platform::DialogAnswer::yes; }
  void show_ok(const std::string&, const std::string&) override {}

  void set_audio_thread(std::thread::id id) { audio_thread_ = id; }
  bool wrong_thread() const { return wrong_thread_.load(); }
  bool overfilled() const { return overfilled_.load(); }
  // Read after the main-loop thread has been joined.
  const std::vector<std::int16_t>& played() const { return played_; }

 private:
  void note_caller() {
    if (std::this_thread::get_id() != audio_thread_) wrong_thread_.store(true);
  }

  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::thread::id audio_thread_;
  std::atomic<bool> wrong_thread_{false};
  std::atomic<bool> overfilled_{false};
  int in_use_ = 0;
  std::minstd_rand random_{7};
  std::vector<std::int16_t> played_;
};

TEST(SoundStreamThreads, AppendAgainstServiceLosesAndDoublesNothing) {
  ThreadedAudioHost host;
  platform::Runtime runtime(host);
  const auto screen = std::make_unique<platform::Screen>(runtime, host);
  const auto slots = std::make_unique<platform::FrameSlots>();
  platform::FrameHandover frames(*screen, *slots, host);
  platform::SoundStream stream(runtime, host, frames);

  // Pieces of 1 to 9000 frames (never long enough to hold the game), every sample non-zero
  // and numbered so that a lost, doubled or reordered frame shows.
  std::vector<Samples> pieces;
  std::minstd_rand random(12345);
  std::int16_t next_value = 1;
  for (int i = 0; i < 1500; ++i) {
    Samples piece(1 + random() % 9000);
    for (std::int16_t& sample : piece) {
      sample = next_value;
      next_value = static_cast<std::int16_t>(next_value == 32767 ? 1 : next_value + 1);
    }
    pieces.push_back(std::move(piece));
  }

  std::atomic<bool> game_done{false};
  std::thread main_loop([&] {
    host.set_audio_thread(std::this_thread::get_id());
    // Go on until the game has finished and the stream has run dry and been flushed.
    while (!game_done.load() || stream.queued_blocks() > 0 || !stream.fresh()) {
      stream.service();
      std::this_thread::yield();
    }
  });

  double pending_sum = 0;  // read from the game thread while the other side moves blocks
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    stream.queue_sound_samples(pieces[i]);
    pending_sum += stream.pending_seconds();
    if (i % 100 == 99) std::this_thread::sleep_for(std::chrono::milliseconds(25));  // let it run dry
  }
  game_done.store(true);
  main_loop.join();

  EXPECT_FALSE(host.wrong_thread()) << "the host's audio was called off the main-loop thread";
  EXPECT_FALSE(host.overfilled()) << "a block was played while all four buffers were in use";
  EXPECT_GE(pending_sum, 0);

  const std::vector<std::int16_t>& played = host.played();
  ASSERT_EQ(played.size() % (2 * platform::kBlockFrames), 0u);
  std::size_t total = 0;
  for (const Samples& piece : pieces) total += piece.size();

  // Both channels equal; the non-silent frames are exactly the appended ones in order.
  std::size_t matched = 0;
  std::size_t piece_index = 0;
  std::size_t in_piece = 0;
  for (std::size_t frame = 0; frame < played.size() / 2; ++frame) {
    const std::int16_t left = played[2 * frame];
    ASSERT_EQ(left, played[2 * frame + 1]) << "channels differ at frame " << frame;
    if (left == 0) {
      ASSERT_EQ(in_piece, 0u) << "silence inside piece " << piece_index << " at frame " << frame;
      continue;
    }
    ASSERT_LT(piece_index, pieces.size()) << "extra sound at frame " << frame;
    ASSERT_EQ(left, pieces[piece_index][in_piece]) << "first differing sample at frame " << frame << " (piece "
                                                   << piece_index << ", index " << in_piece << ")";
    ++matched;
    if (++in_piece == pieces[piece_index].size()) {
      ++piece_index;
      in_piece = 0;
    }
  }
  EXPECT_EQ(matched, total);
  EXPECT_EQ(piece_index, pieces.size());
}

}  // namespace
