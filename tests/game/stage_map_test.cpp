// The routine's units are joined as the stage map says: each label's unit, run on a state
// in which nothing of the battle is under way, goes on at the label the map names.
#include <gtest/gtest.h>

#include "tests/game/game_harness.h"

namespace {

using namespace game_testing;

TEST(StageMap, UnitsGoOnAtTheirMapsNextLabel) {
  struct Case {
    Label from;
    Label next;
  };
  const Case cases[] = {
      {Label::L300, Label::L1000},   // deployment runs on into the first frame
      {Label::L1100, Label::L1200},  // a slot in use goes on to the next slot's spawn step
      {Label::L1200, Label::L1300},
      {Label::L1300, Label::L2000},
      {Label::L2120, Label::L2110},  // the aim step always goes to the shot step
      {Label::L2020, Label::L2010},  // no ammunition: straight on to the nuke blast
      {Label::L1710, Label::L1000},  // every kill block's end restarts the frame
      {Label::L1720, Label::L1000},
      {Label::L1730, Label::L1000},
      {Label::L1711, Label::L1000},
      {Label::L1721, Label::L1000},
      {Label::L1731, Label::L1000},
      {Label::L5000, Label::L10},     // a lost unit goes back to the intro
      {Label::L6000, Label::L10000},  // victory and defeat lead to the score file
      {Label::L9000, Label::L10000},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    game.state().activeA = game.state().activeB = game.state().activeC = 1;
    game.state().rollA = game.state().rollB = game.state().rollC = 1;
    const GameState start = game.state();
    for (const Case& c : cases) {
      game.state() = start;
      host.press_at_ms(host.now_us() / 1000 + 100, HeadlessHost::char_key('z'));  // for a stage that waits
      EXPECT_EQ(label_number(game.step(c.from)), label_number(c.next)) << "from label " << label_number(c.from);
      host.advance_us(200'000);
      layer.keyboard().clear_type_ahead();
    }
  });
}

}  // namespace
