// The keyboard services on the headless host: the type-ahead ring's limit, the poll, the
// wait for a key (which never touches the ring), the hold of the Pause key inside a wait,
// the two-character codes and the key-hit flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "platform/layer.h"

namespace {

using platform::HeadlessHost;
using platform::Key;
using platform::KeyEvent;

KeyEvent key(Key k, bool shift = false) {
  KeyEvent event;
  event.key = k;
  event.shift = shift;
  return event;
}

class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() : keyboard(host.layer().keyboard()) {
    // A wait that never ends fails the test instead of hanging it.
    host.set_time_limit_ms(60'000);
  }
  void press(char c) { keyboard.key_down(HeadlessHost::char_key(c)); }
  std::uint64_t now_ms() const { return host.now_us() / 1000; }
  // Every key code waiting, oldest first.
  std::vector<std::string> drain() {
    std::vector<std::string> codes;
    for (std::string code = keyboard.read_key(); !code.empty(); code = keyboard.read_key()) codes.push_back(code);
    return codes;
  }

  HeadlessHost host;
  platform::Keyboard& keyboard;
};

TEST_F(KeyboardTest, SixteenthKeyWithoutAPollIsLost) {
  const std::string typed = "abcdefghijklmnop";
  for (const char c : typed) press(c);
  EXPECT_EQ(keyboard.ring().size(), 15);
  EXPECT_TRUE(keyboard.key_hit());

  std::vector<std::string> expected;
  for (const char c : typed.substr(0, 15)) expected.emplace_back(1, c);
  EXPECT_EQ(drain(), expected);

  // Reading made room again: the ring wraps past its last slot.
  press('q');
  press('r');
  EXPECT_EQ(drain(), (std::vector<std::string>{"q", "r"}));
}

TEST_F(KeyboardTest, PollOfAnEmptyRingReturnsAtOnceWithEmptyText) {
  const std::uint64_t before = host.now_us();
  EXPECT_EQ(keyboard.read_key(), "");
  EXPECT_EQ(keyboard.polls(), 1u);
  EXPECT_LE(host.now_us() - before, 1u);  // only the yield's cost
}

TEST_F(KeyboardTest, WaitEndedBySpaceLeavesTheSpace) {
  host.press_at_ms(300, HeadlessHost::char_key(' '));
  keyboard.wait_for_key_or_seconds();
  EXPECT_GE(now_ms(), 300u);
  EXPECT_LT(now_ms(), 300u + 10);  // seen within one 9 ms step
  EXPECT_EQ(keyboard.read_key(), " ");
  EXPECT_EQ(keyboard.read_key(), "");
}

TEST_F(KeyboardTest, WaitEndedByShiftLeavesNothing) {
  host.press_at_ms(200, key(Key::shift, true));
  keyboard.wait_for_key_or_seconds();
  EXPECT_GE(now_ms(), 200u);
  EXPECT_EQ(keyboard.read_key(), "");
}

TEST_F(KeyboardTest, KeysFromBeforeAWaitStayQueuedAndAreReadFirst) {
  press('a');
  press('b');
  ASSERT_TRUE(keyboard.key_hit());
  host.press_at_ms(500, HeadlessHost::char_key('c'));
  keyboard.wait_for_key_or_seconds();
  EXPECT_GE(now_ms(), 500u) << "a key pressed before the wait ended it";
  EXPECT_EQ(drain(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(KeyboardTest, PauseInAWaitHoldsUntilTheNextKeyAndStoresNeither) {
  host.press_at_ms(100, key(Key::pause));
  host.press_at_ms(2000, HeadlessHost::char_key('x'));
  keyboard.wait_for_key_or_seconds();
  EXPECT_GE(now_ms(), 2000u) << "the wait ended before the hold was released";
  EXPECT_LT(now_ms(), 2000u + 20);
  EXPECT_FALSE(host.layer().runtime().held());
  EXPECT_EQ(keyboard.ring().size(), 0);
  EXPECT_EQ(keyboard.read_key(), "");
}

TEST_F(KeyboardTest, TwoCharacterCodes) {
  keyboard.key_down(key(Key::up));
  keyboard.key_down(key(Key::f1));
  KeyEvent ctrl_two = key(Key::digit2);
  ctrl_two.ctrl = true;
  keyboard.key_down(ctrl_two);

  const std::string up = keyboard.read_key();
  EXPECT_EQ(up, std::string("\0H", 2));
  for (const char* game_key : {"8", "2", "4", "6", "5", " ", "x", "a"}) EXPECT_NE(up, game_key);
  EXPECT_EQ(keyboard.read_key(), std::string("\0;", 2));
  EXPECT_EQ(keyboard.read_key(), std::string("\0\x03", 2));

  // A slot holding two zero bytes reads as the one character 0.
  EXPECT_EQ(platform::key_code_text({0, 0}), std::string(1, '\0'));
}

TEST_F(KeyboardTest, KeyHitFlag) {
  EXPECT_FALSE(keyboard.key_hit());
  keyboard.key_down(key(Key::shift, true));  // stores nothing, still a key press
  EXPECT_TRUE(keyboard.key_hit());
  EXPECT_EQ(keyboard.ring().size(), 0);

  // A stale flag from before the wait does not end it: the wait clears it first.
  host.press_at_ms(150, key(Key::ctrl));
  keyboard.wait_for_key_or_seconds();
  EXPECT_GE(now_ms(), 150u);
  EXPECT_TRUE(keyboard.key_hit());

  // A key dropped by a full ring still sets the flag, and ends a wait.
  for (int i = 0; i < 15; ++i) press('z');
  host.press_at_ms(400, HeadlessHost::char_key('y'));
  keyboard.wait_for_key_or_seconds();
  EXPECT_GE(now_ms(), 400u);
  EXPECT_EQ(keyboard.ring().size(), 15);
  EXPECT_EQ(drain(), std::vector<std::string>(15, "z"));

  // Reading keys does not touch the flag.
  EXPECT_TRUE(keyboard.key_hit());
}

TEST_F(KeyboardTest, KeyReleasingTheHoldIsNotStoredOutsideAWait) {
  keyboard.key_down(key(Key::pause));
  EXPECT_TRUE(host.layer().runtime().held());
  press('8');
  EXPECT_FALSE(host.layer().runtime().held());
  EXPECT_EQ(keyboard.read_key(), "");
  press('8');
  EXPECT_EQ(keyboard.read_key(), "8");
}

}  // namespace
