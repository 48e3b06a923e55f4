// The one top-level window: freeglut's window with a double-buffered OpenGL context, its
// event loop on the process's first thread, the frames it shows, its keys and its close
// button, and the Alt+Enter presentations.
//
// Every call here runs on the window thread (the thread that calls `create` and `run`),
// except `wake`. The window reaches the rest of the layer only through the hooks it is given.
#pragma once

#include <X11/Xlib.h>

#include <functional>

#include "platform/frame_slots.h"
#include "platform/key_press.h"
#include "platform/real_host/frame_picture.h"
#include "platform/real_host/gl_view.h"
#include "platform/real_host/presentation.h"
#include "platform/real_host/window_waker.h"
#include "platform/real_host/x_key_events.h"

namespace platform {

class GlutWindow {
 public:
  static constexpr int kCreatedWidth = 640;
  static constexpr int kCreatedHeight = 400;
  // The window sleeps until a frame is published (see `wake`); besides, it ticks every
  // kTickMs to see whether to leave the loop, to hand on the key presses freeglut
  // reports to no callback, and to take a frame whose wake never came.
  static constexpr int kTickMs = 40;

  struct Hooks {
    std::function<const Frame*()> take_frame;       // the newest frame, if newer
    std::function<void(const KeyEvent&)> key_down;  // one key press
    std::function<void()> close_request;            // the close button
    std::function<bool()> should_end;               // leave the event loop
  };

  // Creates the window captioned "Untitled" at 640x400 (freeglut must be initialised);
  // a display that cannot provide it ends the process through freeglut's error callback.
  void create(Hooks hooks);
  // Runs freeglut's event loop until `should_end` says so or the window is closed.
  void run();
  // Alt+Enter: the next presentation.
  void switch_presentation();
  // Any thread: a frame has been published, or `should_end` has become true; the window
  // wakes and looks at once. Never waits on the display server (window_waker.h).
  void wake() { waker_.wake(); }

  Window x_window() const { return window_; }

 private:
  static void on_display();
  static void on_reshape(int width, int height);
  static void on_keyboard(unsigned char c, int x, int y);
  static void on_special(int key, int x, int y);
  static void on_close();
  static void on_tick(int value);

  void tick();
  bool leave_if_ended();
  void stop_waking();
  bool look_for_frame();
  void show_first_frame();
  void set_fixed_size(int width, int height);
  void allow_any_size();
  void set_decorations();
  void set_process_id();
  bool window_manager_does_full_screen();
  void enter_full_screen();
  void leave_full_screen();

  Hooks hooks_;
  Display* display_ = nullptr;
  Window window_ = 0;
  XKeyEvents keys_;
  WindowWaker waker_;
  FramePicture picture_;
  GlView view_;
  Presentation presentation_ = Presentation::window;
  int width_ = kCreatedWidth;
  int height_ = kCreatedHeight;
  int windowed_width_ = kCreatedWidth;
  int windowed_height_ = kCreatedHeight;
  int windowed_x_ = 0;
  int windowed_y_ = 0;
  bool managed_full_screen_ = false;  // full screen through the window manager
  bool shown_first_frame_ = false;
  bool alive_ = false;
};

}  // namespace platform
