// The sound stream: one stream of 16-bit stereo frames cut into blocks of 4096 frames.
//
// The game thread appends pieces and is held in the foreground while long sound plays; the
// main-loop duties (`service`) feed full blocks to the host's four playback buffers and
// flush a partial block after 20 ms without new frames. The two sides exclude each other
// with a mutex while they touch the queue and the partial block.
//
// Who calls what: the host's audio calls (`audio_buffers_in_use`, `audio_play_block`) are
// made by `service` only, on the main-loop thread, which is the only thread the real host
// lets touch its audio device. The game thread learns how many playback buffers are busy
// from `buffers_in_use_`, the count `service` saw last (at most one cycle, ~16 ms, old);
// with `queued_blocks_` it makes the pending-sound measure, read without the lock because it
// only steers how long the game is held. `audio_play_block` is called with the stream's lock
// held, so a host must not call back into the stream from it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/host.h"
#include "platform/sound_synth.h"

namespace platform {

class Runtime;

class SoundStream {
 public:
  using Block = std::array<std::int16_t, kBlockFrames * 2>;  // interleaved left, right

  // The stream counts as run dry this long after the last appended frame.
  static constexpr std::uint64_t kFlushAfterMs = 20;

  SoundStream(Runtime& runtime, Host& host) : runtime_(runtime), host_(host) {}

  // --- Game thread ---
  // Queues a piece in the foreground: a fresh stream first gets silence that makes the
  // piece end on a block boundary; then the piece; then, for a piece longer than 264 ms,
  // the game is held (in 9 ms sleeps that run the per-statement check) for most of its
  // length plus the excess of sound that was pending before it. An empty piece does
  // nothing.
  void queue_sound_samples(const Samples& piece);
  // The pending-sound measure in seconds: blocks waiting plus playback buffers in use, 0
  // below five blocks (0.375 s).
  double pending_seconds() const;
  // The milliseconds a piece of `frames` frames holds the game with `pending` seconds
  // pending before it (0 when it does not hold).
  static std::uint64_t hold_ms(std::size_t frames, double pending);

  // --- Main-loop duties ---
  void service();

  // Blocks waiting in the stream's queue (not yet in a playback buffer).
  int queued_blocks() const { return queued_blocks_.load(std::memory_order_relaxed); }
  // Playback buffers in use as `service` last saw them.
  int buffers_in_use() const { return buffers_in_use_.load(std::memory_order_relaxed); }
  bool fresh() const;

 private:
  void append_locked(const Samples& piece, std::size_t from, std::size_t count);
  void append_silence_locked(std::size_t count);
  void push_partial_locked();

  Runtime& runtime_;
  Host& host_;
  mutable std::mutex mutex_;
  std::deque<Block> queue_;      // full blocks waiting for a playback buffer
  Block partial_{};
  int partial_frames_ = 0;
  bool fresh_ = true;
  std::uint64_t last_append_ms_ = 0;
  std::atomic<int> queued_blocks_{0};
  std::atomic<int> buffers_in_use_{0};  // as last seen by service()
};

}  // namespace platform
