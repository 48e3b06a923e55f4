// The real host: the layer in a desktop window, with real threads, time, sound and dialog
// boxes (freeglut, OpenGL through GLEW, OpenAL Soft, Xlib).
//
// Threads: the process's first thread runs freeglut's event loop (the window, its keys and
// its frames); the game thread runs the game's routine and hands frames of the page over
// at its rest points; the main-loop thread runs the layer's main-loop duties every 16 ms
// (sound feeding, the question for a frame while the page has changed); OpenAL Soft mixes
// on a thread of its own. The threads meet only in the layer's atomic flags, the
// type-ahead ring, the sound stream's lock, the frame hand-over and the three frame slots.
// X stays on threads of the window host's own: the window thread, the waker's sending
// thread (glut_window.h, window_waker.h) and a thread for each message box, which the game
// thread waits on for the answer. So the game and main-loop threads never make an X call
// and go on while the display server reads nothing from the program.
//
// Start-up (the constructor): SIGINT, SIGTERM and SIGHUP become close requests (blocked
// before any thread starts, taken by a thread of their own; one ignored when the program
// starts stays ignored); the program's folder becomes the current folder; freeglut
// connects to the display (exit code 1 and one line on stderr when it cannot); the audio
// device and context open (exit codes 111 and 222).
// The end: however the game thread stops (the last statement, a close request or one of
// those signals, No in the error dialog), the files and the audio device are closed and
// `run` returns the exit code. A second of those signals ends the process at once. An
// exception in the game or the main-loop thread ends the program the same way, with one
// line and exit code 70.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/host.h"
#include "platform/layer.h"
#include "platform/real_host/audio_output.h"
#include "platform/real_host/stop_signals.h"

namespace platform {

class GlutWindow;  // kept out of this header, which would otherwise spread Xlib's macros
struct MessageBox;

class RealHost : public Host {
 public:
  static constexpr int kNoAudioDeviceExit = 111;
  static constexpr int kNoAudioContextExit = 222;
  static constexpr int kNoWindowExit = 1;
  static constexpr int kFaultExit = 70;  // an exception ended the game or the main loop
  static constexpr std::uint32_t kMainLoopCycleMs = 16;

  RealHost(int argc, char** argv);
  ~RealHost() override;
  RealHost(const RealHost&) = delete;
  RealHost& operator=(const RealHost&) = delete;

  Layer& layer() { return *layer_; }

  // Opens the window and runs `routine` on the game thread until it stops; returns the
  // process's exit code. Call once, on the process's first thread.
  int run(const std::function<void(Layer&)>& routine);

  // --- Host ---
  std::uint64_t process_ms() override;
  std::uint32_t local_time_ms() override;
  void sleep_ms(std::uint32_t ms) override;
  void yield() override;
  int audio_buffers_in_use() override { return audio_.buffers_in_use(); }
  void audio_play_block(const std::int16_t* stereo_frames) override { audio_.play_block(stereo_frames); }
  DialogAnswer ask_yes_no(const std::string& caption, const std::string& text) override;
  void show_ok(const std::string& caption, const std::string& text) override;
  void frame_published() override;  // wakes the window

 private:
  void run_game(const std::function<void(Layer&)>& routine);
  void run_main_loop();
  void key_down(const KeyEvent& event);
  void request_close();
  void report_fault(const char* part, std::exception_ptr fault);
  DialogAnswer show_box(const MessageBox& box);

  AudioOutput audio_;
  std::unique_ptr<Layer> layer_;
  std::unique_ptr<GlutWindow> window_;
  std::atomic<bool> game_done_{false};
  std::atomic<bool> main_loop_done_{false};
  std::atomic<bool> faulted_{false};
  std::atomic<int> open_boxes_{0};
  int exit_code_ = 0;  // written by the game thread before game_done_, read after joining it
  // Last: made before any thread starts (the members above start none) and ended first,
  // while the layer it reaches still exists.
  StopSignals stop_signals_;
};

}  // namespace platform
