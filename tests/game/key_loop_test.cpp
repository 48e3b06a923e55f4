// The key loop: moving the ship, firing with the tones, the game pause, space, and the
// passes of a loop whose last pass jumps back to label 4444.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/game_harness.h"
#include "tests/support/page_check.h"
#include "tests/support/sound_pieces.h"

namespace {

using namespace game_testing;
using testing_support::pieces_heard;
using testing_support::row_shows;
using testing_support::tone_piece;

// Deploys and runs the first frame up to its key loop.
void deploy_to_key_loop(Game& game) {
  ASSERT_EQ(game.step(Label::L300), Label::L1000);
  step_until(game, Label::L1000, Label::L4444);
}

// Runs the key loop to its end; returns its passes.
int run_key_loop(Game& game) { return step_until(game, Label::L4444, Label::L2500); }

// Presses `key` at pass `pass` (1-based) of a key loop that is about to start, counting the
// pause's own polls as passes too.
void press_at_pass(HeadlessHost& host, platform::Layer& layer, std::uint64_t pass, char key) {
  host.press_at_poll(layer.keyboard().polls() + pass, HeadlessHost::char_key(key));
}

// Whether the player's ship stands with its top-left corner at (512, y) on the page.
::testing::AssertionResult ship_at(const Game& game, const platform::Page& page, int y) {
  for (int row = 0; row < 15; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (!platform::Page::contains(512 + column, y + row)) continue;
      const int want = static_cast<int>(game.state().shipCell(column, row));
      const int got = page.at(512 + column, y + row);
      if (got != want) {
        return ::testing::AssertionFailure() << "ship cell (" << column << ", " << row << ") at (" << 512 + column
                                             << ", " << y + row << ") is " << got << ", expected " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(KeyLoop, TenPressesInOneLoopMoveTheShipTenPixelsInTheNextFrame) {
  struct Case {
    char key;
    float startY;
    float endY;
  };
  // The ship has no bounds: from y 0 it leaves the page at the top.
  const Case cases[] = {{'8', 128, 118}, {'2', 128, 138}, {'8', 0, -10}, {'2', 340, 350}};
  for (const Case& c : cases) {
    HeadlessHost host;
    run_with_game(host, [&](Game& game, platform::Layer& layer) {
      deploy_to_key_loop(game);
      game.state().playerY = c.startY;
      for (std::uint64_t i = 0; i < 10; ++i) press_at_pass(host, layer, 100 + 37 * i, c.key);
      EXPECT_EQ(run_key_loop(game), 20000);
      EXPECT_EQ(game.state().playerY, c.endY) << "key " << c.key;
      EXPECT_EQ(game.state().keyPolls, 0);

      // The next frame draws the ship at its new height, and nothing at the old one.
      ASSERT_EQ(game.step(Label::L2500), Label::L1000);
      step_until(game, Label::L1000, Label::L4444);
      const platform::Page& page = layer.screen().page();
      EXPECT_TRUE(ship_at(game, page, static_cast<int>(c.endY))) << "key " << c.key << " from " << c.startY;
      const int top = static_cast<int>(c.endY);
      for (int y = 56; y < platform::kPageHeight; ++y) {
        if (y >= top && y < top + 15) continue;
        for (int x = 512; x < 520; ++x) ASSERT_EQ(page.at(x, y), 0) << "at (" << x << ", " << y << ")";
      }
    });
  }
}

TEST(KeyLoop, PassThatJumpsBackTo4444SkipsTheEndTest) {
  struct Case {
    const char* what;
    std::string keys;  // pressed at passes 20000, 20000 + 1, ...
    int passes;
  };
  const Case cases[] = {
      {"no key", "", 20000},
      {"\"6\" with no ammunition at the 20,000th pass", "6", 20001},
      {"the game pause begun and ended at the 20,000th pass", "5x5", 20001},
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    run_with_game(host, [&](Game& game, platform::Layer& layer) {
      deploy_to_key_loop(game);
      for (std::size_t i = 0; i < c.keys.size(); ++i) press_at_pass(host, layer, 20000 + i, c.keys[i]);
      EXPECT_EQ(run_key_loop(game), c.passes) << c.what;
      EXPECT_EQ(game.state().keyPolls, 0) << c.what;
      EXPECT_EQ(game.state().ammoCount, 0) << c.what;
      EXPECT_EQ(game.state().playerShotInFlight, 0) << c.what;
      host.advance_us(1'000'000);
      EXPECT_EQ(pieces_heard(host.played(), {}), std::vector<std::string>{}) << c.what << ": nothing is played";
    });
  }
}

TEST(KeyLoop, FiringKeysPlayTheirTonesAndSetTheWeaponsStart) {
  struct Case {
    char key;
    std::vector<double> tones;
  };
  const Case cases[] = {{'4', {1000, 900, 400, 200}}, {'6', {200, 205, 210, 202, 208, 200}}};
  for (const Case& c : cases) {
    HeadlessHost host;
    run_with_game(host, [&](Game& game, platform::Layer& layer) {
      deploy_to_key_loop(game);
      GameState& state = game.state();
      state.ammoCount = 3;
      state.playerY = 100;
      press_at_pass(host, layer, 500, c.key);
      EXPECT_EQ(run_key_loop(game), 20000) << "key " << c.key;

      if (c.key == '4') {
        EXPECT_EQ(state.playerLaserInFlight, 1);
        EXPECT_EQ(state.playerLaserX, 510);
        EXPECT_EQ(state.playerLaserY, 103);
        EXPECT_EQ(state.ammoCount, 3);
      } else {
        EXPECT_EQ(state.playerShotInFlight, 1);
        EXPECT_EQ(state.playerShotX, 510);
        EXPECT_EQ(state.playerShotY, 113);
        EXPECT_EQ(state.ammoCount, 2);
      }

      std::vector<testing_support::SoundPiece> candidates;
      std::vector<std::string> expected;
      for (double f : c.tones) {
        candidates.push_back(tone_piece(f));
        expected.push_back(candidates.back().name);
      }
      host.advance_us(1'000'000);
      EXPECT_EQ(pieces_heard(host.played(), candidates), expected) << "key " << c.key;
    });
  }
}

TEST(KeyLoop, GamePauseShowsItsTextAndDropsEveryKeyButFive) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    deploy_to_key_loop(game);
    // Pass 100 begins the pause; the pause's polls count on from there.
    const std::string keys = "5828465";
    for (std::size_t i = 0; i < keys.size(); ++i) press_at_pass(host, layer, 100 + 10 * i, keys[i]);
    EXPECT_EQ(run_key_loop(game), 20000) << "the pause's own polls are not passes";
    const GameState& state = game.state();
    EXPECT_EQ(state.playerY, 128);
    EXPECT_EQ(state.playerLaserInFlight, 0);
    EXPECT_EQ(state.keyPressed, "") << "the pause ended and the loop went on polling";
    EXPECT_TRUE(row_shows(layer.screen().page(), 15, "game paused"));
    host.advance_us(1'000'000);
    EXPECT_EQ(pieces_heard(host.played(), {}), std::vector<std::string>{}) << "the dropped \"4\" fired nothing";

    // The next frame's screen clear removes the text.
    game.step(Label::L2500);
    step_until(game, Label::L1000, Label::L4444);
    EXPECT_TRUE(row_shows(layer.screen().page(), 15, ""));
  });
}

TEST(KeyLoop, SpaceReturnsToTheBaseOnlyWhileMarsIsInRange) {
  for (const float marsInRange : {1.0f, 0.0f}) {
    HeadlessHost host;
    run_with_game(host, [&](Game& game, platform::Layer& layer) {
      deploy_to_key_loop(game);
      game.state().marsInRange = marsInRange;
      press_at_pass(host, layer, 700, ' ');
      if (marsInRange == 1) {
        EXPECT_EQ(step_until(game, Label::L4444, Label::L10), 700);
        EXPECT_EQ(game.state().keyPolls, 700) << "leaving through space keeps the count";
      } else {
        EXPECT_EQ(run_key_loop(game), 20000);
        EXPECT_EQ(game.state().keyPressed, "");
        EXPECT_FALSE(layer.keyboard().take_key().has_value()) << "the space is used up";
      }
    });
  }
}

}  // namespace

namespace {

// The layer's Pause key holds the game at its next statement; the key that ends the hold
// is not passed on, so the key loop never sees it.
TEST(KeyLoop, LayerHoldStopsTheLoopBetweenStatementsAndSwallowsTheReleasingKey) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    deploy_to_key_loop(game);
    platform::KeyEvent pause;
    pause.key = platform::Key::pause;
    host.press_at_poll(layer.keyboard().polls() + 300, pause);
    const std::uint64_t release_ms = host.now_us() / 1000 + 2000;
    host.press_at_ms(release_ms, HeadlessHost::char_key('8'));
    EXPECT_EQ(run_key_loop(game), 20000);
    EXPECT_GE(host.now_us() / 1000, release_ms) << "the loop was not held";
    EXPECT_EQ(game.state().playerY, 128) << "the releasing key reached the key loop";
  });
}

}  // namespace
