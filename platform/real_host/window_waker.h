// Wakes the window thread from the game and main-loop threads when a frame is in the
// slots or the game has ended, so that the window sleeps while nothing changes instead of
// looking for frames many times a second.
//
// The wake is an Expose event sent to the main window over an X connection of this
// waker's own, by a small thread of its own: `wake` only raises a flag and notifies that
// thread, so the threads that call it never make an Xlib call and never wait on the X
// server, even while it reads nothing from this program (another client holding the
// server, a stopped or swamped server). Wakes raised while one is being sent make one
// more event after it; freeglut's event loop wakes for it and runs the display callback,
// which takes the newest frame, so the window shows the newest frame once the server
// reads again.
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

class WindowWaker {
 public:
  WindowWaker() = default;
  WindowWaker(const WindowWaker&) = delete;
  WindowWaker& operator=(const WindowWaker&) = delete;
  ~WindowWaker();

  // Connects to the display the window is on and starts the sending thread (window
  // thread). Without a connection the wakes do nothing and the window finds frames at its
  // slow tick.
  void open(Display* window_display, Window window);
  // Any thread, any number at once: a flag and, when it was down, a notification; never
  // an X call, never a lock that an X call holds.
  void wake();
  // Before the window is destroyed (window thread): no wake is sent after this, and every
  // wake sent before it has reached the server, so none can name a window that is gone.
  // Waits for the sending thread, which may itself be waiting on the server.
  void stop();

 private:
  void send_wakes();
  void send_one();

  std::atomic<bool> wanted_{false};  // a wake raised and not yet taken by the sending thread
  // Guards `stopping_` and pairs the notification with the sending thread's check of the
  // flags; never held across an X call.
  std::mutex mutex_;
  std::condition_variable notified_;
  bool stopping_ = false;
  // The sending thread's alone from `open` to `stop`; the window thread's before and after.
  Display* display_ = nullptr;
  Window window_ = 0;
  std::thread sender_;
};

}  // namespace platform
