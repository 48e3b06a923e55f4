/*
 * Shows a modal message box on a connection of its own, drawn with Xlib primitives and the
 * program's bitmap font, and returns the answer. `run_message_box` registers the connection in
 * g_box_displays so `on_x_error` drops its errors, builds a BoxWindow, and alternates between
 * feeding queued events to `handle` and waiting up to kCancelCheckMs, checking `cancelled` in
 * between. BoxWindow lays out the text and one or two buttons, creates the window and redraws it.
 * The handler is in place only after `prepare_message_boxes`.
 */
#include "platform/real_host/message_box.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

#include "platform/font.h"
#include "platform/page.h"

namespace platform {
namespace {

constexpr int kPad = 16;
constexpr int kLineHeight = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 12;
constexpr int kMinWidth = 280;
// Longest wait between checks of `cancelled` while no event arrives.
constexpr int kCancelCheckMs = 20;

// --- X errors: ignored on the boxes' connections, passed on for every other ---
std::mutex g_box_displays_mutex;
// Guarded by the mutex because the error handler is shared by every connection in the process,
// while boxes add and remove their own.
std::set<Display*> g_box_displays;
int (*g_previous_handler)(Display*, XErrorEvent*) = nullptr;

// Errors on a registered box connection return 0 and are dropped; others go to the handler that
// was installed before, or are dropped if there was none.
int on_x_error(Display* display, XErrorEvent* error) {
  {
    std::lock_guard<std::mutex> lock(g_box_displays_mutex);
    if (g_box_displays.count(display) != 0) return 0;
  }
  return g_previous_handler != nullptr ? g_previous_handler(display, error) : 0;
}

struct Button {
  DialogAnswer answer;
  const char* label;
  int x = 0;
  int y = 0;
  bool contains(int px, int py) const {
    return px >= x && px < x + kButtonWidth && py >= y && py < y + kButtonHeight;
  }
};

// Always at least one line: an empty text gives one empty line, and a trailing newline adds an
// empty last line that still takes a line of height.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

class BoxWindow {
 public:
  // Buttons come first because layout places them, and layout comes before create because create
  // uses the size.
  BoxWindow(Display* display, const MessageBox& box) : display_(display), box_(box), lines_(split_lines(box.text)) {
    if (box.buttons == MessageBox::Buttons::yes_no) {
      // The first button is the default: it answers yes and is drawn with the extra frame.
      buttons_ = {{DialogAnswer::yes, "Yes"}, {DialogAnswer::no, "No"}};
    } else {
      buttons_ = {{DialogAnswer::yes, "OK"}};
    }
    layout();
    create();
  }
  ~BoxWindow() {
    XDestroyWindow(display_, window_);
    XFreeGC(display_, gc_);
    XSync(display_, False);
  }

  // Handles one event; true when it answered the box.
  bool handle(XEvent& event, DialogAnswer& answer);
  // The answer for Escape and for cancellation: No in a Yes/No box, OK (yes) otherwise.
  DialogAnswer cancel_answer() const { return buttons_.size() > 1 ? DialogAnswer::no : DialogAnswer::yes; }

 private:
  void layout();
  void create();
  void set_properties();
  unsigned long colour(std::uint32_t rgb);
  void draw();
  void draw_text(const std::string& text, int x, int y, unsigned long ink);
  void draw_button(const Button& button, bool is_default, bool pressed);

  Display* display_;
  MessageBox box_;
  std::vector<std::string> lines_;
  std::vector<Button> buttons_;
  int width_ = 0;
  int height_ = 0;
  Window window_ = 0;
  GC gc_ = nullptr;
  Atom delete_atom_ = 0;
  unsigned long face_ = 0, ink_ = 0, light_ = 0, shade_ = 0;
  int pressed_ = -1;  // button under a held mouse button
};

void BoxWindow::layout() {
  std::size_t longest = 0;
  for (const std::string& line : lines_) longest = std::max(longest, line.size());
  const int text_width = static_cast<int>(longest) * kGlyphWidth;
  const int n = static_cast<int>(buttons_.size());
  const int buttons_width = n * kButtonWidth + (n - 1) * kButtonGap;
  // Taking the padding off kMinWidth before adding it back keeps the width at least 280: two
  // buttons need 2*80 + 12 = 172, so short text gives 248 + 32 = 280.
  width_ = std::max({text_width, buttons_width, kMinWidth - 2 * kPad}) + 2 * kPad;
  // E.g. two text lines: 16 + 32 + 16 + 26 + 16 = 106.
  height_ = kPad + static_cast<int>(lines_.size()) * kLineHeight + kPad + kButtonHeight + kPad;
  // Buttons are centred as a group; with width 280, height 106 and two buttons they sit at x 54
  // and 146, y 64.
  int x = (width_ - buttons_width) / 2;
  for (Button& b : buttons_) {
    b.x = x;
    b.y = height_ - kPad - kButtonHeight;
    x += kButtonWidth + kButtonGap;
  }
}

unsigned long BoxWindow::colour(std::uint32_t rgb) {
  XColor c{};
  c.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
  c.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
  c.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
  const int screen = DefaultScreen(display_);
  if (XAllocColor(display_, DefaultColormap(display_, screen), &c) == 0) {
    // With no colour cell left, any channel with its top bit set gives white: 0xC0C0C0 gives
    // white, 0x404040 black.
    return (rgb & 0x808080) != 0 ? WhitePixel(display_, screen) : BlackPixel(display_, screen);
  }
  return c.pixel;
}

void BoxWindow::create() {
  const int screen = DefaultScreen(display_);
  face_ = colour(kEgaPalette[7]);
  ink_ = colour(kEgaPalette[0]);
  light_ = colour(kEgaPalette[15]);
  shade_ = colour(kEgaPalette[8]);
  const int x = (DisplayWidth(display_, screen) - width_) / 2;
  const int y = (DisplayHeight(display_, screen) - height_) / 2;
  window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y, static_cast<unsigned>(width_),
                                static_cast<unsigned>(height_), 1, ink_, face_);
  XSelectInput(display_, window_,
               ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  set_properties();
  XMapRaised(display_, window_);
  XFlush(display_);
}

void BoxWindow::set_properties() {
  XStoreName(display_, window_, box_.caption.c_str());
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(box_.caption.data()),
                  static_cast<int>(box_.caption.size()));
  XClassHint class_hint{const_cast<char*>("vx208-message"), const_cast<char*>("VX208")};
  XSetClassHint(display_, window_, &class_hint);
  // The process the box belongs to, as the main window carries it too.
  const long pid = static_cast<long>(getpid());
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);

