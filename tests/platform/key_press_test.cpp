// The translation of one key press: the layer's keys in their order of precedence, and the
// PC keyboard table by key and modifier.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/headless_host.h"
#include "platform/key_press.h"

namespace {

using platform::HeadlessHost;
using platform::Key;
using platform::KeyAction;
using platform::KeyCode;
using platform::KeyEvent;
using platform::translate_key_press;
using Kind = KeyAction::Kind;

// Modifier combinations used by the tests. Each one names exactly which of shift, ctrl and alt
// `press` sets, so ctrl_alt sets ctrl and alt but leaves shift false.
enum Mod { none, shift, ctrl, alt, ctrl_shift, ctrl_alt };

// Builds a key event from a key, a modifier combination and the character the host reports. A
// typed value of 0 stands for no reported character, and that is how most Ctrl, Alt and
// non-character rows are written.
KeyEvent press(Key key, Mod mod = none, char typed = 0) {
  KeyEvent event;
  event.key = key;
  event.shift = mod == shift || mod == ctrl_shift;
  event.ctrl = mod == ctrl || mod == ctrl_shift || mod == ctrl_alt;
  event.alt = mod == alt || mod == ctrl_alt;
  event.typed = static_cast<std::uint8_t>(typed);
  return event;
}

// The expected action for a press that puts a code into the type-ahead ring. Both numbers are
// narrowed to one byte each, so stores(0, 62) is character 0 with scan code 62.
KeyAction stores(int character, int scan) {
  return {Kind::store, {static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(scan)}};
}
// A value-initialized action, used as the expected result for every press that must produce no
// action at all.
const KeyAction kNothing{};

// Readable form of an action for failure messages. kNames is indexed by the kind's integer value,
// so its order must follow the Kind enumerators. Only store actions append their code, giving text
// such as "store (97, 30)".
std::string describe(const KeyAction& action) {
  static constexpr std::string_view kNames[] = {"nothing", "close", "hold", "release_hold", "switch_presentation", "store"};
  std::string text(kNames[static_cast<int>(action.kind)]);
  if (action.kind == Kind::store) {
    text += " (" + std::to_string(action.code.character) + ", " + std::to_string(action.code.scan) + ")";
  }
  return text;
}

// One table row: a label for the failure message, the event, whether a Pause hold is active when
// the key arrives, and the action the translation must return.
struct Case {
  const char* name;
  KeyEvent event;
  bool held;
  KeyAction expected;
};

// Translates every row with its own held flag. It uses EXPECT rather than ASSERT, so one wrong row
// still lets the remaining rows run and report.
void expect_cases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    const KeyAction got = translate_key_press(c->event, c->held);
    EXPECT_EQ(got, c->expected) << c->name << ": got " << describe(got) << ", expected " << describe(c->expected);
  }
}

