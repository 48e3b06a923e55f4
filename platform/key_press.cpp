// The translation of one key press: the layer's own keys first (close, hold, release of
// the hold, presentation switch), then the standard PC keyboard table of a US keyboard,
// by key and by the modifier held (Alt before Ctrl before Shift, as the PC keyboard
// decides), giving a character with its scan code, code 0 with the scan code, or nothing.
#include "platform/key_press.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Where a slot's character comes from.
enum class Source : std::uint8_t {
  none,         // the combination stores nothing
  fixed,        // the slot's own character and scan code
  typed,        // the character the window system reported, with the slot's scan code
  keypad,       // the typed digit while the keypad types digits, else the fixed code
  keypad_only,  // the typed digit while the keypad types digits, else nothing
};

struct Slot {
  Source source = Source::none;
  std::uint8_t character = 0;
  std::uint8_t scan = 0;
};

struct KeyRow {
  Key key;
  Slot normal, shift, ctrl, alt;
};

constexpr Slot no{};
constexpr Slot ch(int scan) { return {Source::typed, 0, static_cast<std::uint8_t>(scan)}; }
constexpr Slot code(int character, int scan) {
  return {Source::fixed, static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(scan)};
}
constexpr Slot ext(int scan) { return code(0, scan); }
constexpr Slot pad(int scan) { return {Source::keypad, 0, static_cast<std::uint8_t>(scan)}; }
constexpr Slot pad_only(int scan) { return {Source::keypad_only, 0, static_cast<std::uint8_t>(scan)}; }
// Ctrl with a letter: its control code 1-26.
constexpr Slot ctl(char letter, int scan) { return code(letter - 'a' + 1, scan); }

// Columns: no modifier, Shift, Ctrl, Alt.
constexpr KeyRow kKeyTable[] = {
    {Key::a, ch(30), ch(30), ctl('a', 30), ext(30)},
    {Key::b, ch(48), ch(48), ctl('b', 48), ext(48)},
    {Key::c, ch(46), ch(46), ctl('c', 46), ext(46)},
    {Key::d, ch(32), ch(32), ctl('d', 32), ext(32)},
    {Key::e, ch(18), ch(18), ctl('e', 18), ext(18)},
    {Key::f, ch(33), ch(33), ctl('f', 33), ext(33)},
    {Key::g, ch(34), ch(34), ctl('g', 34), ext(34)},
    {Key::h, ch(35), ch(35), ctl('h', 35), ext(35)},
    {Key::i, ch(23), ch(23), ctl('i', 23), ext(23)},
    {Key::j, ch(36), ch(36), ctl('j', 36), ext(36)},
    {Key::k, ch(37), ch(37), ctl('k', 37), ext(37)},
    {Key::l, ch(38), ch(38), ctl('l', 38), ext(38)},
    {Key::m, ch(50), ch(50), ctl('m', 50), ext(50)},
    {Key::n, ch(49), ch(49), ctl('n', 49), ext(49)},
    {Key::o, ch(24), ch(24), ctl('o', 24), ext(24)},
    {Key::p, ch(25), ch(25), ctl('p', 25), ext(25)},
    {Key::q, ch(16), ch(16), ctl('q', 16), ext(16)},
    {Key::r, ch(19), ch(19), ctl('r', 19), ext(19)},
    {Key::s, ch(31), ch(31), ctl('s', 31), ext(31)},
    {Key::t, ch(20), ch(20), ctl('t', 20), ext(20)},
    {Key::u, ch(22), ch(22), ctl('u', 22), ext(22)},
    {Key::v, ch(47), ch(47), ctl('v', 47), ext(47)},
    {Key::w, ch(17), ch(17), ctl('w', 17), ext(17)},
    {Key::x, ch(45), ch(45), ctl('x', 45), ext(45)},
    {Key::y, ch(21), ch(21), ctl('y', 21), ext(21)},
    {Key::z, ch(44), ch(44), ctl('z', 44), ext(44)},
    // The digit row: Ctrl gives a code only with 2 (NUL) and 6 (record separator).
    {Key::digit1, ch(2), ch(2), no, ext(120)},
    {Key::digit2, ch(3), ch(3), code(0, 3), ext(121)},
    {Key::digit3, ch(4), ch(4), no, ext(122)},
    {Key::digit4, ch(5), ch(5), no, ext(123)},
    {Key::digit5, ch(6), ch(6), no, ext(124)},
    {Key::digit6, ch(7), ch(7), code(30, 7), ext(125)},
    {Key::digit7, ch(8), ch(8), no, ext(126)},
    {Key::digit8, ch(9), ch(9), no, ext(127)},
    {Key::digit9, ch(10), ch(10), no, ext(128)},
    {Key::digit0, ch(11), ch(11), no, ext(129)},
    {Key::minus, ch(12), ch(12), code(31, 12), ext(130)},
    {Key::equals, ch(13), ch(13), no, ext(131)},
    {Key::left_bracket, ch(26), ch(26), code(27, 26), ext(26)},
    {Key::right_bracket, ch(27), ch(27), code(29, 27), ext(27)},
    {Key::backslash, ch(43), ch(43), code(28, 43), ext(43)},
    {Key::semicolon, ch(39), ch(39), no, ext(39)},
    {Key::apostrophe, ch(40), ch(40), no, ext(40)},
    {Key::grave, ch(41), ch(41), no, ext(41)},
    {Key::comma, ch(51), ch(51), no, ext(51)},
    {Key::period, ch(52), ch(52), no, ext(52)},
    {Key::slash, ch(53), ch(53), no, ext(53)},
    // Keys whose character does not depend on the window system's report.
    {Key::space, code(32, 57), code(32, 57), code(32, 57), code(32, 57)},
    {Key::enter, code(13, 28), code(13, 28), code(10, 28), ext(28)},
    {Key::backspace, code(8, 14), code(8, 14), code(127, 14), ext(14)},
    {Key::tab, code(9, 15), ext(15), ext(148), ext(165)},
    {Key::escape, code(27, 1), code(27, 1), code(27, 1), ext(1)},
    // The numeric keypad: digits while it types them, else the navigation codes under the
    // keypad's own scan codes. Alt with a keypad digit composes a character code on a PC,
    // which the layer does not do, so it stores nothing.
    {Key::keypad7, pad(71), pad(71), ext(119), no},
    {Key::keypad8, pad(72), pad(72), ext(141), no},
    {Key::keypad9, pad(73), pad(73), ext(132), no},
    {Key::keypad4, pad(75), pad(75), ext(115), no},
    {Key::keypad5, pad_only(76), pad_only(76), ext(143), no},
    {Key::keypad6, pad(77), pad(77), ext(116), no},
    {Key::keypad1, pad(79), pad(79), ext(117), no},
    {Key::keypad2, pad(80), pad(80), ext(145), no},
    {Key::keypad3, pad(81), pad(81), ext(118), no},
    {Key::keypad0, pad(82), pad(82), ext(146), no},
    {Key::keypad_period, pad(83), pad(83), ext(147), no},
    {Key::keypad_minus, ch(74), ch(74), ext(142), ext(74)},
    {Key::keypad_plus, ch(78), ch(78), ext(144), ext(78)},
    {Key::keypad_multiply, ch(55), ch(55), ext(150), ext(55)},
    {Key::keypad_divide, ch(53), ch(53), ext(149), ext(164)},
    {Key::keypad_enter, code(13, 28), code(13, 28), code(10, 28), ext(166)},
    // Keys that type no character.
    {Key::f1, ext(59), ext(84), ext(94), ext(104)},
    {Key::f2, ext(60), ext(85), ext(95), ext(105)},
    {Key::f3, ext(61), ext(86), ext(96), ext(106)},
    {Key::f4, ext(62), ext(87), ext(97), ext(107)},
    {Key::f5, ext(63), ext(88), ext(98), ext(108)},
    {Key::f6, ext(64), ext(89), ext(99), ext(109)},
    {Key::f7, ext(65), ext(90), ext(100), ext(110)},
    {Key::f8, ext(66), ext(91), ext(101), ext(111)},
    {Key::f9, ext(67), ext(92), ext(102), ext(112)},
    {Key::f10, ext(68), ext(93), ext(103), ext(113)},
    {Key::f11, ext(133), ext(135), ext(137), ext(139)},
    {Key::f12, ext(134), ext(136), ext(138), ext(140)},
    {Key::home, ext(71), ext(71), ext(119), ext(151)},
    {Key::up, ext(72), ext(72), ext(141), ext(152)},
    {Key::page_up, ext(73), ext(73), ext(132), ext(153)},
    {Key::left, ext(75), ext(75), ext(115), ext(155)},
    {Key::right, ext(77), ext(77), ext(116), ext(157)},
    {Key::end, ext(79), ext(79), ext(117), ext(159)},
    {Key::down, ext(80), ext(80), ext(145), ext(160)},
    {Key::page_down, ext(81), ext(81), ext(118), ext(161)},
    {Key::insert, ext(82), ext(82), ext(146), ext(162)},
    {Key::del, ext(83), ext(83), ext(147), ext(163)},
    // Pause, Break, Print Screen, Menu, the modifiers and the locks have no row: they
    // are the layer's own keys or store nothing.
};

