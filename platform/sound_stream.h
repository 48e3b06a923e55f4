// The sound stream: one stream of 16-bit stereo frames cut into blocks of 4096 frames.
//
// The game thread appends pieces and is held in the foreground while long sound plays; the
// main-loop duties (`service`) feed full blocks to the host's four playback buffers and
// flush a partial block after 20 ms without new frames. The two sides exclude each other
// with a mutex while they touch the queue and the partial block.
//
// The queue holds the appended pieces themselves, not blocks: a block's samples are made
// (a TonePiece) or copied (a rendered piece) only when `service` hands the block to a
// playback buffer. So the stream holds one block of samples of its own however long the
// queued sound is, while the counts of full blocks and of the partial block's frames, which
// the hold and the flush go by, are those of every frame appended.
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
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <variant>

#include "platform/host.h"
#include "platform/sound_synth.h"
#include "platform/sound_tones.h"

namespace platform {

class FrameHandover;
class Runtime;

class SoundStream {
 public:
  using Block = std::array<std::int16_t, kBlockFrames * 2>;  // interleaved left, right

  // The stream counts as run dry this long after the last appended frame.
  static constexpr std::uint64_t kFlushAfterMs = 20;

  SoundStream(Runtime& runtime, Host& host, FrameHandover& handover)
      : runtime_(runtime), host_(host), handover_(handover) {}

  // --- Game thread ---
  // Queues a piece in the foreground: a fresh stream first gets silence that makes the
  // piece end on a block boundary; then the piece; then, for a piece longer than 264 ms,
  // the game is held (in 9 ms sleeps that run the per-statement check) for most of its
  // length plus the excess of sound that was pending before it; each step of the hold is
  // a rest point of the frame hand-over. An empty piece never holds: on a fresh stream it
  // queues one block of lead-in silence, and the stream is no longer fresh; on a stream
  // that is not fresh it changes nothing.
  // The piece is copied.
  void queue_sound_samples(const Samples& piece);
  // The same for a piece made as it plays (the layer's tones and melodies).
  void queue_sound(TonePiece piece);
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
  // Frames appended and not yet in a playback buffer, in order: silence, a rendered piece
  // (from `next` on), or a piece made as it plays.
  struct Silence {
    std::size_t frames;
  };
  struct Rendered {
    Samples samples;
    std::size_t next = 0;
  };
  using Segment = std::variant<Silence, Rendered, TonePiece>;

  void queue(Segment piece, std::size_t frames);
  void append_locked(Segment piece, std::size_t frames);
  // Takes the next block's frames from the front of the queue into `block_`.
  void make_block_locked();

  Runtime& runtime_;
  Host& host_;
  FrameHandover& handover_;
  mutable std::mutex mutex_;
  std::deque<Segment> queue_;
  std::size_t waiting_frames_ = 0;  // in `queue_`: the full blocks, then the partial block's
  bool fresh_ = true;
  std::array<std::int16_t, kBlockFrames> mono_{};
  Block block_{};
  std::uint64_t last_append_ms_ = 0;
  std::atomic<int> queued_blocks_{0};
  std::atomic<int> buffers_in_use_{0};  // as last seen by service()
};

}  // namespace platform
