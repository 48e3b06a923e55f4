#include "platform/real_host/window_waker.h"

namespace platform {

WindowWaker::~WindowWaker() {
  stop();
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
}

void WindowWaker::open(Display* window_display, Window window) {
  display_ = XOpenDisplay(DisplayString(window_display));
  if (display_ == nullptr) return;
  window_ = window;
  sender_ = std::thread([this] { send_wakes(); });
}

void WindowWaker::wake() {
  // Already raised: the event still to be sent shows the newest frame, this one with it.
  if (wanted_.exchange(true, std::memory_order_acq_rel)) return;
  // The sending thread is either before its look at the flag, and sees it, or waiting, and
  // is notified; taking the lock between the two cases is what rules out a lost wake.
  { std::lock_guard<std::mutex> lock(mutex_); }
  notified_.notify_one();
}

void WindowWaker::send_wakes() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      notified_.wait(lock, [this] { return stopping_ || wanted_.load(std::memory_order_acquire); });
      if (stopping_) return;
    }
    // Lowered before the send: a frame published while the event is on its way raises it
    // again and gets an event of its own after this one.
    wanted_.store(false, std::memory_order_release);
    send_one();
  }
}

void WindowWaker::send_one() {
  XEvent event{};
  event.xexpose.type = Expose;
  event.xexpose.window = window_;
  event.xexpose.width = 1;
  event.xexpose.height = 1;
  event.xexpose.count = 0;  // the last of its series: freeglut redraws on it
  // No event mask: the event goes to the client that made the window, freeglut's connection.
  // Blocks while the server reads nothing from this connection; only this thread waits then.
  XSendEvent(display_, window_, False, NoEventMask, &event);
  XFlush(display_);
}

void WindowWaker::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  notified_.notify_one();
  if (!sender_.joinable()) return;
  sender_.join();
  XSync(display_, False);
}

}  // namespace platform
