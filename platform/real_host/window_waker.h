// Wakes the window thread from the game and main-loop threads when a frame is in the
// slots or the game has ended, so that the window sleeps while nothing changes instead of
// looking for frames many times a second.
//
// The wake is an Expose event sent to the main window over an X connection of this
// waker's own (Xlib is thread-safe here: XInitThreads has been called). freeglut's event
// loop wakes for it and runs the display callback at once, which takes the newest frame;
// several wakes read in one pass of the loop make one redraw.
#pragma once

#include <X11/Xlib.h>

#include <mutex>

namespace platform {

class WindowWaker {
 public:
  WindowWaker() = default;
  WindowWaker(const WindowWaker&) = delete;
  WindowWaker& operator=(const WindowWaker&) = delete;
  ~WindowWaker();

  // Connects to the display the window is on (window thread). Without a connection the
  // wakes do nothing and the window finds frames at its slow tick.
  void open(Display* window_display, Window window);
  // Any thread.
  void wake();
  // Before the window is destroyed (window thread): no wake is sent after this, and every
  // wake sent before it has reached the server, so none can name a window that is gone.
  void stop();

 private:
  std::mutex mutex_;
  Display* display_ = nullptr;  // guarded by mutex_
  Window window_ = 0;           // guarded by mutex_; 0 once stopped
};

}  // namespace platform
