// The sound stream: one stream of 16-bit stereo frames cut into blocks of 4096 frames.
//
// The game thread appends pieces and is held in the foreground while long sound plays; the
// main-loop duties (`service`) feed full blocks to the host's four playback buffers and
// flush a partial block after 20 ms without new frames. The two sides exclude each other
// with a mutex while they touch the queue and the partial block.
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

  SoundStream(Runtime& runtime, Host& host) : runtime_(runtime), host_(host) {}

  // --- Game thread ---
  // Queues a piece in the foreground and holds the game while it plays (in 9 ms sleeps
  // that run the per-statement check).
  void queue_sound_samples(const Samples& piece);
  // The pending-sound measure in seconds, 0 below five blocks.
  double pending_seconds() const;

  // --- Main-loop duties ---
  void service();

  // Blocks waiting in the stream's queue (not yet in a playback buffer).
  int queued_blocks() const { return queued_blocks_.load(std::memory_order_relaxed); }
  bool fresh() const;

 private:
  void append_frame_locked(std::int16_t sample);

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
