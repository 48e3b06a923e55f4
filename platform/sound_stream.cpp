// The sound stream's two sides: appending and the foreground hold on the game thread,
// feeding and flushing on the main-loop thread.
#include "platform/sound_stream.h"

#include <algorithm>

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

void SoundStream::push_partial_locked() {
  queue_.push_back(partial_);
  partial_frames_ = 0;
  queued_blocks_.fetch_add(1, std::memory_order_relaxed);
}

void SoundStream::append_silence_locked(std::size_t count) {
  while (count > 0) {
    const std::size_t take = std::min<std::size_t>(count, kBlockFrames - partial_frames_);
    std::fill_n(partial_.begin() + 2 * partial_frames_, 2 * take, std::int16_t{0});
    partial_frames_ += static_cast<int>(take);
    count -= take;
    if (partial_frames_ == kBlockFrames) push_partial_locked();
  }
}

void SoundStream::append_locked(const Samples& piece, std::size_t from, std::size_t count) {
  while (count > 0) {
    const std::size_t take = std::min<std::size_t>(count, kBlockFrames - partial_frames_);
    std::int16_t* frame = partial_.data() + 2 * partial_frames_;
    for (std::size_t i = 0; i < take; ++i, frame += 2) frame[0] = frame[1] = piece[from + i];
    partial_frames_ += static_cast<int>(take);
    from += take;
    count -= take;
    if (partial_frames_ == kBlockFrames) push_partial_locked();
  }
}

void SoundStream::queue_sound_samples(const Samples& piece) {
  if (piece.empty()) return;
  const std::uint64_t hold = hold_ms(piece.size(), pending_seconds());  // measured before appending
  {
    std::lock_guard lock(mutex_);
    if (fresh_) {
      // Lead-in silence so that a short piece fills its block and plays at once.
      if (piece.size() < kBlockFrames) append_silence_locked(kBlockFrames - piece.size());
      fresh_ = false;
    }
    append_locked(piece, 0, piece.size());
    last_append_ms_ = host_.process_ms();
  }
  if (hold == 0) return;

  // The hold, unlocked: the main-loop side must be able to feed the buffers meanwhile.
  const std::uint64_t until = host_.process_ms() + hold;
  for (std::uint64_t now = host_.process_ms(); now < until; now = host_.process_ms()) {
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
    if (queue_.empty() && !fresh_ && now - last_append_ms_ > kFlushAfterMs) {
      // Run dry: what is left of the partial block plays, padded with silence, and the next
      // piece starts a fresh stream.
      if (partial_frames_ > 0) append_silence_locked(kBlockFrames - partial_frames_);
      fresh_ = true;
    }
    while (in_use < kPlaybackBuffers && !queue_.empty()) {
      host_.audio_play_block(queue_.front().data());
      queue_.pop_front();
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
