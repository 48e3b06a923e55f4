// The headless host: the whole layer and game on one thread in virtual time.
//
// A sleep advances the virtual clock at once; a yield (the keyboard poll's) advances it by
// a small fixed cost. As virtual time passes, the main-loop duties run every 16 ms, the
// four playback buffers play at 44,100 frames a second into a sink that keeps every block,
// and scripted key presses enter through the layer's own key-press path: at a poll count,
// at a virtual time, or when the screen shows a text (checked once per main-loop cycle).
// Dialogs are answered from a script (Yes when it runs out) and recorded. The same script
// thus always gives the same screen, sound and state.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/key_press.h"

namespace platform {

class Layer;

struct RecordedDialog {
  std::string caption;
  std::string text;
  bool yes_no = true;  // false for the OK box
  DialogAnswer answer = DialogAnswer::yes;
};

class HeadlessHost : public Host {
 public:
  static constexpr std::uint64_t kCycleUs = 16000;

  HeadlessHost();
  ~HeadlessHost() override;

  // The layer driven by this host; made here so that the two always belong together.
  Layer& layer() { return *layer_; }

  // --- Virtual time ---
  std::uint64_t now_us() const { return now_us_.load(std::memory_order_relaxed); }
  // The wall clock's local time of day at virtual time 0.
  void set_wall_clock_ms(std::uint32_t ms_since_midnight) { wall_origin_ms_ = ms_since_midnight; }
  // Virtual time one keyboard poll takes (default 1 us); 0 makes polls free.
  void set_yield_cost_us(std::uint32_t us) { yield_cost_us_ = us; }
  // Ends the game (a close request) once virtual time passes this limit.
  void set_time_limit_ms(std::uint64_t ms) { time_limit_us_ = ms * 1000; }
  // Moves virtual time forward, running every duty that falls due on the way.
  void advance_us(std::uint64_t us);

  // --- Scripted keys ---
  void press_at_poll(std::uint64_t poll, KeyEvent event);
  void press_at_ms(std::uint64_t ms, KeyEvent event);
  void press_when_shown(std::string text, KeyEvent event);
  // A key press that types `c` (a letter, digit, space, punctuation, Enter as '\r').
  static KeyEvent char_key(char c);
  bool script_done() const { return pending_.empty(); }

  // --- Sound sink ---
  // Every frame played so far, interleaved left and right (up to a `watch_played`).
  const std::vector<std::int16_t>& played() const { return played_; }
  // For sound too long to keep: from now on each block played (kBlockFrames frames, left
  // then right) goes to `watch` and no longer into played().
  void watch_played(std::function<void(const std::int16_t* stereo_frames)> watch) { watch_ = std::move(watch); }
  // Blocks played so far, kept or watched.
  std::uint64_t blocks_played() const { return blocks_played_; }

  // --- Dialogs ---
  void answer_next(DialogAnswer answer) { answers_.push_back(answer); }
  const std::vector<RecordedDialog>& dialogs() const { return dialogs_; }

  // --- Frames ---
  void set_wants_frames(bool on) { wants_frames_ = on; }
  // The virtual time at which each frame was published, oldest first.
  const std::vector<std::uint64_t>& frame_times_us() const { return frame_times_us_; }

  // Runs a game routine on this thread as the layer runs it: floating-point set-up, the
  // clock's start, the routine, and the end (files closed) however it stops. Returns the
  // exit code.
  int run(const std::function<void(Layer&)>& routine);

  // --- Host ---
  std::uint64_t process_ms() override { return now_us() / 1000; }
  std::uint32_t local_time_ms() override;
  void sleep_ms(std::uint32_t ms) override { advance_us(std::uint64_t{ms} * 1000); }
  void yield() override;
  int audio_buffers_in_use() override;
  void audio_play_block(const std::int16_t* stereo_frames) override;
  DialogAnswer ask_yes_no(const std::string& caption, const std::string& text) override;
  void show_ok(const std::string& caption, const std::string& text) override;
  // Stamps the frame with the virtual time; safe from either thread as the contract has it.
  void frame_published() override { frame_times_us_.push_back(now_us()); }
  bool wants_frames() const override { return wants_frames_; }

 private:
  struct Scripted {
    enum class When { poll, time, shown } when;
    std::uint64_t at = 0;
    std::string text;
    KeyEvent event;
  };
  void fire_due(bool at_cycle);

  std::unique_ptr<Layer> layer_;
  // Moved only by the thread that drives virtual time; atomic because a frame may be
  // published, and stamped, on another (the threaded tests run a main loop of their own).
  std::atomic<std::uint64_t> now_us_{0};
  std::uint64_t next_cycle_us_ = kCycleUs;
  std::uint32_t wall_origin_ms_ = 12 * 3600 * 1000;
  std::uint32_t yield_cost_us_ = 1;
  std::uint64_t time_limit_us_ = 0;
  std::deque<Scripted> pending_;
  std::vector<std::uint64_t> buffer_end_frames_;  // end times of the blocks in the playback buffers
  std::vector<std::int16_t> played_;
  std::function<void(const std::int16_t*)> watch_;
  std::uint64_t blocks_played_ = 0;
  std::deque<DialogAnswer> answers_;
  std::vector<RecordedDialog> dialogs_;
  bool wants_frames_ = false;
  std::vector<std::uint64_t> frame_times_us_;
  bool in_duties_ = false;
};

}  // namespace platform
