// Runs the game's units on the headless host for tests: a Game on the host's game thread
// (after start-up), keys typed ahead into the type-ahead buffer, and stepping from one
// label until another comes next.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "game/game_routine.h"
#include "platform/headless_host.h"
#include "platform/layer.h"
#include "platform/page_text.h"

namespace game_testing {

using game::Game;
using game::GameState;
using game::Label;
using platform::HeadlessHost;

// A virtual-time limit for every harness run, so that a routine that waits for ever ends.
inline constexpr std::uint64_t kTimeLimitMs = 15 * 60 * 1000;

// Runs `body` on the game thread with a Game that has run start-up. Fails the test if the
// body did not run to its end (the routine stopped, for instance at the time limit).
inline void run_with_game(HeadlessHost& host, const std::function<void(Game&, platform::Layer&)>& body) {
  bool finished = false;
  host.set_time_limit_ms(kTimeLimitMs);
  host.run([&](platform::Layer& layer) {
    Game game(layer);
    game.start_up();
    body(game, layer);
    finished = true;
  });
  EXPECT_TRUE(finished) << "the routine stopped before the test's end";
}

// Key presses that arrive now, in order, as if typed ahead.
inline void type_ahead(platform::Layer& layer, std::string_view keys) {
  for (char c : keys) layer.keyboard().key_down(HeadlessHost::char_key(c));
}

// Steps units from `from` on until the next label is `stop` (which is not run); returns
// how many units ran. Gives up after `limit` units.
inline int step_until(Game& game, Label from, Label stop, int limit = 100000) {
  int units = 0;
  for (Label label = from; label != stop; label = game.step(label)) {
    if (++units > limit) {
      ADD_FAILURE() << "label " << game::label_number(stop) << " not reached in " << limit << " units";
      return units;
    }
  }
  return units;
}

// The text of a row as the page shows it (80 characters, blanks as spaces).
inline std::string row_text(platform::Layer& layer, int row) {
  return platform::page_row_text(layer.screen().page(), row);
}

// `text` padded with blanks to a whole row, for comparing with row_text.
inline std::string whole_row(std::string_view text) {
  std::string row(text);
  row.resize(80, ' ');
  return row;
}

}  // namespace game_testing

namespace game_testing {

// What one run of the store's unit did with one key.
struct StoreOutcome {
  Label next;
  std::string refusalRow;  // the page's refusal row (20 or 13) when the unit ended, blanks trimmed
};

inline std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Runs the store's unit once with `key` typed ahead and a space behind it, so that a key
// the page ignores ends in deployment after one melody note. A refusal's wait is ended by a
// key press 100 ms later; keys left over are dropped afterwards.
inline StoreOutcome store_once(HeadlessHost& host, Game& game, platform::Layer& layer, char key) {
  const int refusal_row = game.state().storePage == 0 ? 20 : 13;
  type_ahead(layer, std::string{key} + " ");
  host.press_at_ms(host.now_us() / 1000 + 100, HeadlessHost::char_key('z'));
  const Label next = game.step(Label::L100);
  StoreOutcome outcome{next, trimmed(row_text(layer, refusal_row))};
  host.advance_us(200'000);
  layer.keyboard().clear_type_ahead();
  return outcome;
}

}  // namespace game_testing
