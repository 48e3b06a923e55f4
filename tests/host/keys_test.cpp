// Keys typed on the X keyboard (xdotool, through XTEST) reach the type-ahead ring as the
// PC key codes; the layer's own keys hold, end a wait and close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/probe_process.h"
#include "tests/host/x_session.h"

namespace host_test {
namespace {

struct TypedKey {
  const char* xdotool;  // keysym name, modifiers joined with "+"
  int character;
  int scan;
};

// Letters, shifted and control letters, digits, space, arrows, function keys, the editing
// keys and the keys that type control characters.
constexpr TypedKey kTypedKeys[] = {
    {"a", 'a', 30},        {"z", 'z', 44},         {"shift+a", 'A', 30},  {"shift+q", 'Q', 16},
    {"ctrl+a", 1, 30},     {"ctrl+z", 26, 44},     {"alt+x", 0, 45},      {"1", '1', 2},
    {"8", '8', 9},         {"0", '0', 11},         {"shift+1", '!', 2},   {"space", ' ', 57},
    {"Up", 0, 72},         {"Down", 0, 80},        {"Left", 0, 75},       {"Right", 0, 77},
    {"F1", 0, 59},         {"F10", 0, 68},         {"F11", 0, 133},       {"F12", 0, 134},
    {"Home", 0, 71},       {"End", 0, 79},         {"Prior", 0, 73},      {"Next", 0, 81},
    {"Insert", 0, 82},     {"Delete", 0, 83},      {"Return", 13, 28},    {"BackSpace", 8, 14},
    {"Tab", 9, 15},        {"Escape", 27, 1},      {"minus", '-', 12},    {"slash", '/', 53},
};

struct KeysFixture : ::testing::Test {
  XSession x;
  ProbeProcess probe{"keys"};
  Window window = 0;

  void SetUp() override {
    ASSERT_TRUE(x.connected());
    ASSERT_TRUE(probe.wait_for("ready", 10)) << probe.transcript() << probe.error_output();
    window = x.find_window("Untitled", probe.pid(), 5);
    ASSERT_NE(window, 0u);
    x.focus(window);
  }
};

std::string key_line(int character, int scan) {
  return "key " + std::to_string(character) + " " + std::to_string(scan);
}

TEST_F(KeysFixture, ReachTheRingAsTheirCodes) {
  std::vector<std::string> names;
  for (const TypedKey& k : kTypedKeys) names.emplace_back(k.xdotool);
  // In groups of a few: the ring holds 15 codes, and the probe empties it every 5 ms.
  for (std::size_t first = 0; first < names.size(); first += 4) {
    const std::vector<std::string> group(names.begin() + static_cast<long>(first),
                                         names.begin() + static_cast<long>(std::min(first + 4, names.size())));
    ASSERT_TRUE(send_keys(group));
  }
  const std::vector<std::string> keys = probe.collect("key ", 3);
  ASSERT_EQ(keys.size(), std::size(kTypedKeys)) << probe.transcript();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i], key_line(kTypedKeys[i].character, kTypedKeys[i].scan)) << "xdotool key " << kTypedKeys[i].xdotool;
  }
}

// After a key that holds: the ticks stop, that is a quiet 0.7 s (ten ticks missed) begins
// within a few seconds, and none comes in a second more. The key reaches the game only
// as fast as a loaded machine lets the window thread run (half a second seen under
// ThreadSanitizer on two cores), so no fixed time after the key is taken as the start.
bool ticks_stop(ProbeProcess& probe) {
  for (int window = 0; window < 8; ++window) {
    if (probe.collect("tick", 0.7).empty()) return probe.collect("tick", 1.0).empty();
  }
  return false;
}

TEST_F(KeysFixture, PauseHoldsTheGameAndTheNextKeyResumesWithoutBeingStored) {
  ASSERT_TRUE(probe.wait_for("tick", 3));
  ASSERT_TRUE(send_keys({"Pause"}));
  EXPECT_TRUE(ticks_stop(probe)) << "the game runs on during the hold";
  ASSERT_TRUE(send_keys({"q"}));
  EXPECT_TRUE(probe.wait_for("tick", 5)) << "the next key ends the hold";
  ASSERT_TRUE(send_keys({"w"}));
  const std::vector<std::string> keys = probe.collect("key ", 2);
  ASSERT_EQ(keys.size(), 1u) << probe.transcript();
  EXPECT_EQ(keys[0], key_line('w', 17)) << "the key that ended the hold is not stored";
}

TEST_F(KeysFixture, CtrlNumLockHoldsLikePause) {
  ASSERT_TRUE(probe.wait_for("tick", 3));
  ASSERT_TRUE(send_keys({"ctrl+Num_Lock"}));
  EXPECT_TRUE(ticks_stop(probe)) << "the game runs on during the hold";
  ASSERT_TRUE(send_keys({"Num_Lock"}));  // also turns the keypad back as it was
  EXPECT_TRUE(probe.wait_for("tick", 5));
  EXPECT_TRUE(probe.collect("key ", 0.5).empty()) << probe.transcript();
}

TEST(Keys, AnyKeyEndsAWaitShiftAloneIncluded) {
  XSession x;
  ProbeProcess probe("wait");
  ASSERT_TRUE(probe.wait_for("ready", 10)) << probe.transcript() << probe.error_output();
  const Window window = x.find_window("Untitled", probe.pid(), 5);
  ASSERT_NE(window, 0u);
  x.focus(window);
  for (const char* key : {"shift", "ctrl", "a", "Scroll_Lock", "F5"}) {
    ASSERT_TRUE(send_keys({key}));
    EXPECT_TRUE(probe.wait_for("woke", 2)) << key << " did not end the wait";
  }
}

}  // namespace
}  // namespace host_test