// Rows follow the order of precedence. Close combinations win even during a hold, and Pause holds
// again while held. Any other key during a hold only releases it; Alt+Enter does this too, though
// otherwise it switches presentation. Lone lock and modifier keys produce nothing, and F4 without
// Alt falls through to the keyboard table as scan 62.
TEST(KeyPress, LayerKeysInTheirOrder) {
  const Case cases[] = {
      {"Ctrl+Break", press(Key::break_key, ctrl), false, {Kind::close, {}}},
      {"Ctrl+Pause is Break", press(Key::pause, ctrl), false, {Kind::close, {}}},
      {"Ctrl+Scroll Lock", press(Key::scroll_lock, ctrl), false, {Kind::close, {}}},
      {"Alt+F4", press(Key::f4, alt), false, {Kind::close, {}}},
      {"Ctrl+Alt+F4", press(Key::f4, ctrl_alt), false, {Kind::close, {}}},
      {"Alt+F4 while held closes", press(Key::f4, alt), true, {Kind::close, {}}},
      {"Ctrl+Break while held closes", press(Key::break_key, ctrl), true, {Kind::close, {}}},
      {"Pause", press(Key::pause), false, {Kind::hold, {}}},
      {"Alt+Pause", press(Key::pause, alt), false, {Kind::hold, {}}},
      {"Ctrl+Num Lock", press(Key::num_lock, ctrl), false, {Kind::hold, {}}},
      {"Pause while held holds", press(Key::pause), true, {Kind::hold, {}}},
      {"a while held", press(Key::a, none, 'a'), true, {Kind::release_hold, {}}},
      {"Shift while held", press(Key::shift, shift), true, {Kind::release_hold, {}}},
      {"Alt+Enter while held", press(Key::enter, alt, '\r'), true, {Kind::release_hold, {}}},
      {"Alt+Enter", press(Key::enter, alt, '\r'), false, {Kind::switch_presentation, {}}},
      {"Ctrl+Alt+Enter", press(Key::enter, ctrl_alt), false, {Kind::switch_presentation, {}}},
      {"Break alone", press(Key::break_key), false, kNothing},
      {"Scroll Lock alone", press(Key::scroll_lock), false, kNothing},
      {"Num Lock alone", press(Key::num_lock), false, kNothing},
      {"Caps Lock", press(Key::caps_lock), false, kNothing},
      {"Shift", press(Key::shift, shift), false, kNothing},
      {"Ctrl", press(Key::ctrl, ctrl), false, kNothing},
      {"Alt", press(Key::alt, alt), false, kNothing},
      {"Print Screen", press(Key::print_screen), false, kNothing},
      {"Menu", press(Key::menu), false, kNothing},
      {"no key", press(Key::none, none, 'x'), false, kNothing},
      {"F4 without Alt", press(Key::f4), false, stores(0, 62)},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// Alt stores character 0 with the key's scan code and outranks Ctrl, so Ctrl+Alt+q gives (0, 16).
// Ctrl on a letter stores its alphabet position; for example, Ctrl+z is 26. Only some Ctrl+digit
// and Ctrl+punctuation pairs have a code, and the others produce nothing. The digit-row keys under
// Alt use their own scan codes, 120 to 131. Space stores 32 under every modifier.
TEST(KeyPress, CharacterKeysWithEachModifier) {
  const Case cases[] = {
      {"a", press(Key::a, none, 'a'), false, stores('a', 30)},
      {"Shift+a", press(Key::a, shift, 'A'), false, stores('A', 30)},
      {"Caps Lock a reports A", press(Key::a, none, 'A'), false, stores('A', 30)},
      {"Ctrl+a", press(Key::a, ctrl, 1), false, stores(1, 30)},
      {"Ctrl+z", press(Key::z, ctrl), false, stores(26, 44)},
      {"Ctrl+Shift+m", press(Key::m, ctrl_shift), false, stores(13, 50)},
      {"Alt+x", press(Key::x, alt, 'x'), false, stores(0, 45)},
      {"Ctrl+Alt+q: Alt decides", press(Key::q, ctrl_alt), false, stores(0, 16)},
      {"letter with no reported character", press(Key::b), false, kNothing},
      {"8", press(Key::digit8, none, '8'), false, stores('8', 9)},
      {"Shift+1", press(Key::digit1, shift, '!'), false, stores('!', 2)},
      {"Ctrl+1", press(Key::digit1, ctrl), false, kNothing},
      {"Ctrl+2", press(Key::digit2, ctrl), false, stores(0, 3)},
      {"Ctrl+5", press(Key::digit5, ctrl), false, kNothing},
      {"Ctrl+6", press(Key::digit6, ctrl), false, stores(30, 7)},
      {"Ctrl+8", press(Key::digit8, ctrl), false, kNothing},
      {"Alt+1", press(Key::digit1, alt), false, stores(0, 120)},
      {"Alt+9", press(Key::digit9, alt), false, stores(0, 128)},
      {"Alt+0", press(Key::digit0, alt), false, stores(0, 129)},
      {"Alt+-", press(Key::minus, alt), false, stores(0, 130)},
      {"Alt+=", press(Key::equals, alt), false, stores(0, 131)},
      {"Ctrl+-", press(Key::minus, ctrl), false, stores(31, 12)},
      {"Ctrl+[", press(Key::left_bracket, ctrl), false, stores(27, 26)},
      {"Ctrl+]", press(Key::right_bracket, ctrl), false, stores(29, 27)},
      {"Ctrl+\\", press(Key::backslash, ctrl), false, stores(28, 43)},
      {"Ctrl+;", press(Key::semicolon, ctrl), false, kNothing},
      {"Ctrl+/", press(Key::slash, ctrl), false, kNothing},
      {"Alt+;", press(Key::semicolon, alt), false, stores(0, 39)},
      {"Shift+/", press(Key::slash, shift, '?'), false, stores('?', 53)},
      {"Space", press(Key::space, none, ' '), false, stores(32, 57)},
      {"Shift+Space", press(Key::space, shift, ' '), false, stores(32, 57)},
      {"Ctrl+Space", press(Key::space, ctrl), false, stores(32, 57)},
      {"Alt+Space", press(Key::space, alt), false, stores(32, 57)},
      {"Enter", press(Key::enter, none, '\r'), false, stores(13, 28)},
      {"Enter reported as line feed", press(Key::enter, none, '\n'), false, stores(13, 28)},
      {"Ctrl+Enter", press(Key::enter, ctrl), false, stores(10, 28)},
      {"Backspace", press(Key::backspace, none, '\b'), false, stores(8, 14)},
      {"Ctrl+Backspace", press(Key::backspace, ctrl), false, stores(127, 14)},
      {"Tab", press(Key::tab, none, '\t'), false, stores(9, 15)},
      {"Shift+Tab", press(Key::tab, shift, '\t'), false, stores(0, 15)},
      {"Escape", press(Key::escape, none, 27), false, stores(27, 1)},
      {"Alt+Escape", press(Key::escape, alt), false, stores(0, 1)},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// Keys that type no character store character 0, with a scan code chosen by key and modifier.
// Shift leaves the cursor keys unchanged (Shift+Up is 72), while Ctrl gives them separate codes.
TEST(KeyPress, KeysThatTypeNoCharacter) {
  const Case cases[] = {
      {"F11", press(Key::f11), false, stores(0, 133)},
      {"F12", press(Key::f12), false, stores(0, 134)},
      {"Shift+F11", press(Key::f11, shift), false, stores(0, 135)},
      {"Shift+F12", press(Key::f12, shift), false, stores(0, 136)},
      {"Ctrl+F11", press(Key::f11, ctrl), false, stores(0, 137)},
      {"Ctrl+F12", press(Key::f12, ctrl), false, stores(0, 138)},
      {"Alt+F11", press(Key::f11, alt), false, stores(0, 139)},
      {"Alt+F12", press(Key::f12, alt), false, stores(0, 140)},
      {"Up", press(Key::up), false, stores(0, 72)},
      {"Left", press(Key::left), false, stores(0, 75)},
      {"Right", press(Key::right), false, stores(0, 77)},
      {"Down", press(Key::down), false, stores(0, 80)},
      {"Home", press(Key::home), false, stores(0, 71)},
      {"End", press(Key::end), false, stores(0, 79)},
      {"Page Up", press(Key::page_up), false, stores(0, 73)},
      {"Page Down", press(Key::page_down), false, stores(0, 81)},
      {"Insert", press(Key::insert), false, stores(0, 82)},
      {"Delete", press(Key::del), false, stores(0, 83)},
      {"Shift+Up", press(Key::up, shift), false, stores(0, 72)},
      {"Ctrl+Left", press(Key::left, ctrl), false, stores(0, 115)},
      {"Ctrl+Right", press(Key::right, ctrl), false, stores(0, 116)},
      {"Ctrl+Up", press(Key::up, ctrl), false, stores(0, 141)},
      {"Ctrl+Down", press(Key::down, ctrl), false, stores(0, 145)},
      {"Ctrl+Home", press(Key::home, ctrl), false, stores(0, 119)},
      {"Ctrl+End", press(Key::end, ctrl), false, stores(0, 117)},
      {"Ctrl+Page Up", press(Key::page_up, ctrl), false, stores(0, 132)},
      {"Ctrl+Page Down", press(Key::page_down, ctrl), false, stores(0, 118)},
      {"Alt+Up", press(Key::up, alt), false, stores(0, 152)},
      {"Alt+Delete", press(Key::del, alt), false, stores(0, 163)},
  };
  expect_cases(std::begin(cases), std::end(cases));

  // F1 to F10: 59.., Shift 84.., Ctrl 94.., Alt 104..
  for (int n = 0; n < 10; ++n) {
    // Relies on Key::f1 to Key::f10 being consecutive enumerators. For n = 4 (F5) the expected
    // scans are 63 plain, 88 with Shift, 98 with Ctrl and 108 with Alt.
    const Key key = static_cast<Key>(static_cast<int>(Key::f1) + n);
    const std::string name = "F" + std::to_string(n + 1);
    EXPECT_EQ(translate_key_press(press(key), false), stores(0, 59 + n)) << name;
    EXPECT_EQ(translate_key_press(press(key, shift), false), stores(0, 84 + n)) << "Shift+" << name;
    EXPECT_EQ(translate_key_press(press(key, ctrl), false), stores(0, 94 + n)) << "Ctrl+" << name;
    // n is 3 for F4, and Alt+F4 closes, so it would never store the table's 107.
    if (n != 3) {  // Alt+F4 closes
      EXPECT_EQ(translate_key_press(press(key, alt), false), stores(0, 104 + n)) << "Alt+" << name;
    }
  }
}

// A keypad key stores its digit together with the matching cursor key's scan code while the host
// reports a character. Without one, it acts as that cursor key with character 0. Keypad 5 has no
// cursor meaning, so without a digit it produces nothing. Ctrl on keypad 4 takes Ctrl+Left's 115
// even though a digit is reported. Alt on a keypad digit produces nothing.
TEST(KeyPress, KeypadTypesDigitsOnlyWhileItReportsThem) {
  const Case cases[] = {
      {"keypad 8 typing", press(Key::keypad8, none, '8'), false, stores('8', 72)},
      {"keypad 8 as Up", press(Key::keypad8), false, stores(0, 72)},
      {"keypad 2 typing", press(Key::keypad2, none, '2'), false, stores('2', 80)},
      {"keypad 2 as Down", press(Key::keypad2), false, stores(0, 80)},
      {"keypad 4 typing", press(Key::keypad4, none, '4'), false, stores('4', 75)},
      {"keypad 6 as Right", press(Key::keypad6), false, stores(0, 77)},
      {"keypad 5 typing", press(Key::keypad5, none, '5'), false, stores('5', 76)},
      {"keypad 5 without digits", press(Key::keypad5), false, kNothing},
      {"keypad 7 as Home", press(Key::keypad7), false, stores(0, 71)},
      {"keypad 0 as Insert", press(Key::keypad0), false, stores(0, 82)},
      {"keypad . as Delete", press(Key::keypad_period), false, stores(0, 83)},
      {"keypad . typing", press(Key::keypad_period, none, '.'), false, stores('.', 83)},
      {"Shift keypad 8 typing", press(Key::keypad8, shift, '8'), false, stores('8', 72)},
      {"Ctrl keypad 4", press(Key::keypad4, ctrl, '4'), false, stores(0, 115)},
      {"Alt keypad 8", press(Key::keypad8, alt, '8'), false, kNothing},
      {"keypad +", press(Key::keypad_plus, none, '+'), false, stores('+', 78)},
      {"keypad -", press(Key::keypad_minus, none, '-'), false, stores('-', 74)},
      {"keypad *", press(Key::keypad_multiply, none, '*'), false, stores('*', 55)},
      {"keypad /", press(Key::keypad_divide, none, '/'), false, stores('/', 53)},
      {"keypad Enter", press(Key::keypad_enter, none, '\r'), false, stores(13, 28)},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// Every printable character the headless host can type is stored as itself, and the
// letters carry the scan codes of the three letter rows of a US keyboard.
TEST(KeyPress, EveryPrintableCharacterIsStoredAsTyped) {
  // Codes 32 to 126 are the printable ASCII range. Each must come back as a store of itself,
  // whatever scan code char_key attaches.
  for (int c = 32; c < 127; ++c) {
    const KeyAction action = translate_key_press(HeadlessHost::char_key(static_cast<char>(c)), false);
    EXPECT_EQ(action.kind, Kind::store) << "character " << c;
    EXPECT_EQ(action.code.character, c) << "character " << c;
  }
  // Each row's letters carry consecutive scan codes starting at the given value. For example, 'd'
  // sits at index 2 of the second row, so its scan is 30 + 2 = 32.
  const std::pair<std::string_view, int> rows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  for (const auto& [letters, first_scan] : rows) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const char letter = letters[i];
      const int scan = first_scan + static_cast<int>(i);
      EXPECT_EQ(translate_key_press(HeadlessHost::char_key(letter), false), stores(letter, scan)) << letter;
      // The capital letter shares the scan code of its lower-case key.
      const char upper = static_cast<char>(letter - 'a' + 'A');
      EXPECT_EQ(translate_key_press(HeadlessHost::char_key(upper), false), stores(upper, scan)) << upper;
      // The Ctrl and Alt checks reuse the key that char_key maps the letter to, with no typed
      // character, so the result comes from the key alone. For 'd', Ctrl stores (4, 32) and Alt
      // stores (0, 32).
      const Key key = HeadlessHost::char_key(letter).key;
      EXPECT_EQ(translate_key_press(press(key, ctrl), false), stores(letter - 'a' + 1, scan)) << "Ctrl+" << letter;
      EXPECT_EQ(translate_key_press(press(key, alt), false), stores(0, scan)) << "Alt+" << letter;
    }
  }
}

}  // namespace
