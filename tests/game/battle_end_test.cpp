// The stages that end a battle or the game: the lost unit (its tones, the resets and
// nothing else, the banner, the wait for a new key, the road back to the intro or, with
// the last unit, through defeat to the initials with the banner's key typed first);
// victory and defeat (their text, tune and hold, the prompt's row after them) and a close
// request during the tune, which ends the program before the score file is opened.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/game/game_harness.h"
#include "tests/game/score_folder.h"
#include "tests/support/page_check.h"
#include "tests/support/sound_pieces.h"

namespace {

using namespace game_testing;
using testing_support::melody_piece;
using testing_support::pieces_heard;
using testing_support::row_shows;
using testing_support::tone_piece;

const std::string kRule(55, '_');
const std::string kBannerLast = "press any key to return to Mars base";
const std::string kPrompt = "New high score! Enter intials (3 letters):? ";
const std::string kVictory1 = "Congrats!! All remaning bad VX-208's! were deleted!";
const std::string kVictory2 = "You lives were spared!";
const std::string kDefeat = "VX-208's have tooken over the cosmos. All humans are dead. Game over.";

// A unit with every piece of equipment, lost in the middle of a battle that is under way.
void armed_in_battle(GameState& s) {
  s.units = 5;
  s.hull = -3;
  s.laserType = "uranium";
  s.laserPower = 40;
  s.ammoType = "nuke";
  s.ammoCount = 2;
  s.ammoDamage = 90;
  s.latticeHull = 1;
  s.acidFlag = 1;
  s.marsInRange = 0;
  s.score = 1234;
  s.kills = 17;
  s.money = 999;
  s.badActive = 1;
  s.bx = 140;
  s.by = 77;
  s.badHull = 30;
  s.burstInFlight = 1;
  s.burstX = 300;
  s.activeB = s.rollB = 1;
  s.xB = 200;
  s.playerShotInFlight = 1;
  s.statusMessage = "iron acquired";
  s.msgTimer = 456;
  s.keyPolls = 789;
  s.playerY = 40;
}

TEST(UnitLost, ResetsTheEquipmentOnlyShowsTheBannerAndWaitsForANewKey) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    armed_in_battle(game.state());
    GameState want = game.state();
    want.units = 4;
    want.marsInRange = 1;
    want.latticeHull = 0;
    want.hull = 100;
    want.ammoCount = 0;
    want.ammoType.clear();
    want.laserType.clear();
    want.ammoDamage = 0;
    want.laserPower = 0;
    want.acidFlag = 0;

    type_ahead(layer, "q");  // pressed before the wait: does not end it
    host.press_at_ms(host.now_us() / 1000 + 3000, HeadlessHost::char_key('z'));
    const std::size_t first_frame = testing_support::sink_frames(host.played());
    const std::uint64_t start_us = host.now_us();
    EXPECT_EQ(label_number(game.step(Label::L5000)), 10);
    const std::uint64_t waited_us = host.now_us() - start_us;
    EXPECT_GE(waited_us, 3'000'000u) << "the wait ended before the key press";
    EXPECT_LT(waited_us, 3'100'000u);

    EXPECT_EQ(game.state().units, 4);
    EXPECT_EQ(game.state().hull, 100);
    EXPECT_EQ(game.state().laserType, "");
    EXPECT_TRUE(game.state() == want) << "a variable other than the unit's and its equipment changed";

    const platform::Page& page = layer.screen().page();
    for (int row = 1; row <= 16; ++row) {
      const std::string& line = row == 8    ? std::string("------------------Unit was deleted---------------------")
                                : row == 16 ? kBannerLast
                                            : kRule;
      EXPECT_TRUE(row_shows(page, row, line)) << "row " << row;
    }
    EXPECT_TRUE(row_shows(page, 17, ""));

    // Both keys stay for the intro and the store, the older first.
    EXPECT_EQ(layer.read_key(), "q");
    EXPECT_EQ(layer.read_key(), "z");

    host.advance_us(1'000'000);
    const std::vector<std::string> heard = pieces_heard(
        host.played(), {tone_piece(500, 3), tone_piece(400, 3), tone_piece(200, 4)}, first_frame);
    EXPECT_EQ(heard, (std::vector<std::string>{"500Hz", "400Hz", "200Hz"}));
  });
}

