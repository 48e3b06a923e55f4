// The layer's message boxes as real windows: a plain X window of its own, on a connection
// of its own opened by the calling thread, so that freeglut's connection and the window
// thread are never touched. Text is drawn with the layer's 8x14 VGA glyphs.
//
// The box is modal for its caller: it returns only when answered (mouse on a button, Y or
// N, Enter or Space for the default button, Escape for No) or when `cancelled` says the
// program is ending (checked every 20 ms), which answers No.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>

#include "platform/host.h"

namespace platform {

struct MessageBox {
  enum class Buttons { yes_no, ok };
  std::string caption;
  std::string text;  // lines separated by '\n'
  Buttons buttons = Buttons::ok;
  Window owner = 0;  // the main window, for window managers (0: none)
};

// Once, before any thread shows a box and before other threads use Xlib: makes X errors
// on the boxes' own connections harmless (a box must never end the program).
void prepare_message_boxes();

DialogAnswer run_message_box(const MessageBox& box, const std::function<bool()>& cancelled);

}  // namespace platform
