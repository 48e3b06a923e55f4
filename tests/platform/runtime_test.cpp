// The per-statement check on the headless host: the hold and the stop between statements
// and inside the layer's waits, and the error dialog with its answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "platform/layer.h"

namespace {

using platform::DialogAnswer;
using platform::HeadlessHost;
using platform::Key;
using platform::KeyEvent;
using platform::Layer;

KeyEvent key(Key k, bool ctrl = false, bool alt = false) {
  KeyEvent event;
  event.key = k;
  event.ctrl = ctrl;
  event.alt = alt;
  return event;
}

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() {
    host.set_time_limit_ms(120'000);
    // The clock's start waits for the wall clock's next second: 1 ms here, so the
    // routine begins at virtual time 1 ms.
    host.set_wall_clock_ms(12 * 3600 * 1000 - 1);
  }

  // A routine of `count` statements, each a keyboard poll followed by the check: records
  // the virtual time at which each statement ran and what it read.
  int run_polls(unsigned count) {
    return host.run([this, count](Layer& layer) {
      for (unsigned line = 1; line <= count; ++line) {
        ran_at_ms.push_back(host.now_us() / 1000);
        read.push_back(layer.read_key());
        layer.after_statement(line);
      }
    });
  }

  HeadlessHost host;
  std::vector<std::uint64_t> ran_at_ms;
  std::vector<std::string> read;
};

TEST_F(RuntimeTest, HoldTakesEffectBetweenStatements) {
  host.press_at_poll(5, key(Key::pause));
  host.press_at_ms(3000, HeadlessHost::char_key('8'));
  EXPECT_EQ(run_polls(8), 0);
  ASSERT_EQ(ran_at_ms.size(), 8u);
  const std::uint64_t start = ran_at_ms[0];  // after the clock's start
  EXPECT_LT(ran_at_ms[4] - start, 5u) << "statement 5 ran late";
  EXPECT_GE(ran_at_ms[5], 3000u) << "statement 6 ran during the hold";
  EXPECT_LT(ran_at_ms[5], 3000u + 11);  // the hold looks every 10 ms
  EXPECT_EQ(read, std::vector<std::string>(8, "")) << "the key releasing the hold reached the game";
  EXPECT_FALSE(host.layer().runtime().held());
  EXPECT_FALSE(host.layer().runtime().attention());
}

TEST_F(RuntimeTest, CloseKeysStopAtTheNextStatement) {
  const KeyEvent close_keys[] = {key(Key::f4, false, true), key(Key::break_key, true), key(Key::scroll_lock, true)};
  for (const KeyEvent& close : close_keys) {
    HeadlessHost fresh;
    std::vector<unsigned> ran;
    fresh.press_at_poll(3, close);
    const int exit_code = fresh.run([&ran](Layer& layer) {
      for (unsigned line = 1; line <= 10; ++line) {
        ran.push_back(line);
        layer.read_key();
        layer.after_statement(line);
      }
    });
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(ran, (std::vector<unsigned>{1, 2, 3})) << "key " << static_cast<int>(close.key);
    EXPECT_TRUE(fresh.layer().runtime().stopping());
  }
}

TEST_F(RuntimeTest, StopDuringAHoldStopsThere) {
  host.press_at_poll(2, key(Key::pause));
  host.press_at_ms(1500, key(Key::f4, false, true));  // a close request is not a release
  EXPECT_EQ(run_polls(5), 0);
  EXPECT_EQ(ran_at_ms.size(), 2u);
  EXPECT_GE(host.now_us() / 1000, 1500u);
  EXPECT_LT(host.now_us() / 1000, 1500u + 11);
}

TEST_F(RuntimeTest, HoldAndStopInsideAWaitForAKey) {
  bool after_wait = false;
  host.press_at_ms(200, key(Key::pause));
  host.press_at_ms(900, key(Key::break_key, true));
  const int exit_code = host.run([&after_wait](Layer& layer) {
    layer.wait_for_key_or_seconds();
    after_wait = true;
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(after_wait) << "the wait returned into the game after a close request";
  EXPECT_GE(host.now_us() / 1000, 900u);
  EXPECT_LT(host.now_us() / 1000, 900u + 11);
}

TEST_F(RuntimeTest, StopInsideAWaitForAKey) {
  bool after_wait = false;
  host.press_at_ms(700, key(Key::f4, false, true));
  EXPECT_EQ(host.run([&after_wait](Layer& layer) {
    layer.wait_for_key_or_seconds();
    after_wait = true;
  }), 0);
  EXPECT_FALSE(after_wait);
  EXPECT_LT(host.now_us() / 1000, 700u + 10);
}

// The victory tune holds the game about 5.4 s while its sound plays; a hold or a stop
// must still take effect inside that time.
class SoundHoldTest : public RuntimeTest {
 protected:
  // The hold for sound comes with the sound stream; until it is in, there is none to test.
  bool sound_hold_missing() {
    HeadlessHost probe;
    const std::uint64_t before = probe.now_us();
    probe.layer().play_melody("abccdgaaabcg");
    return probe.now_us() - before < 1'000'000;
  }
};

TEST_F(SoundHoldTest, StopInsideAMelodyHold) {
  if (sound_hold_missing()) GTEST_SKIP() << "play_melody does not hold the game yet (sound stream not in)";
  bool after_melody = false;
  host.press_at_ms(1000, key(Key::f4, false, true));
  const std::uint64_t start_ms = [&] {
    std::uint64_t at = 0;
    EXPECT_EQ(host.run([&](Layer& layer) {
      at = host.now_us() / 1000;
      layer.play_melody("abccdgaaabcg");
      after_melody = true;
    }), 0);
    return at;
  }();
  EXPECT_FALSE(after_melody);
  EXPECT_LT(start_ms, 1000u);
  EXPECT_GE(host.now_us() / 1000, 1000u);
  EXPECT_LT(host.now_us() / 1000, 1000u + 10) << "the stop waited for the end of the hold";
}

TEST_F(SoundHoldTest, PauseInsideAMelodyHold) {
  if (sound_hold_missing()) GTEST_SKIP() << "play_melody does not hold the game yet (sound stream not in)";
  std::uint64_t after_ms = 0;
  host.press_at_ms(1000, key(Key::pause));
  host.press_at_ms(9000, HeadlessHost::char_key('a'));
  EXPECT_EQ(host.run([&](Layer& layer) {
    layer.play_melody("abccdgaaabcg");
    after_ms = host.now_us() / 1000;
  }), 0);
  EXPECT_GE(after_ms, 9000u) << "the melody's hold ended during the Pause hold";
  EXPECT_LT(after_ms, 9000u + 20);
  EXPECT_EQ(host.layer().keyboard().ring().size(), 0);
}

TEST_F(RuntimeTest, ErrorDialogYesGoesOn) {
  platform::Runtime& runtime = host.layer().runtime();
  std::vector<unsigned> ran;
  const int exit_code = host.run([&](Layer& layer) {
    runtime.raise_error(platform::kIllegalFunctionCall);
    EXPECT_TRUE(runtime.attention());
    layer.after_statement(42);
    ran.push_back(43);
    layer.after_statement(43);
    ran.push_back(44);
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(ran, (std::vector<unsigned>{43, 44}));
  ASSERT_EQ(host.dialogs().size(), 1u);
  const platform::RecordedDialog& dialog = host.dialogs()[0];
  EXPECT_EQ(dialog.caption, "Unhandled Error #5");
  EXPECT_EQ(dialog.text, "Line: 42 (in main module)\nIllegal function call\nContinue?");
  EXPECT_TRUE(dialog.yes_no);
  EXPECT_FALSE(runtime.error_pending());
  EXPECT_FALSE(runtime.attention());
  EXPECT_FALSE(runtime.stopping());
}

TEST_F(RuntimeTest, ErrorDialogNoStopsWithExitCodeZero) {
  host.answer_next(DialogAnswer::no);
  bool after = false;
  const int exit_code = host.run([&](Layer& layer) {
    layer.runtime().raise_error(platform::kFileNotFound);
    layer.after_statement(7);
    after = true;
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(after);
  EXPECT_TRUE(host.layer().runtime().stopping());
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].answer, DialogAnswer::no);
}

TEST_F(RuntimeTest, DialogTextForEachErrorTheGameCanMeet) {
  const struct {
    int number;
    const char* message;
  } errors[] = {
      {5, "Illegal function call"}, {53, "File not found"},         {54, "Bad file mode"},
      {64, "Bad file name"},        {68, "Device unavailable"},     {70, "Permission denied"},
      {75, "Path/File access error"}, {76, "Path not found"},       {258, "Invalid handle"},
      {0, "Unprintable error"},     {1, "Unprintable error"},       {999, "Unprintable error"},
  };
  for (const auto& error : errors) {
    EXPECT_EQ(platform::Runtime::dialog_caption(error.number), "Unhandled Error #" + std::to_string(error.number));
    EXPECT_EQ(platform::Runtime::dialog_text(error.number, 1234),
              std::string("Line: 1234 (in main module)\n") + error.message + "\nContinue?");
  }
}

TEST_F(RuntimeTest, FirstPendingErrorIsTheOneShownAndEachIsShownOnce) {
  platform::Runtime& runtime = host.layer().runtime();
  host.run([&](Layer& layer) {
    runtime.raise_error(999);
    runtime.raise_error(platform::kIllegalFunctionCall);  // one is pending already
    layer.after_statement(10);
    layer.after_statement(11);  // nothing pending: no dialog
    runtime.raise_error(platform::kBadFileMode);
    layer.after_statement(12);
  });
  ASSERT_EQ(host.dialogs().size(), 2u);
  EXPECT_EQ(host.dialogs()[0].caption, "Unhandled Error #999");
  EXPECT_EQ(host.dialogs()[0].text, "Line: 10 (in main module)\nUnprintable error\nContinue?");
  EXPECT_EQ(host.dialogs()[1].caption, "Unhandled Error #54");
  EXPECT_EQ(host.dialogs()[1].text, "Line: 12 (in main module)\nBad file mode\nContinue?");
}

// A hold and an error raised before the same check: the hold is waited out first, then
// the dialog shows.
TEST_F(RuntimeTest, HoldIsWaitedOutBeforeTheDialog) {
  host.press_at_ms(2000, HeadlessHost::char_key('a'));
  host.run([&](Layer& layer) {
    layer.keyboard().key_down(key(Key::pause));
    layer.runtime().raise_error(platform::kIllegalFunctionCall);
    layer.after_statement(3);
  });
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_GE(host.now_us() / 1000, 2000u);
}

}  // namespace

// Inside an unbroken run a stop waits for the first check after the run; its errors are
// still shown, one dialog each, and the answer No still stops at once.
TEST_F(RuntimeTest, UnbrokenRunDefersTheStopButNotTheErrorDialog) {
  for (const DialogAnswer answer : {DialogAnswer::yes, DialogAnswer::no}) {
    HeadlessHost fresh;
    fresh.answer_next(answer);
    std::vector<unsigned> ran;
    const int exit_code = fresh.run([&ran](Layer& layer) {
      platform::Runtime& runtime = layer.runtime();
      for (unsigned line = 1; line <= 6; ++line) {
        ran.push_back(line);
        if (line == 1) runtime.request_stop();
        if (line == 3) runtime.raise_error(platform::kPathFileAccessError);
        runtime.set_unbroken(line < 4);  // statements 1 to 4 are the run
        layer.after_statement(line);
      }
    });
    EXPECT_EQ(exit_code, 0);
    const std::vector<unsigned> want = answer == DialogAnswer::yes ? std::vector<unsigned>{1, 2, 3, 4}
                                                                   : std::vector<unsigned>{1, 2, 3};
    EXPECT_EQ(ran, want) << (answer == DialogAnswer::yes ? "Yes" : "No");
    EXPECT_EQ(fresh.dialogs().size(), 1u);
    EXPECT_FALSE(fresh.layer().runtime().unbroken()) << "the stop ended the run";
  }
}
