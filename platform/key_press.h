// What one key press of the window system does: a pure translation from a key event
// (which key, which modifiers, which character the window system reported) to a close
// request, a hold, a presentation switch, a stored key code, or nothing.
#pragma once

#include <cstdint>

#include "platform/key_ring.h"

namespace platform {

// The keys of a US keyboard, independent of any window system.
enum class Key : std::uint8_t {
  none,
  // Keys that type a character (the event's `typed` says which).
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
  minus, equals, left_bracket, right_bracket, backslash, semicolon, apostrophe, grave,
  comma, period, slash, space, enter, backspace, tab, escape,
  keypad0, keypad1, keypad2, keypad3, keypad4, keypad5, keypad6, keypad7, keypad8, keypad9,
  keypad_period, keypad_plus, keypad_minus, keypad_multiply, keypad_divide, keypad_enter,
  // Keys that type none.
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  up, down, left, right, home, end, page_up, page_down, insert, del,
  // Modifiers and locks.
  shift, ctrl, alt, caps_lock, num_lock, scroll_lock,
  // Keys of the layer.
  pause, break_key, print_screen, menu,
};

struct KeyEvent {
  Key key = Key::none;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // The character the window system reported for the press (0 when none), e.g. 'A' for
  // Shift with a; keypad keys report digits only while the keypad types digits.
  std::uint8_t typed = 0;
};

struct KeyAction {
  enum class Kind : std::uint8_t { nothing, close, hold, release_hold, switch_presentation, store };
  Kind kind = Kind::nothing;
  KeyCode code{};  // for Kind::store
  bool operator==(const KeyAction&) const = default;
};

// `held`: whether the layer's hold is set when the key arrives.
KeyAction translate_key_press(const KeyEvent& event, bool held);

}  // namespace platform
