/*
 * Runs the layer on one thread in virtual time: advance_us walks time to each 16 ms cycle
 * boundary, firing due scripted presses before and after the layer's main-loop duties and stopping
 * the game once the time limit passes. Sleeps and yields advance the same clock, so the game's own
 * waits drive it. Audio is timed as a queue of blocks counted in sample frames, and dialogs take
 * their answers from a script and are recorded.
 */
#include "platform/headless_host.h"

#include <algorithm>
#include <cstring>

#include "platform/layer.h"
#include "platform/page_text.h"

namespace platform {
namespace {

// frame_at, below, rounds down: 16,000 us gives 16,000 × 44,100 / 1,000,000 = 705.6, so frame 705.
constexpr std::uint64_t kUsPerSecond = 1'000'000;

// The frame of the audio clock at a virtual time.
std::uint64_t frame_at(std::uint64_t us) { return us * kSampleRate / kUsPerSecond; }

struct CharKey {
  char c;
  Key key;
  bool shift;
};

// The US layout's printable keys: unshifted and shifted characters.
constexpr CharKey kCharKeys[] = {
    {'0', Key::digit0, false}, {')', Key::digit0, true}, {'1', Key::digit1, false}, {'!', Key::digit1, true},
    {'2', Key::digit2, false}, {'@', Key::digit2, true}, {'3', Key::digit3, false}, {'#', Key::digit3, true},
    {'4', Key::digit4, false}, {'$', Key::digit4, true}, {'5', Key::digit5, false}, {'%', Key::digit5, true},
    {'6', Key::digit6, false}, {'^', Key::digit6, true}, {'7', Key::digit7, false}, {'&', Key::digit7, true},
    {'8', Key::digit8, false}, {'*', Key::digit8, true}, {'9', Key::digit9, false}, {'(', Key::digit9, true},
    {'-', Key::minus, false}, {'_', Key::minus, true}, {'=', Key::equals, false}, {'+', Key::equals, true},
    {'[', Key::left_bracket, false}, {'{', Key::left_bracket, true}, {']', Key::right_bracket, false},
    {'}', Key::right_bracket, true}, {'\\', Key::backslash, false}, {'|', Key::backslash, true},
    {';', Key::semicolon, false}, {':', Key::semicolon, true}, {'\'', Key::apostrophe, false},
    {'"', Key::apostrophe, true}, {'`', Key::grave, false}, {'~', Key::grave, true}, {',', Key::comma, false},
    {'<', Key::comma, true}, {'.', Key::period, false}, {'>', Key::period, true}, {'/', Key::slash, false},
    {'?', Key::slash, true}, {' ', Key::space, false}, {'\r', Key::enter, false}, {'\b', Key::backspace, false},
    {'\t', Key::tab, false}, {'\x1b', Key::escape, false},
};

}  // namespace

HeadlessHost::HeadlessHost() : layer_(std::make_unique<Layer>(*this)) {}
HeadlessHost::~HeadlessHost() = default;

KeyEvent HeadlessHost::char_key(char c) {
  KeyEvent event;
  event.typed = static_cast<std::uint8_t>(c);
  // Letters map by their offset from Key::a, so the letter keys must be consecutive in Key; 'c'
  // gives Key::a + 2.
  if (c >= 'a' && c <= 'z') {
    event.key = static_cast<Key>(static_cast<int>(Key::a) + (c - 'a'));
  } else if (c >= 'A' && c <= 'Z') {
    event.key = static_cast<Key>(static_cast<int>(Key::a) + (c - 'A'));
    event.shift = true;
  } else {
    // Any other character is looked up in the table; one absent from it keeps the event's default
    // key and Shift.
    for (const CharKey& k : kCharKeys) {
      if (k.c == c) {
        event.key = k.key;
        event.shift = k.shift;
      }
    }
  }
  return event;
}

void HeadlessHost::press_at_poll(std::uint64_t poll, KeyEvent event) {
  pending_.push_back({Scripted::When::poll, poll, {}, event});
}

void HeadlessHost::press_at_ms(std::uint64_t ms, KeyEvent event) {
  pending_.push_back({Scripted::When::time, ms * 1000, {}, event});
}

void HeadlessHost::press_when_shown(std::string text, KeyEvent event) {
  pending_.push_back({Scripted::When::shown, 0, std::move(text), event});
}

// Scripted presses fire in script order: a press waits for the ones before it.
void HeadlessHost::fire_due(bool at_cycle) {
  // Only the front press is tested, so a press not yet due holds back every later one, even one
  // already due.
  while (!pending_.empty()) {
    const Scripted& next = pending_.front();
    bool due = false;
    switch (next.when) {
      case Scripted::When::poll: due = layer_->keyboard().polls() >= next.at; break;
      case Scripted::When::time: due = now_us() >= next.at; break;
      // Text presses are checked only right after a main-loop cycle, never at a poll or at the end
      // of an advance.
      case Scripted::When::shown: due = at_cycle && page_shows(layer_->screen().page(), next.text); break;
    }
    if (!due) return;
    const KeyEvent event = next.event;
    pending_.pop_front();
    layer_->keyboard().key_down(event);
  }
}

void HeadlessHost::advance_us(std::uint64_t us) {
  const std::uint64_t end = now_us() + us;
  // Each cycle boundary up to the end is visited in turn: advancing 40 ms from 0 runs the cycles
  // at 16 and 32 ms.
  while (next_cycle_us_ <= end) {
    now_us_.store(next_cycle_us_, std::memory_order_relaxed);
    next_cycle_us_ += kCycleUs;
    fire_due(false);
    // If advance_us is reached again from inside the duties, the flag keeps a second cycle from
    // starting within the first; time still moves.
    if (!in_duties_) {
      in_duties_ = true;
      layer_->main_loop_cycle();
      in_duties_ = false;
    }
    fire_due(true);
    if (time_limit_us_ != 0 && now_us() >= time_limit_us_) layer_->runtime().request_stop();
  }
  // Time lands exactly on the end, between cycle boundaries, and presses due there fire.
  now_us_.store(end, std::memory_order_relaxed);
  fire_due(false);
}

// advance_us ends by firing the presses due, those waiting for this poll included.
void HeadlessHost::yield() { advance_us(yield_cost_us_); }

std::uint32_t HeadlessHost::local_time_ms() {
  // Wraps at a day: the default noon origin plus 13 hours reads 1 a.m.
  return static_cast<std::uint32_t>((wall_origin_ms_ + now_us() / 1000) % 86'400'000ULL);
}

int HeadlessHost::audio_buffers_in_use() {
  // A block counts as in use until the audio clock reaches its end frame.
  const std::uint64_t now = frame_at(now_us());
  return static_cast<int>(std::count_if(buffer_end_frames_.begin(), buffer_end_frames_.end(),
                                        [now](std::uint64_t end) { return end > now; }));
}

void HeadlessHost::audio_play_block(const std::int16_t* stereo_frames) {
  const std::uint64_t now = frame_at(now_us());
  std::erase_if(buffer_end_frames_, [now](std::uint64_t end) { return end <= now; });
  // Blocks queue back to back: with the queue empty at frame 1000, a block ends at 5096, and the
  // next one at 9192.
  const std::uint64_t start = buffer_end_frames_.empty() ? now : buffer_end_frames_.back();
  buffer_end_frames_.push_back(start + kBlockFrames);
  ++blocks_played_;
  if (watch_) watch_(stereo_frames);
  else played_.insert(played_.end(), stereo_frames, stereo_frames + 2 * kBlockFrames);
}

DialogAnswer HeadlessHost::ask_yes_no(const std::string& caption, const std::string& text) {
  DialogAnswer answer = DialogAnswer::yes;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  dialogs_.push_back({caption, text, true, answer});
  return answer;
}

void HeadlessHost::show_ok(const std::string& caption, const std::string& text) {
  dialogs_.push_back({caption, text, false, DialogAnswer::yes});
}

int HeadlessHost::run(const std::function<void(Layer&)>& routine) { return layer_->run_routine(routine); }

}  // namespace platform
