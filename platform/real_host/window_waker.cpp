#include "platform/real_host/window_waker.h"

namespace platform {

WindowWaker::~WindowWaker() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
}

void WindowWaker::open(Display* window_display, Window window) {
  Display* display = XOpenDisplay(DisplayString(window_display));
  std::lock_guard<std::mutex> lock(mutex_);
  display_ = display;
  window_ = display != nullptr ? window : 0;
}

void WindowWaker::wake() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (window_ == 0) return;
  XEvent event{};
  event.xexpose.type = Expose;
  event.xexpose.window = window_;
  event.xexpose.width = 1;
  event.xexpose.height = 1;
  event.xexpose.count = 0;  // the last of its series: freeglut redraws on it
  // No event mask: the event goes to the client that made the window, freeglut's connection.
  XSendEvent(display_, window_, False, NoEventMask, &event);
  XFlush(display_);
}

void WindowWaker::stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (window_ == 0) return;
  window_ = 0;
  XSync(display_, False);
}

}  // namespace platform
