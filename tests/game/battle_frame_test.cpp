// The battle frame: its screen clears, the status rows and the message row read back from
// the page, the message timer, and the end-of-frame choice.
#include <gtest/gtest.h>

#include <array>

#include "tests/game/game_harness.h"
#include "tests/support/page_check.h"

namespace {

using namespace game_testing;
using testing_support::row_shows;

// From label 300 a deployment's first frame begins at 1000; a frame stepped from 1000 to 4444
// clears the screen twice, and one from 2000 clears it once.
TEST(BattleFrame, FramesFromLabel1000ClearTwiceFromLabel2000Once) {
  struct Case {
    std::array<float, 3> rolls;
    Label next;
  };
  // The end-of-frame choice at label 2500 goes to 2000 only when all three rolls are 1. Any other
  // roll, such as a third roll of 54, sends the next frame back to 1000.
  const Case cases[] = {
      {{1, 1, 1}, Label::L2000}, {{0, 1, 1}, Label::L1000}, {{1, 0, 1}, Label::L1000},
      {{1, 1, 54}, Label::L1000}, {{0, 0, 0}, Label::L1000},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    // The first frame of a deployment begins at label 1000.
    ASSERT_EQ(game.step(Label::L300), Label::L1000);
    std::uint64_t clears = layer.screen().clear_count();
    // The first frame is run to its end first, so each case's step from 2500 follows a finished
    // frame.
    step_until(game, Label::L1000, Label::L4444);
    EXPECT_EQ(layer.screen().clear_count() - clears, 2u);

    for (const Case& c : cases) {
      GameState& state = game.state();
      state.rollA = c.rolls[0];
      state.rollB = c.rolls[1];
      state.rollC = c.rolls[2];
      // Only the rolls are set before this step; the rest of the state carries over from the frame
      // just run.
      const Label next = game.step(Label::L2500);
      EXPECT_EQ(next, c.next) << "rolls " << c.rolls[0] << " " << c.rolls[1] << " " << c.rolls[2];
      clears = layer.screen().clear_count();
      // Counting from the frame the choice picked checks that its clears match its label.
      step_until(game, next, Label::L4444);
      EXPECT_EQ(layer.screen().clear_count() - clears, next == Label::L1000 ? 2u : 1u);
    }
  });
}

TEST(BattleFrame, StatusRowsShowTheirItemsWithPrintedNumbers) {
  struct Case {
    const char* what;
    std::function<void(GameState&)> set;
    std::array<std::string, 4> rows;  // rows 1 to 4
  };
  const std::string mars = "Mars is in range. Press space to go to Mars base";
  // Numbers print with a sign place (a space, or "-" as in "hull:-2") and a space after. A score
  // of 12345678 prints in exponent form with seven digits. The money cases set where row 2 breaks.
  // At 81 characters the "$" falls alone to row 3. A six-figure sum would cross the row's end, so
  // it starts row 3 whole.
  const Case cases[] = {
      {"start of the game", [](GameState&) {},
       {"lazer type:  | hull: 100 | lazer power: 0  | score: 0 ",
        "| ammo type:  | ammo: 0 | bad term. del: ( 0 / 250 ) | money: 2400 $", "", ""}},
      {"81 characters: the \"$\" alone on row 3",
       [](GameState& s) {
         s.ammoType = "mgun 4 b";
         s.ammoCount = 125;
         s.kills = 123;
         s.money = 12345;
       },
       {"lazer type:  | hull: 100 | lazer power: 0  | score: 0 ",
        "| ammo type: mgun 4 b | ammo: 125 | bad term. del: ( 123 / 250 ) | money: 12345 ", "$", ""}},
      {"six-figure money: money and \"$\" on row 3",
       [](GameState& s) {
         s.ammoType = "mgun 4 b";
         s.ammoCount = 125;
         s.kills = 123;
         s.money = 123456;
       },
       {"lazer type:  | hull: 100 | lazer power: 0  | score: 0 ",
        "| ammo type: mgun 4 b | ammo: 125 | bad term. del: ( 123 / 250 ) | money:", " 123456 $", ""}},
      {"the longest row 1 and both message texts",
       [&](GameState& s) {
         s.laserType = "plutonium";
         s.hull = 1000;
         s.laserPower = 50;
         s.score = 12345678;
         s.marsMessage = mars;
         s.statusMessage = "iron acquired";
       },
       {"lazer type: plutonium | hull: 1000 | lazer power: 50  | score: 1.234568E+07 ",
        "| ammo type:  | ammo: 0 | bad term. del: ( 0 / 250 ) | money: 2400 $", "", mars + " iron acquired"}},
      {"negative hull", [](GameState& s) { s.hull = -2; },
       {"lazer type:  | hull:-2 | lazer power: 0  | score: 0 ",
        "| ammo type:  | ammo: 0 | bad term. del: ( 0 / 250 ) | money: 2400 $", "", ""}},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    const GameState start = game.state();
    for (const Case& c : cases) {
      // Each case starts from the state at start-up so no case's settings reach the next; the kill
      // target is fixed at 250 to match the rows' "/ 250".
      game.state() = start;
      game.state().killTarget = 250;
      c.set(game.state());
      game.step(Label::L2000);
      for (int row = 1; row <= 4; ++row) {
        EXPECT_TRUE(row_shows(layer.screen().page(), row, c.rows[static_cast<std::size_t>(row - 1)]))
            << c.what << ", row " << row;
      }
    }
  });
}

TEST(BattleFrame, MessageTimerClearsTheStatusMessageEvery1000thFrame) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& state = game.state();
    const auto frame_shows_message = [&] {
      game.step(Label::L2000);
      // Row 4 joins the Mars text and the status text with a space, so with the Mars text empty
      // the status text shows after a leading blank.
      return row_text(layer, 4) == whole_row(" steel acquired");
    };

    // Set in the frame in which the timer reaches 999: shown in the next frame only.
    state.msgTimer = 998;
    game.step(Label::L2000);
    EXPECT_EQ(state.msgTimer, 999);
    state.statusMessage = "steel acquired";  // as a credit later in that frame sets it
    EXPECT_TRUE(frame_shows_message());
    EXPECT_EQ(state.msgTimer, 0);
    EXPECT_EQ(state.statusMessage, "");
    EXPECT_FALSE(frame_shows_message());

    // Set in the frame in which it reaches 1000 (and goes back to 0): shown in 1000 frames.
    state.msgTimer = 999;
    game.step(Label::L2000);
    EXPECT_EQ(state.msgTimer, 0);
    state.statusMessage = "steel acquired";
    // Set when the timer is at 0, the message is shown while the timer runs from 1 to 999 and once
    // more at 1000, which makes 1000 frames. The frame that then shows nothing leaves the timer at
    // 1.
    int shown = 0;
    while (frame_shows_message()) ++shown;
    EXPECT_EQ(shown, 1000);
    EXPECT_TRUE(row_shows(layer.screen().page(), 4, "")) << "with both texts empty the row is one blank";
    EXPECT_EQ(state.msgTimer, 1);
  });
}

}  // namespace