constexpr bool keypad_types_digit(std::uint8_t typed) { return (typed >= '0' && typed <= '9') || typed == '.'; }

KeyAction store(std::uint8_t character, std::uint8_t scan) { return {KeyAction::Kind::store, {character, scan}}; }

KeyAction from_slot(const Slot& slot, std::uint8_t typed) {
  switch (slot.source) {
    case Source::none: break;
    case Source::fixed: return store(slot.character, slot.scan);
    case Source::typed:
      if (typed != 0) return store(typed, slot.scan);
      break;
    case Source::keypad:
      return keypad_types_digit(typed) ? store(typed, slot.scan) : store(slot.character, slot.scan);
    case Source::keypad_only:
      if (keypad_types_digit(typed)) return store(typed, slot.scan);
      break;
  }
  return {};
}

bool is_modifier_or_lock(Key key) {
  static constexpr std::array kAlone = {Key::shift, Key::ctrl, Key::alt, Key::caps_lock, Key::num_lock, Key::scroll_lock};
  return std::find(kAlone.begin(), kAlone.end(), key) != kAlone.end();
}

}  // namespace

KeyAction translate_key_press(const KeyEvent& event, bool held) {
  const Key key = event.key;
  // Ctrl with Pause is the Break key of a PC keyboard.
  const bool close = (event.ctrl && (key == Key::break_key || key == Key::pause || key == Key::scroll_lock)) ||
                     (event.alt && key == Key::f4);
  if (close) return {KeyAction::Kind::close, {}};
  if (key == Key::pause || (event.ctrl && key == Key::num_lock)) return {KeyAction::Kind::hold, {}};
  if (held) return {KeyAction::Kind::release_hold, {}};
  if (event.alt && key == Key::enter) return {KeyAction::Kind::switch_presentation, {}};
  if (is_modifier_or_lock(key)) return {};

  const auto row = std::find_if(std::begin(kKeyTable), std::end(kKeyTable), [key](const KeyRow& r) { return r.key == key; });
  if (row == std::end(kKeyTable)) return {};
  const Slot& slot = event.alt ? row->alt : event.ctrl ? row->ctrl : event.shift ? row->shift : row->normal;
  return from_slot(slot, event.typed);
}

}  // namespace platform
