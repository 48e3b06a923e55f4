// The intro and the main road through it: start-up, intro, store, deployment, battle and
// back to the intro with space while Mars is in range; the key that ends the intro's wait.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/game/game_harness.h"
#include "tests/support/page_check.h"
#include "tests/support/sound_pieces.h"

namespace {

using namespace game_testing;
using testing_support::row_shows;

const std::array<std::string, 4> kIntro = {
    "You are the VX-208 ships you must delete",
    "the bad VX-208's. How many units do you have",
    "left? This is the final version.",
    "let's see how long the force can last! Good luck!",
};

TEST(Intro, ShowsFourLinesWaitsForAKeyAndPutsMarsInRange) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    type_ahead(layer, "q");  // pressed before the wait: does not end it
    host.press_at_ms(host.now_us() / 1000 + 5000, HeadlessHost::char_key('z'));
    const std::uint64_t start_us = host.now_us();
    EXPECT_EQ(game.step(Label::L10), Label::L100);
    EXPECT_GE(host.now_us() - start_us, 5'000'000u) << "the wait ended before the key press";
    for (int row = 1; row <= 4; ++row) {
      EXPECT_TRUE(row_shows(layer.screen().page(), row, kIntro[static_cast<std::size_t>(row - 1)]));
    }
    EXPECT_TRUE(row_shows(layer.screen().page(), 5, ""));
    EXPECT_EQ(game.state().marsInRange, 1);
    // Both keys wait for the store, the older first.
    EXPECT_EQ(layer.read_key(), "q");
    EXPECT_EQ(layer.read_key(), "z");
  });
}

TEST(Intro, WithNoUnitsLeftGoesToDefeatAndDrawsNothing) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    game.state().units = 0;
    const std::uint64_t clears = layer.screen().clear_count();
    EXPECT_EQ(game.step(Label::L10), Label::L9000);
    EXPECT_EQ(layer.screen().clear_count(), clears);
    EXPECT_EQ(game.state().marsInRange, 0);
  });
}

// The key that ends the intro's wait stays in the type-ahead buffer and is the store's
// first key: a space deploys without a melody note, "a" buys iron at once.
TEST(Intro, KeyThatEndsTheWaitActsInTheStoreAtOnce) {
  for (const char key : {' ', 'a'}) {
    HeadlessHost host;
    run_with_game(host, [&](Game& game, platform::Layer& layer) {
      host.press_when_shown(kIntro[3], HeadlessHost::char_key(key));
      ASSERT_EQ(game.step(Label::L10), Label::L100);
      const Label next = game.step(Label::L100);
      EXPECT_EQ(game.state().musicStep, 0) << "key '" << key << "': no melody note came first";
      if (key == ' ') {
        EXPECT_EQ(next, Label::L300);
        EXPECT_TRUE(row_shows(layer.screen().page(), 3, "lazer elements")) << "the store was drawn first";
      } else {
        EXPECT_EQ(next, Label::L100);
        EXPECT_EQ(game.state().laserType, "iron");
        EXPECT_EQ(game.state().ironStock, 49);
      }
    });
  }
}

// The whole program on its main road: start-up, intro, store (a purchase and the page
// switch), deployment, battle frames, space while Mars is in range, intro and store again.
TEST(MainRoad, MelodyGoesOnAcrossPurchasesPageSwitchesAndBattlesAndTheStoreReopensOnItsPage) {
  HeadlessHost host;
  host.press_when_shown(kIntro[3], HeadlessHost::char_key('z'));
  host.press_at_ms(4000, HeadlessHost::char_key('b'));
  host.press_at_ms(6000, HeadlessHost::char_key('x'));
  host.press_at_ms(8000, HeadlessHost::char_key(' '));  // deploy
  host.press_at_ms(9000, HeadlessHost::char_key(' '));  // in battle, with Mars in range
  host.press_when_shown(kIntro[3], HeadlessHost::char_key('z'));
  host.set_time_limit_ms(14000);
  const std::uint64_t clears_before = host.layer().screen().clear_count();
  EXPECT_EQ(host.run(game::run_game), 0);
  EXPECT_TRUE(host.script_done());

  // Where it ended: the store again, on page 1, with the steel bought.
  platform::Page& page = host.layer().screen().page();
  EXPECT_TRUE(row_shows(page, 2, "Mars Base store. press space to deploy unit | money: 2300 $"));
  EXPECT_TRUE(row_shows(page, 3, "hull elements"));
  // Two intros, four store draws, deployment and about 50 battle frames of two clears each.
  EXPECT_GT(host.layer().screen().clear_count() - clears_before, 60u);

  std::vector<testing_support::SoundPiece> candidates = {testing_support::tone_piece(200),
                                                         testing_support::tone_piece(280),
                                                         testing_support::tone_piece(220)};
  for (const char* note : {"o3g", "o3c", "o3b", "o3f", "o3a"}) candidates.push_back(testing_support::melody_piece(note));
  const std::vector<std::string> heard = testing_support::pieces_heard(host.played(), candidates);
  std::vector<std::string> notes;
  std::size_t tones = 0;
  for (const std::string& piece : heard) {
    if (piece.find("cut off") != std::string::npos) break;  // still playing when the run ended
    if (piece.rfind("o3", 0) == 0) notes.push_back(piece);
    else if (piece.find("Hz") != std::string::npos) ++tones;
    else ADD_FAILURE() << "heard " << piece;
  }
  EXPECT_EQ(tones, 12u + 12 + 5 + 5) << "jingles of page 0, 0, 1 and 1";
  const std::array<const char*, 14> cycle = {"o3g", "o3g", "o3c", "o3b", "o3b", "o3c", "o3f",
                                             "o3f", "o3f", "o3f", "o3b", "o3b", "o3a", "o3a"};
  ASSERT_GT(notes.size(), 14u);
  for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(notes[i], cycle[i % cycle.size()]) << "note " << i;
}

}  // namespace
