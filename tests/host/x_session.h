// The window tests' own connection to the display: finding windows by caption, their
// size and size hints, screenshots (XGetImage, as 0xRRGGBB words), keyboard focus and the
// window manager's close message; keys and mouse clicks go through xdotool (XTEST), so
// they travel the same road as a real keyboard's.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace host_test {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // row by row
  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

class XSession {
 public:
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool connected() const { return display_ != nullptr; }
  int screen_width() const;
  int screen_height() const;

  // A top-level window of process `pid` (its _NET_WM_PID) with this caption, waiting up
  // to `seconds`; 0 if none appeared. Windows of the same name from other programs on
  // the display are passed over.
  Window find_window(const std::string& caption, pid_t pid, double seconds);
  bool exists(Window window);
  // Waits up to `seconds` for the window to have this size; false if it does not.
  bool wait_for_size(Window window, int width, int height, double seconds);
  void size(Window window, int& width, int& height);
  // The window manager's size hints: true and the limits when min and max are set.
  bool fixed_size_hints(Window window, int& min_w, int& min_h, int& max_w, int& max_h);

  Picture capture(Window window);
  void focus(Window window);
  // What a window manager sends for the close button.
  void send_close(Window window);
  // Holds the display server for this connection alone (as some window managers do while a
  // window moves): the server reads no other client's requests until the release.
  void hold_server();
  void release_server();

 private:
  bool belongs_to(Window window, pid_t pid);

  Display* display_ = nullptr;
};

// xdotool key NAME... (X keysym names joined with "+" for modifiers, e.g. "ctrl+a").
bool send_keys(const std::vector<std::string>& keys);
// A left click at (x, y) inside the window.
bool click(Window window, int x, int y);

}  // namespace host_test