  // Listing WM_DELETE_WINDOW makes a window manager send a ClientMessage for the close button
  // instead of destroying the window.
  delete_atom_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display_, window_, &delete_atom_, 1);

  // A fixed size and the given position.
  XSizeHints* size = XAllocSizeHints();
  // Equal minimum and maximum fix the size; USPosition asks the window manager to keep the centred
  // position.
  size->flags = PMinSize | PMaxSize | USPosition;
  size->min_width = size->max_width = width_;
  size->min_height = size->max_height = height_;
  XSetWMNormalHints(display_, window_, size);
  XFree(size);

  // A dialog above everything, modal, owned by the main window.
  const Atom type = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
  const Atom states[2] = {XInternAtom(display_, "_NET_WM_STATE_MODAL", False),
                          XInternAtom(display_, "_NET_WM_STATE_ABOVE", False)};
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states), 2);
  if (box_.owner != 0) XSetTransientForHint(display_, window_, box_.owner);
}

// Each set bit of a glyph's rows becomes one point, bit 7 being the left column; (x, y) is the
// first glyph's top-left corner, and all points go out in one request.
void BoxWindow::draw_text(const std::string& text, int x, int y, unsigned long ink) {
  std::vector<XPoint> points;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto* rows = kGlyphRows[static_cast<unsigned char>(text[i])];
    for (int r = 0; r < kGlyphHeight; ++r) {
      for (int c = 0; c < kGlyphWidth; ++c) {
        if ((rows[r] & (0x80 >> c)) != 0) {
          points.push_back({static_cast<short>(x + static_cast<int>(i) * kGlyphWidth + c),
                            static_cast<short>(y + r)});
        }
      }
    }
  }
  XSetForeground(display_, gc_, ink);
  // Text that sets no pixels, such as an empty line, sends no request.
  if (!points.empty()) {
    XDrawPoints(display_, window_, gc_, points.data(), static_cast<int>(points.size()), CoordModeOrigin);
  }
}

void BoxWindow::draw_button(const Button& b, bool is_default, bool pressed) {
  const int x0 = b.x, y0 = b.y, x1 = b.x + kButtonWidth - 1, y1 = b.y + kButtonHeight - 1;
  XSetForeground(display_, gc_, face_);
  XFillRectangle(display_, window_, gc_, x0, y0, kButtonWidth, kButtonHeight);
  // A raised bevel, sunk while the mouse holds it; the default button has a black frame.
  XSetForeground(display_, gc_, pressed ? shade_ : light_);
  // A one-pixel bevel just inside the outline: light top and left with shade bottom and right,
  // swapped while pressed.
  XDrawLine(display_, window_, gc_, x0 + 1, y0 + 1, x1 - 1, y0 + 1);
  XDrawLine(display_, window_, gc_, x0 + 1, y0 + 1, x0 + 1, y1 - 1);
  XSetForeground(display_, gc_, pressed ? light_ : shade_);
  XDrawLine(display_, window_, gc_, x0 + 1, y1 - 1, x1 - 1, y1 - 1);
  XDrawLine(display_, window_, gc_, x1 - 1, y0 + 1, x1 - 1, y1 - 1);
  XSetForeground(display_, gc_, ink_);
  XDrawRectangle(display_, window_, gc_, x0, y0, kButtonWidth - 1, kButtonHeight - 1);
  if (is_default) XDrawRectangle(display_, window_, gc_, x0 - 1, y0 - 1, kButtonWidth + 1, kButtonHeight + 1);
  const std::string label = b.label;
  const int tx = b.x + (kButtonWidth - static_cast<int>(label.size()) * kGlyphWidth) / 2 + (pressed ? 1 : 0);
  const int ty = b.y + (kButtonHeight - kGlyphHeight) / 2 + (pressed ? 1 : 0);
  draw_text(label, tx, ty, ink_);
}

