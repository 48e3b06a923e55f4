// The screen-and-sound layer as the game sees it: one object that owns the runtime, the
// screen, the keyboard, the sound stream, the clock, the generator and the files, and
// offers the game's operations by their own names.
//
// The layer knows its host only through the Host interface. `main_loop_cycle` is the
// main-loop thread's work of one cycle (about 16 ms): the sound stream's duties, and the
// question for a frame of the page while the page has changed (see frame_handover.h).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/frame_handover.h"
#include "platform/frame_slots.h"
#include "platform/game_clock.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/number_text.h"
#include "platform/random_generator.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/sound_stream.h"
#include "platform/texts.h"

namespace platform {

class Layer {
 public:
  explicit Layer(Host& host);
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  Host& host() { return host_; }
  Runtime& runtime() { return runtime_; }
  Screen& screen() { return screen_; }
  Keyboard& keyboard() { return keyboard_; }
  SoundStream& sound() { return sound_; }
  GameClock& clock() { return clock_; }
  RandomGenerator& random() { return random_; }
  FileTable& files() { return files_; }
  FrameSlots& frames() { return frames_; }
  FrameHandover& frame_handover() { return handover_; }

  // Before the game's first statement, on the game thread: precision control of the
  // floating-point unit to a 64-bit mantissa.
  static void prepare_game_thread();

  // --- The per-statement check ---
  void after_statement(unsigned line) { runtime_.after_statement(line); }

  // --- Screen, text, drawing ---
  void set_screen_mode(int mode) { screen_.set_screen_mode(mode); }
  void clear_screen() { screen_.clear_screen(); }
  void locate_cursor(int row, int column) { screen_.locate_cursor(row, column); }
  void print(std::initializer_list<std::string_view> items, bool end_line = true) { screen_.print(items, end_line); }
  void draw_point(float x, float y, float colour) { screen_.draw_point(x, y, colour); }
  void draw_line(float x1, float y1, float x2, float y2, float colour) { screen_.draw_line(x1, y1, x2, y2, colour); }
  void draw_circle(float x, float y, float radius, float colour) { screen_.draw_circle(x, y, radius, colour); }
  // A printed number as a PRINT item: its text form and one space.
  static std::string printed_number(float value) { return concatenate_strings(number_to_text(value), " "); }
  int character_code_of(std::string_view text) { return platform::character_code_of(runtime_, text); }
  std::string character_from_code(std::int64_t code) { return platform::character_from_code(runtime_, code); }

  // --- Keys ---
  std::string read_key() { return keyboard_.read_key(); }
  void wait_for_key_or_seconds() { keyboard_.wait_for_key_or_seconds(); }
  // The typed line into one text variable (the high-score initials).
  void input_line_into_variables(std::string& variable);

  // --- Sound ---
  void play_tone(double frequency, double ticks);
  void play_melody(std::string_view text);

  // --- Clock and generator ---
  float seconds_since_midnight() const { return clock_.seconds_since_midnight(); }
  void seed_random(double value) { random_.seed_random(value); }
  float next_random() { return random_.next_random(); }

  // --- Files ---
  void open_file(const std::string& name, int number) { files_.open_file(name, number); }
  // False when the read raised an error.
  bool get_file_bytes(int number, std::int64_t position, float& value) {
    return files_.get_file_bytes(number, position, value);
  }
  void put_file_bytes(int number, std::int64_t position, float value) { files_.put_file_bytes(number, position, value); }

  // --- The end ---
  // Closes the files, shows "Press any key to continue" on row 25, empties the type-ahead
  // ring, waits for a key and stops the game thread for good (throws GameStopped{0}).
  [[noreturn]] void end_program();
  // After the game thread has stopped, however it stopped: the files are flushed to stable
  // storage and closed. The sound device belongs to the host, which closes it after this.
  void shut_down();
  // The game thread's whole life: floating-point set-up, the clock's start, the routine,
  // and the shut-down however the routine stopped. Returns the exit code; an exception
  // other than the routine's own stop passes on to the caller after the shut-down.
  int run_routine(const std::function<void(Layer&)>& routine);

  // --- Main-loop duties (main-loop thread; the headless host calls them in virtual time) ---
  void main_loop_cycle();

 private:
  Host& host_;
  Runtime runtime_;
  Screen screen_;
  FrameSlots frames_;
  FrameHandover handover_;
  Keyboard keyboard_;
  SoundStream sound_;
  GameClock clock_;
  RandomGenerator random_;
  FileTable files_;
  MelodyState melody_;
};

}  // namespace platform
