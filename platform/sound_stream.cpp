// The sound stream's two sides: appending and the foreground hold on the game thread,
// feeding and flushing on the main-loop thread.
#include "platform/sound_stream.h"

#include <algorithm>

#include "platform/frame_handover.h"
#include "platform/runtime.h"

namespace platform {
namespace {

constexpr double kBlockSeconds = static_cast<double>(kBlockFrames) / kSampleRate;
constexpr double kLeastPendingSeconds = 0.375;  // below this (five blocks) nothing counts
constexpr std::uint32_t kHoldStepMs = 9;

}  // namespace

double SoundStream::pending_seconds() const {
  const int queued = queued_blocks_.load(std::memory_order_acquire);
  const int blocks = queued + buffers_in_use_.load(std::memory_order_acquire);
  const double seconds = blocks * kBlockSeconds;
  return seconds < kLeastPendingSeconds ? 0 : seconds;
}

std::uint64_t SoundStream::hold_ms(std::size_t frames, double pending) {
  // Most of the piece's own length, b, only for pieces long enough to leave b above 0;
  // then the excess of what was already pending, a.
  const auto d = static_cast<std::int64_t>(frames * 1000 / kSampleRate);
  const std::int64_t b = static_cast<std::int64_t>(0.95 * static_cast<double>(d)) - 250;
  if (b <= 0) return 0;
  const auto pending_ms = static_cast<std::int64_t>(1000 * pending);
  const std::int64_t a = std::max<std::int64_t>(0, static_cast<std::int64_t>(0.95 * static_cast<double>(pending_ms)) - 250);
  return static_cast<std::uint64_t>(a + b);
}

bool SoundStream::fresh() const {
  std::lock_guard lock(mutex_);
  return fresh_;
}

void SoundStream::append_locked(Segment piece, std::size_t frames) {
  const std::size_t blocks_before = waiting_frames_ / kBlockFrames;
  queue_.push_back(std::move(piece));
  waiting_frames_ += frames;
  const auto completed = static_cast<int>(waiting_frames_ / kBlockFrames - blocks_before);
  if (completed > 0) queued_blocks_.fetch_add(completed, std::memory_order_relaxed);
}

void SoundStream::make_block_locked() {
  std::size_t filled = 0;
  while (filled < kBlockFrames) {
    std::int16_t* out = mono_.data() + filled;
    const std::size_t wanted = kBlockFrames - filled;
    std::size_t took = 0;
    bool used_up = false;
    if (auto* silence = std::get_if<Silence>(&queue_.front())) {
      took = std::min(wanted, silence->frames);
      std::fill_n(out, took, std::int16_t{0});
      silence->frames -= took;
      used_up = silence->frames == 0;
    } else if (auto* rendered = std::get_if<Rendered>(&queue_.front())) {
      took = std::min(wanted, rendered->samples.size() - rendered->next);
      std::copy_n(rendered->samples.begin() + static_cast<std::ptrdiff_t>(rendered->next), took, out);
      rendered->next += took;
      used_up = rendered->next == rendered->samples.size();
    } else {
      auto& tones = std::get<TonePiece>(queue_.front());
      took = std::min(wanted, tones.frames_left());
      tones.render(out, took);
      used_up = tones.frames_left() == 0;
    }
    filled += took;
    if (used_up) queue_.pop_front();
  }
  for (std::size_t i = 0; i < kBlockFrames; ++i) block_[2 * i] = block_[2 * i + 1] = mono_[i];
  waiting_frames_ -= kBlockFrames;
}

void SoundStream::queue_sound_samples(const Samples& piece) { queue(Rendered{piece}, piece.size()); }

void SoundStream::queue_sound(TonePiece piece) {
  const std::size_t frames = piece.frames();
  queue(std::move(piece), frames);
}

void SoundStream::queue(Segment piece, std::size_t frames) {
  const std::uint64_t hold = hold_ms(frames, pending_seconds());  // measured before appending
  {
    std::lock_guard lock(mutex_);
    // An empty piece (a melody text without notes) appends nothing of its own: on a stream
    // that is not fresh nothing happens, the time of the last frame included.
    if (frames == 0 && !fresh_) return;
    if (fresh_) {
      // Lead-in silence so that a short piece fills its block and plays at once; an empty
      // piece thus queues one block of silence.
      if (frames < kBlockFrames) append_locked(Silence{kBlockFrames - frames}, kBlockFrames - frames);
      fresh_ = false;
    }
    if (frames > 0) append_locked(std::move(piece), frames);
    last_append_ms_ = host_.process_ms();
  }
  if (hold == 0) return;

  // The hold, unlocked: the main-loop side must be able to feed the buffers meanwhile.
  const std::uint64_t until = host_.process_ms() + hold;
  for (std::uint64_t now = host_.process_ms(); now < until; now = host_.process_ms()) {
    handover_.at_rest();
    host_.sleep_ms(static_cast<std::uint32_t>(std::min<std::uint64_t>(kHoldStepMs, until - now)));
    runtime_.check_in_wait();
  }
}

void SoundStream::service() {
  int in_use = host_.audio_buffers_in_use();
  {
    std::lock_guard lock(mutex_);
    // Read under the lock: an append made after this reading cannot look 20 ms old.
    const std::uint64_t now = host_.process_ms();
    if (waiting_frames_ < kBlockFrames && !fresh_ && now - last_append_ms_ > kFlushAfterMs) {
      // Run dry: what is left of the partial block plays, padded with silence, and the next
      // piece starts a fresh stream.
      const std::size_t partial = waiting_frames_ % kBlockFrames;
      if (partial > 0) append_locked(Silence{kBlockFrames - partial}, kBlockFrames - partial);
      fresh_ = true;
    }
    while (in_use < kPlaybackBuffers && waiting_frames_ >= kBlockFrames) {
      make_block_locked();
      host_.audio_play_block(block_.data());
      // The buffer count first: a game thread that sees the block gone from the queue also
      // sees it in a buffer, so the measure never dips while blocks move across.
      in_use = host_.audio_buffers_in_use();
      buffers_in_use_.store(in_use, std::memory_order_release);
      queued_blocks_.fetch_sub(1, std::memory_order_release);
    }
  }
  buffers_in_use_.store(in_use, std::memory_order_release);
}

}  // namespace platform