void BoxWindow::draw() {
  XSetForeground(display_, gc_, face_);
  XFillRectangle(display_, window_, gc_, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    draw_text(lines_[i], kPad, kPad + static_cast<int>(i) * kLineHeight, ink_);
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    draw_button(buttons_[i], i == 0, pressed_ == static_cast<int>(i));
  }
  XFlush(display_);
}

bool BoxWindow::handle(XEvent& event, DialogAnswer& answer) {
  switch (event.type) {
    case Expose:
      // Only the last event of an exposure series (count 0) redraws, so a series costs one draw.
      if (event.xexpose.count == 0) draw();
      return false;
    case MapNotify:
      // Without a window manager nobody else gives the box the keyboard.
      XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
      return false;
    case KeyPress: {
      char text[8];
      KeySym sym = NoSymbol;
      XLookupString(&event.xkey, text, sizeof text, &sym, nullptr);
      const bool yes_no = buttons_.size() > 1;
      // Return, keypad Enter and space choose the default button, which is yes in both kinds.
      if (sym == XK_Return || sym == XK_KP_Enter || sym == XK_space) {
        answer = DialogAnswer::yes;
        return true;
      }
      if (sym == XK_Escape) {
        answer = cancel_answer();
        return true;
      }
      // Letter keys match only the kind's own buttons: Y and N for Yes/No, O for OK.
      if (yes_no && (sym == XK_y || sym == XK_Y)) {
        answer = DialogAnswer::yes;
        return true;
      }
      if (yes_no && (sym == XK_n || sym == XK_N)) {
        answer = DialogAnswer::no;
        return true;
      }
      if (!yes_no && (sym == XK_o || sym == XK_O)) {
        answer = DialogAnswer::yes;
        return true;
      }
      return false;
    }
    case ButtonPress:
      if (event.xbutton.button != Button1) return false;
      for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // pressed_ changes only for a press inside a button; the redraw shows that button sunk.
        if (buttons_[i].contains(event.xbutton.x, event.xbutton.y)) pressed_ = static_cast<int>(i);
      }
      draw();
      return false;
    case ButtonRelease: {
      // A release answers only over the button that was pressed; released elsewhere, the press is
      // dropped and the button is drawn raised again.
      if (event.xbutton.button != Button1 || pressed_ < 0) return false;
      const Button& b = buttons_[static_cast<std::size_t>(pressed_)];
      pressed_ = -1;
      if (b.contains(event.xbutton.x, event.xbutton.y)) {
        answer = b.answer;
        return true;
      }
      draw();
      return false;
    }
    case ClientMessage:
      // The close button: an OK box counts it as OK; a Yes/No box has no such answer.
      if (static_cast<Atom>(event.xclient.data.l[0]) == delete_atom_ && buttons_.size() == 1) {
        answer = DialogAnswer::yes;
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace

// Keeps the handler it replaces so that errors on other connections still reach it.
void prepare_message_boxes() { g_previous_handler = XSetErrorHandler(&on_x_error); }

DialogAnswer run_message_box(const MessageBox& box, const std::function<bool()>& cancelled) {
  const DialogAnswer fallback = box.buttons == MessageBox::Buttons::yes_no ? DialogAnswer::no : DialogAnswer::yes;
  // A connection apart from the window's freeglut connection, so the box's events and errors stay
  // separate from it.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot show the message box \"%s\": no display\n", box.caption.c_str());
    return fallback;
  }
  {
    std::lock_guard<std::mutex> lock(g_box_displays_mutex);
    // Registered before the first request so that errors from creating the box are dropped too.
    g_box_displays.insert(display);
  }
  Window focus_before = 0;
  int revert = 0;
  XGetInputFocus(display, &focus_before, &revert);

  DialogAnswer answer = fallback;
  {
    BoxWindow window(display, box);
    bool answered = false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (!answered) {
      // XPending also flushes output and reads what the server has sent, so draws go out before
      // the wait.
      while (!answered && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        answered = window.handle(event, answer);
      }
      if (answered) break;
      // Checked after the queue is drained; a cancelled box answers as Escape would.
      if (cancelled()) {
        answer = window.cancel_answer();
        break;
      }
      // poll returns early when the connection has input; its result is not needed, since each
      // pass drains the queue and checks again.
      poll(&fd, 1, kCancelCheckMs);
    }
  }
  // Give the keyboard back to the main window if it had it (no window manager does).
  if (box.owner != 0 && focus_before == box.owner && !cancelled()) {
    XSetInputFocus(display, box.owner, RevertToPointerRoot, CurrentTime);
  }
  // The sync makes errors from the last requests arrive before the connection is unregistered.
  XSync(display, False);
  {
    std::lock_guard<std::mutex> lock(g_box_displays_mutex);
    g_box_displays.erase(display);
  }
  XCloseDisplay(display);
  return answer;
}

}  // namespace platform
