// The key presses of the main window as the X server sent them, matched with freeglut's
// key callbacks.
//
// freeglut reports a key press as a character or a special key, which does not say which
// physical key it was (keypad 8 and 8, Ctrl+M and Enter look alike), and it reports
// Pause, Break, Scroll Lock, Print and Menu not at all. So every KeyPress event of the
// window's connection is also recorded, in arrival order, by a hook in Xlib's wire-to-event
// conversion, which only stores the key code and modifier state (it runs inside Xlib and
// must make no Xlib call). Later, on the window thread, each freeglut callback takes its
// record from the front of that log; presses before it that freeglut reports to no
// callback are handed on first, as key events of their own, and so are any left over at
// the window's next tick. Everything here runs on the window thread except the hook,
// which runs on whichever thread reads the connection (the window thread, too).
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/key_press.h"

namespace platform {

class XKeyEvents {
 public:
  using Sink = std::function<void(const KeyEvent&)>;

  // Starts recording the KeyPress events of `window` on `display` (once per process).
  void install(Display* display, Window window);

  // freeglut's character callback: character `c` with GLUT_ACTIVE_* modifiers.
  void on_character(unsigned char c, int glut_modifiers, const Sink& sink);
  // freeglut's special-key callback: GLUT_KEY_* `key`.
  void on_special(int glut_key, int glut_modifiers, const Sink& sink);
  // The presses at the front of the log that freeglut reports to no callback.
  void flush_unreported(const Sink& sink);

  // The key a key code stands for (its first keysym), and the Break key when the
  // modifiers turn Pause into Break.
  static Key key_of(KeySym first, KeySym with_state);

 private:
  struct Press {
    unsigned keycode = 0;
    unsigned state = 0;
    int ticks = 0;  // window ticks seen while at the front of the log
  };
  struct Looked {
    KeySym first = 0;       // the key code's keysym without modifiers
    KeySym with_state = 0;  // as the modifiers make it (Break for Ctrl+Pause)
    int length = 0;         // characters XLookupString gives (freeglut's character callback)
    unsigned char character = 0;
  };

  friend struct XKeyHook;
  void record(unsigned keycode, unsigned state, Window window);
  bool pop(Press& press);
  Looked look_up(const Press& press) const;
  static bool reported_by_freeglut(const Looked& looked);
  static int glut_special_of(KeySym sym);
  KeyEvent event_of(const Press& press, const Looked& looked, unsigned char typed) const;
  template <class Matches>
  bool deliver_up_to(Matches matches, unsigned char typed, int glut_modifiers, const Sink& sink);

  Display* display_ = nullptr;
  Window window_ = 0;
  std::mutex mutex_;
  std::deque<Press> log_;
};

}  // namespace platform