// The last unit: the banner, then the intro sees no unit left and goes to defeat, whose
// tune holds the game before the score file; the key that ended the banner's wait is the
// first letter of the initials, and the table shows the new entry.
TEST(UnitLost, LastUnitLeadsThroughDefeatToTheInitialsWithTheBannersKeyFirst) {
  const ScoreFolder folder;
  HeadlessHost host;
  host.press_when_shown(kBannerLast, HeadlessHost::char_key('Q'));
  for (const char c : std::string("RS\r")) host.press_when_shown(kPrompt, HeadlessHost::char_key(c));
  host.press_when_shown("Press any key to continue", HeadlessHost::char_key('k'));
  Game game(host.layer());
  std::vector<int> road;
  const int exit_code = host.run([&](platform::Layer&) {
    game.start_up();
    game.state().units = 1;
    game.state().hull = 0;
    game.state().score = 77;
    for (Label label = Label::L5000;; label = game.step(label)) road.push_back(label_number(label));
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_TRUE(host.script_done());
  EXPECT_EQ(road, (std::vector<int>{5000, 10, 9000, 10000, 15000}));
  EXPECT_TRUE(host.dialogs().empty());

  ScoreTable want{};
  want[0] = {81, 82, 83, 77};
  EXPECT_EQ(game.state().scoreTable, want) << table_text(game.state().scoreTable);
  EXPECT_TRUE(same_bytes(folder.bytes(), score_file(want)));
  const platform::Page& page = host.layer().screen().page();
  EXPECT_TRUE(row_shows(page, 1, "High Scores"));
  EXPECT_TRUE(row_shows(page, 3, "#1 QRS score :  77 "));
}

// Each tune plays with the melody state of the whole run: in octave 4 when no melody text
// came before, in octave 3 after a store note. It holds the game for most of its 6 s.
TEST(VictoryAndDefeat, TextThenTuneHeldThenThePromptBelowTheText) {
  struct Case {
    const char* what;
    Label label;
    std::array<std::string, 2> rows;
    const char* storeNote;  // played before the stage, or empty
    std::vector<std::string> heard;
    int promptRow;
  };
  const Case cases[] = {
      {"victory", Label::L6000, {kVictory1, kVictory2}, "", {"abccdgaaabcg"}, 3},
      {"defeat", Label::L9000, {kDefeat, ""}, "", {"adcadccdacdc"}, 2},
      {"victory after a store note", Label::L6000, {kVictory1, kVictory2}, "o3g", {"o3g", "o3abccdgaaabcg"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScoreFolder folder;
    HeadlessHost host;
    run_with_game(host, [&](Game& game, platform::Layer& layer) {
      const std::size_t first_frame = testing_support::sink_frames(host.played());
      if (*c.storeNote != 0) layer.play_melody(c.storeNote);
      host.advance_us(1'000'000);
      const std::uint64_t start_us = host.now_us();
      EXPECT_EQ(label_number(game.step(c.label)), 10000);
      const std::uint64_t held_us = host.now_us() - start_us;
      EXPECT_GE(held_us, 5'400'000u);
      EXPECT_LT(held_us, 5'500'000u);

      const platform::Page& page = layer.screen().page();
      EXPECT_TRUE(row_shows(page, 1, c.rows[0]));
      EXPECT_TRUE(row_shows(page, 2, c.rows[1]));

      host.advance_us(1'000'000);
      std::vector<testing_support::SoundPiece> candidates;
      for (const char* text : {"o3g", "abccdgaaabcg", "adcadccdacdc", "o3abccdgaaabcg", "o3adcadccdacdc"}) {
        candidates.push_back(melody_piece(text));
      }
      EXPECT_EQ(pieces_heard(host.played(), candidates, first_frame), c.heard);

      // The score file's stage does not clear the screen: its prompt stands below the text.
      game.state().score = 5;
      type_ahead(layer, "ABC\r");
      EXPECT_EQ(label_number(game.step(Label::L10000)), 15000);
      EXPECT_TRUE(row_shows(page, 1, c.rows[0]));
      EXPECT_TRUE(row_shows(page, c.promptRow, kPrompt + "ABC")) << "row " << c.promptRow;
    });
  }
}

TEST(VictoryAndDefeat, ClosingTheWindowDuringTheTuneEndsBeforeTheScoreFileIsOpened) {
  for (const Label label : {Label::L6000, Label::L9000}) {
    SCOPED_TRACE(label_number(label));
    const ScoreFolder folder;
    HeadlessHost host;
    std::uint64_t start_us = 0;
    const int exit_code = host.run([&](platform::Layer& layer) {
      Game game(layer);
      game.start_up();
      game.state().score = 50;
      start_us = host.now_us();
      host.set_time_limit_ms(start_us / 1000 + 2000);  // the window closed 2 s into the tune
      game.step(game.step(label));
      ADD_FAILURE() << "the stages went on after the close request";
    });
    EXPECT_EQ(exit_code, 0);
    EXPECT_LT(host.now_us() - start_us, 2'100'000u) << "the tune's hold did not end at the close request";
    EXPECT_FALSE(folder.exists()) << "the score file was opened";
  }
}

}  // namespace
