#include "platform/real_host/x_key_events.h"

#include <GL/freeglut.h>
#include <X11/XKBlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

// Xlib's extension hooks (declared in Xlibint.h, whose macros clash with C++ headers).
extern "C" {
Bool (*XESetWireToEvent(Display* display, int event_number, Bool (*proc)(Display*, XEvent*, xEvent*)))(Display*,
                                                                                                   XEvent*, xEvent*);
Bool _XWireToEvent(Display* display, XEvent* re, xEvent* event);
}

namespace platform {
namespace {

struct SymKey {
  KeySym sym;
  Key key;
};

// The first keysym of each key code of a US keyboard, and the key it is. Keypad keys
// appear with both their navigation and their digit keysym, since keymaps differ in
// which one comes first.
constexpr SymKey kSymKeys[] = {
    {XK_a, Key::a}, {XK_b, Key::b}, {XK_c, Key::c}, {XK_d, Key::d}, {XK_e, Key::e}, {XK_f, Key::f},
    {XK_g, Key::g}, {XK_h, Key::h}, {XK_i, Key::i}, {XK_j, Key::j}, {XK_k, Key::k}, {XK_l, Key::l},
    {XK_m, Key::m}, {XK_n, Key::n}, {XK_o, Key::o}, {XK_p, Key::p}, {XK_q, Key::q}, {XK_r, Key::r},
    {XK_s, Key::s}, {XK_t, Key::t}, {XK_u, Key::u}, {XK_v, Key::v}, {XK_w, Key::w}, {XK_x, Key::x},
    {XK_y, Key::y}, {XK_z, Key::z},
    {XK_0, Key::digit0}, {XK_1, Key::digit1}, {XK_2, Key::digit2}, {XK_3, Key::digit3}, {XK_4, Key::digit4},
    {XK_5, Key::digit5}, {XK_6, Key::digit6}, {XK_7, Key::digit7}, {XK_8, Key::digit8}, {XK_9, Key::digit9},
    {XK_minus, Key::minus}, {XK_equal, Key::equals}, {XK_bracketleft, Key::left_bracket},
    {XK_bracketright, Key::right_bracket}, {XK_backslash, Key::backslash}, {XK_semicolon, Key::semicolon},
    {XK_apostrophe, Key::apostrophe}, {XK_grave, Key::grave}, {XK_comma, Key::comma}, {XK_period, Key::period},
    {XK_slash, Key::slash}, {XK_space, Key::space}, {XK_Return, Key::enter}, {XK_BackSpace, Key::backspace},
    {XK_Tab, Key::tab}, {XK_ISO_Left_Tab, Key::tab}, {XK_Escape, Key::escape},
    {XK_KP_Insert, Key::keypad0}, {XK_KP_0, Key::keypad0}, {XK_KP_End, Key::keypad1}, {XK_KP_1, Key::keypad1},
    {XK_KP_Down, Key::keypad2}, {XK_KP_2, Key::keypad2}, {XK_KP_Next, Key::keypad3}, {XK_KP_3, Key::keypad3},
    {XK_KP_Left, Key::keypad4}, {XK_KP_4, Key::keypad4}, {XK_KP_Begin, Key::keypad5}, {XK_KP_5, Key::keypad5},
    {XK_KP_Right, Key::keypad6}, {XK_KP_6, Key::keypad6}, {XK_KP_Home, Key::keypad7}, {XK_KP_7, Key::keypad7},
    {XK_KP_Up, Key::keypad8}, {XK_KP_8, Key::keypad8}, {XK_KP_Prior, Key::keypad9}, {XK_KP_9, Key::keypad9},
    {XK_KP_Delete, Key::keypad_period}, {XK_KP_Decimal, Key::keypad_period}, {XK_KP_Add, Key::keypad_plus},
    {XK_KP_Subtract, Key::keypad_minus}, {XK_KP_Multiply, Key::keypad_multiply},
    {XK_KP_Divide, Key::keypad_divide}, {XK_KP_Enter, Key::keypad_enter},
    {XK_F1, Key::f1}, {XK_F2, Key::f2}, {XK_F3, Key::f3}, {XK_F4, Key::f4}, {XK_F5, Key::f5}, {XK_F6, Key::f6},
    {XK_F7, Key::f7}, {XK_F8, Key::f8}, {XK_F9, Key::f9}, {XK_F10, Key::f10}, {XK_F11, Key::f11},
    {XK_F12, Key::f12},
    {XK_Up, Key::up}, {XK_Down, Key::down}, {XK_Left, Key::left}, {XK_Right, Key::right}, {XK_Home, Key::home},
    {XK_End, Key::end}, {XK_Prior, Key::page_up}, {XK_Next, Key::page_down}, {XK_Insert, Key::insert},
    {XK_Delete, Key::del},
    {XK_Shift_L, Key::shift}, {XK_Shift_R, Key::shift}, {XK_Control_L, Key::ctrl}, {XK_Control_R, Key::ctrl},
    {XK_Alt_L, Key::alt}, {XK_Alt_R, Key::alt}, {XK_Meta_L, Key::alt}, {XK_Meta_R, Key::alt},
    {XK_Caps_Lock, Key::caps_lock}, {XK_Num_Lock, Key::num_lock}, {XK_Scroll_Lock, Key::scroll_lock},
    {XK_Pause, Key::pause}, {XK_Break, Key::break_key}, {XK_Print, Key::print_screen},
    {XK_Sys_Req, Key::print_screen}, {XK_Menu, Key::menu},
};

struct SymSpecial {
  KeySym sym;
  int special;
};

// The keysyms that freeglut 3 reports to the special-key callback (when XLookupString
// gives no character), and the GLUT_KEY_* code it reports.
constexpr SymSpecial kGlutSpecials[] = {
    {XK_F1, GLUT_KEY_F1}, {XK_F2, GLUT_KEY_F2}, {XK_F3, GLUT_KEY_F3}, {XK_F4, GLUT_KEY_F4},
    {XK_F5, GLUT_KEY_F5}, {XK_F6, GLUT_KEY_F6}, {XK_F7, GLUT_KEY_F7}, {XK_F8, GLUT_KEY_F8},
    {XK_F9, GLUT_KEY_F9}, {XK_F10, GLUT_KEY_F10}, {XK_F11, GLUT_KEY_F11}, {XK_F12, GLUT_KEY_F12},
    {XK_Left, GLUT_KEY_LEFT}, {XK_KP_Left, GLUT_KEY_LEFT}, {XK_Right, GLUT_KEY_RIGHT},
    {XK_KP_Right, GLUT_KEY_RIGHT}, {XK_Up, GLUT_KEY_UP}, {XK_KP_Up, GLUT_KEY_UP}, {XK_Down, GLUT_KEY_DOWN},
    {XK_KP_Down, GLUT_KEY_DOWN}, {XK_Prior, GLUT_KEY_PAGE_UP}, {XK_KP_Prior, GLUT_KEY_PAGE_UP},
    {XK_Next, GLUT_KEY_PAGE_DOWN}, {XK_KP_Next, GLUT_KEY_PAGE_DOWN}, {XK_Home, GLUT_KEY_HOME},
    {XK_KP_Home, GLUT_KEY_HOME}, {XK_End, GLUT_KEY_END}, {XK_KP_End, GLUT_KEY_END},
    {XK_Insert, GLUT_KEY_INSERT}, {XK_KP_Insert, GLUT_KEY_INSERT}, {XK_Num_Lock, GLUT_KEY_NUM_LOCK},
    {XK_KP_Begin, GLUT_KEY_BEGIN}, {XK_KP_Delete, GLUT_KEY_DELETE}, {XK_Shift_L, GLUT_KEY_SHIFT_L},
    {XK_Shift_R, GLUT_KEY_SHIFT_R}, {XK_Control_L, GLUT_KEY_CTRL_L}, {XK_Control_R, GLUT_KEY_CTRL_R},
    {XK_Alt_L, GLUT_KEY_ALT_L}, {XK_Alt_R, GLUT_KEY_ALT_R}, {XK_Super_L, GLUT_KEY_SUPER_L},
    {XK_Super_R, GLUT_KEY_SUPER_R},
};

constexpr std::size_t kLogLimit = 256;  // a stuck log must not grow without bound

XKeyEvents* g_events = nullptr;  // the one instance the hook records into
Bool (*g_previous)(Display*, XEvent*, xEvent*) = nullptr;

}  // namespace

// Xlib's conversion of a wire event into an XEvent, for KeyPress: the usual conversion,
// then a record of the key code and state. No Xlib call is made here: the display is
// locked while this runs.
struct XKeyHook {
  static Bool convert(Display* display, XEvent* out, xEvent* wire) {
    const Bool keep = g_previous(display, out, wire);
    if (keep && out->type == KeyPress && g_events != nullptr) {
      g_events->record(out->xkey.keycode, out->xkey.state, out->xkey.window);
    }
    return keep;
  }
};

void XKeyEvents::install(Display* display, Window window) {
  display_ = display;
  window_ = window;
  g_events = this;
  g_previous = XESetWireToEvent(display, KeyPress, &XKeyHook::convert);
  if (g_previous == nullptr) g_previous = &_XWireToEvent;
}

void XKeyEvents::record(unsigned keycode, unsigned state, Window window) {
  if (window != window_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (log_.size() < kLogLimit) log_.push_back({keycode, state});
}

bool XKeyEvents::pop(Press& press) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (log_.empty()) return false;
  press = log_.front();
  log_.pop_front();
  return true;
}

XKeyEvents::Looked XKeyEvents::look_up(const Press& press) const {
  Looked looked;
  looked.first = XkbKeycodeToKeysym(display_, static_cast<::KeyCode>(press.keycode), 0, 0);
  XKeyEvent key{};
  key.type = KeyPress;
  key.display = display_;
  key.window = window_;
  key.keycode = press.keycode;
  key.state = press.state;
  char text[8] = {};
  KeySym sym = NoSymbol;
  looked.length = XLookupString(&key, text, sizeof text, &sym, nullptr);
  looked.with_state = sym;
  looked.character = static_cast<unsigned char>(text[0]);
  return looked;
}

int XKeyEvents::glut_special_of(KeySym sym) {
  for (const SymSpecial& s : kGlutSpecials) {
    if (s.sym == sym) return s.special;
  }
  return 0;
}

bool XKeyEvents::reported_by_freeglut(const Looked& looked) {
  return looked.length > 0 || glut_special_of(looked.with_state) != 0;
}

Key XKeyEvents::key_of(KeySym first, KeySym with_state) {
  if (with_state == XK_Break) return Key::break_key;
  for (const SymKey& k : kSymKeys) {
    if (k.sym == first) return k.key;
  }
  return Key::none;
}

KeyEvent XKeyEvents::event_of(const Press& press, const Looked& looked, unsigned char typed) const {
  KeyEvent event;
  event.key = key_of(looked.first, looked.with_state);
  event.shift = (press.state & ShiftMask) != 0;
  event.ctrl = (press.state & ControlMask) != 0;
  event.alt = (press.state & Mod1Mask) != 0;
  event.typed = typed;
  return event;
}

namespace {

KeyEvent with_glut_modifiers(KeyEvent event, int modifiers) {
  event.shift = (modifiers & GLUT_ACTIVE_SHIFT) != 0;
  event.ctrl = (modifiers & GLUT_ACTIVE_CTRL) != 0;
  event.alt = (modifiers & GLUT_ACTIVE_ALT) != 0;
  return event;
}

}  // namespace

// The log's records up to the one of the callback freeglut made: a key freeglut reports
// to no callback goes on as a plain press; the matching record goes on with freeglut's
// modifiers; a record of a callback that was not seen (the log and freeglut disagree) is
// dropped. False when no record matched.
template <class Matches>
bool XKeyEvents::deliver_up_to(Matches matches, unsigned char typed, int glut_modifiers, const Sink& sink) {
  Press press;
  while (pop(press)) {
    const Looked looked = look_up(press);
    if (!reported_by_freeglut(looked)) {
      sink(event_of(press, looked, 0));
    } else if (matches(looked)) {
      sink(with_glut_modifiers(event_of(press, looked, typed), glut_modifiers));
      return true;
    }
  }
  return false;
}

void XKeyEvents::on_character(unsigned char c, int glut_modifiers, const Sink& sink) {
  const auto is_this_character = [c](const Looked& looked) { return looked.length > 0 && looked.character == c; };
  if (deliver_up_to(is_this_character, c, glut_modifiers, sink)) return;
  // No record (should not happen): what freeglut said is all there is.
  KeyEvent event;
  const KeySym sym = (c >= 1 && c <= 26) ? static_cast<KeySym>(XK_a + c - 1) : static_cast<KeySym>(c);
  event.key = key_of(sym, sym);
  event.typed = c;
  sink(with_glut_modifiers(event, glut_modifiers));
}

void XKeyEvents::on_special(int glut_key, int glut_modifiers, const Sink& sink) {
  const auto is_this_key = [glut_key](const Looked& looked) {
    return looked.length == 0 && glut_special_of(looked.with_state) == glut_key;
  };
  if (deliver_up_to(is_this_key, 0, glut_modifiers, sink)) return;
  KeyEvent event;
  for (const SymSpecial& s : kGlutSpecials) {
    if (s.special == glut_key) {
      event.key = key_of(s.sym, s.sym);
      break;
    }
  }
  sink(with_glut_modifiers(event, glut_modifiers));
}

void XKeyEvents::flush_unreported(const Sink& sink) {
  for (;;) {
    Press press;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (log_.empty()) return;
      press = log_.front();
    }
    const Looked looked = look_up(press);
    if (reported_by_freeglut(looked)) {
      // Its callback is normally still to come; a record that outlives two ticks had
      // none, and would hold up every press behind it.
      std::lock_guard<std::mutex> lock(mutex_);
      if (log_.empty() || ++log_.front().ticks < 3) return;
      log_.pop_front();
      continue;
    }
    pop(press);
    sink(event_of(press, looked, 0));
  }
}

}  // namespace platform
