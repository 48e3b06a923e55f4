// The brown enemies: spawn rolls at label 1000 for the free slots only, in slot order with
// their own reseeds; the crossing step's picture (read from its colour table) one pixel
// further right each frame; and the leaving at x 520, which restarts the frame at once.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "tests/game/arranged_draws.h"
#include "tests/game/game_harness.h"
#include "tests/support/page_check.h"

namespace {

using namespace game_testing;
using game::BrownSlot;
using game::kBrownSlots;
using testing_support::count_pixels;

// The brown-enemy picture, 8 rows of 7 columns.
constexpr std::array<const char*, 8> kEnemy = {"0066600", "0666660", "6666666", "6666666",
                                               "6666666", "6666666", "0666660", "0066600"};
constexpr int kPagePixels = platform::kPageWidth * platform::kPageHeight;
constexpr std::uint8_t kBackground = 9;  // what earlier steps drew; no enemy colour

float& active(GameState& s, const BrownSlot& slot) { return s.*slot.active; }
float& roll(GameState& s, const BrownSlot& slot) { return s.*slot.roll; }
float& x(GameState& s, const BrownSlot& slot) { return s.*slot.x; }
float& y(GameState& s, const BrownSlot& slot) { return s.*slot.y; }

void put_in_use(GameState& s, const BrownSlot& slot, float atX, float atY) {
  active(s, slot) = 1;
  roll(s, slot) = 1;
  x(s, slot) = atX;
  y(s, slot) = atY;
}

// Whether the page shows the enemy picture with its top-left at (left, top), cell for cell,
// where the cells lie on the page.
::testing::AssertionResult shows_enemy(const platform::Page& page, int left, int top) {
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 7; ++column) {
      const int px = left + column, py = top + row;
      if (px < 0 || px >= platform::kPageWidth || py < 0 || py >= platform::kPageHeight) continue;
      const int want = kEnemy[static_cast<std::size_t>(row)][column] - '0';
      if (page.at(px, py) != want) {
        return ::testing::AssertionFailure() << "cell " << column << ", " << row << " at (" << px << ", " << py
                                             << ") is " << int{page.at(px, py)} << ", not " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The spawn step of the three slots as the routine runs it (labels 1000 to 1300).
void spawn_steps(Game& game) {
  ASSERT_EQ(game.step(Label::L1000), Label::L1100);
  ASSERT_EQ(game.step(Label::L1100), Label::L1200);
  ASSERT_EQ(game.step(Label::L1200), Label::L1300);
  ASSERT_EQ(game.step(Label::L1300), Label::L2000);
}

TEST(BrownEnemies, SpawnStepRollsForTheFreeSlotsOnlyEachAfterItsOwnReseed) {
  // Which slots are in use before label 1000, and whether slot A's or B's roll is arranged
  // to be 1 (a spawn, which draws a height after a reseed of its own).
  struct Case {
    std::array<bool, 3> inUse;
    int spawning;  // slot index whose roll is arranged to be 1, or -1 for a roll other than 1
  };
  const Case cases[] = {
      {{false, false, false}, -1}, {{true, false, true}, -1}, {{true, true, true}, -1},
      {{false, false, false}, 0},  {{true, false, false}, 1}, {{false, true, true}, 0},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    ASSERT_EQ(game.step(Label::L300), Label::L1000);
    for (const Case& c : cases) {
      GameState& s = game.state();
      for (std::size_t i = 0; i < 3; ++i) {
        if (c.inUse[i]) {
          put_in_use(s, kBrownSlots[i], 100 + 10 * static_cast<float>(i), 200);
        } else {
          active(s, kBrownSlots[i]) = 0;
          roll(s, kBrownSlots[i]) = 0;
          x(s, kBrownSlots[i]) = 520;
          y(s, kBrownSlots[i]) = 77;
        }
      }
      if (c.spawning >= 0) {
        ASSERT_TRUE(arrange_draw(host, layer, 55, 1));
      } else {
        // A roll other than 1 for the first free slot.
        ASSERT_TRUE(arrange_draw(host, layer, 55, 30));
      }

      // What the slots should hold: each free slot in order draws its roll after a reseed,
      // and a roll of 1 draws a height after another reseed.
      platform::RandomGenerator reference = layer.random();
      GameState expected = s;
      for (const BrownSlot& slot : kBrownSlots) {
        if (active(expected, slot) == 1) continue;
        roll(expected, slot) = reseeded_draw(reference, layer, 55);
        if (roll(expected, slot) != 1) continue;
        active(expected, slot) = 1;
        x(expected, slot) = 1;
        y(expected, slot) = reseeded_draw(reference, layer, 512);
      }

      spawn_steps(game);
      for (std::size_t i = 0; i < 3; ++i) {
        const BrownSlot& slot = kBrownSlots[i];
        const char name = static_cast<char>('A' + i);
        SCOPED_TRACE(::testing::Message() << "slot " << name << ", case of spawning slot " << c.spawning);
        EXPECT_EQ(active(s, slot), active(expected, slot));
        EXPECT_EQ(roll(s, slot), roll(expected, slot));
        EXPECT_EQ(x(s, slot), x(expected, slot));
        EXPECT_EQ(y(s, slot), y(expected, slot));
        if (c.inUse[i]) {
          EXPECT_EQ(roll(s, slot), 1) << "a slot in use keeps its roll";
        }
        if (static_cast<int>(i) == c.spawning) {
          EXPECT_EQ(active(s, slot), 1);
          EXPECT_EQ(x(s, slot), 1);
          EXPECT_GE(y(s, slot), 0);
          EXPECT_LE(y(s, slot), 511);
        }
        if (!c.inUse[i] && roll(s, slot) != 1) {
          EXPECT_GE(roll(s, slot), 0);
          EXPECT_LE(roll(s, slot), 54);
          EXPECT_EQ(x(s, slot), 520) << "a failed roll leaves the old position";
        }
      }
      EXPECT_EQ(layer.random().state(), reference.state()) << "the draws made differ from the free slots' draws";
    }
  });
}

TEST(BrownEnemies, CrossingStepPaintsThePictureFromItsColourTableAndMovesOnePixel) {
  struct Case {
    float atX, atY;
    int shownRows;  // rows of the picture on the page
  };
  // On the page, over the status rows, partly and wholly below the page.
  const Case cases[] = {{100, 200, 8}, {1, 0, 8}, {300, 342, 8}, {300, 345, 5}, {40, 349, 1}, {40, 350, 0},
                        {200, 511, 0}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    ASSERT_EQ(game.step(Label::L300), Label::L1000);
    GameState& s = game.state();
    platform::Page& page = layer.screen().page();
    for (std::size_t i = 0; i < 3; ++i) {
      const BrownSlot& slot = kBrownSlots[i];
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << static_cast<char>('A' + i) << " at " << c.atX << ", " << c.atY);
        put_in_use(s, slot, c.atX, c.atY);
        page.fill(kBackground);
        EXPECT_EQ(game.crossing_step(slot), std::nullopt);
        EXPECT_TRUE(shows_enemy(page, static_cast<int>(c.atX), static_cast<int>(c.atY)));
        EXPECT_EQ(count_pixels(page, kBackground), kPagePixels - 7 * c.shownRows) << "points outside the box";
        EXPECT_EQ(x(s, slot), c.atX + 1);
        EXPECT_EQ(y(s, slot), c.atY);
        EXPECT_EQ(roll(s, slot), 1);
        EXPECT_EQ(active(s, slot), 1);
        active(s, slot) = roll(s, slot) = 0;
      }
    }

    // The picture is read from `enemySprite`, mirrored columns through one cell.
    s.enemyCell(1, 3) = 12;
    put_in_use(s, kBrownSlots[1], 50, 60);
    page.fill(kBackground);
    game.crossing_step(kBrownSlots[1]);
    EXPECT_EQ(page.at(51, 63), 12);
    EXPECT_EQ(page.at(55, 63), 12);
    EXPECT_EQ(page.at(52, 63), 6);

    // A free slot, whatever its roll and position, is neither drawn nor moved.
    for (const float freeRoll : {0.0f, 54.0f, 2.0f}) {
      put_in_use(s, kBrownSlots[2], 300, 100);
      roll(s, kBrownSlots[2]) = freeRoll;
      active(s, kBrownSlots[2]) = 0;
      page.fill(kBackground);
      EXPECT_EQ(game.crossing_step(kBrownSlots[2]), std::nullopt);
      EXPECT_EQ(count_pixels(page, kBackground), kPagePixels) << "roll " << freeRoll;
      EXPECT_EQ(x(s, kBrownSlots[2]), 300);
    }
  });
}

TEST(BrownEnemies, CrossesFromX1To519OnePixelPerFrameAndLeavesAt520) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    ASSERT_EQ(game.step(Label::L300), Label::L1000);
    GameState& s = game.state();
    platform::Page& page = layer.screen().page();
    put_in_use(s, kBrownSlots[0], 1, 150);
    int drawings = 0;
    for (int frame = 1; frame <= 600; ++frame) {
      page.fill(kBackground);
      const std::optional<Label> jump = game.crossing_step(kBrownSlots[0]);
      ++drawings;
      ASSERT_EQ(page.at(frame - 1, 152), kBackground) << "frame " << frame << ": left of the box";
      ASSERT_EQ(page.at(frame, 152), 6) << "frame " << frame << ": drawn at x " << frame;
      ASSERT_EQ(page.at(frame + 6, 152), 6) << "frame " << frame;
      ASSERT_EQ(page.at(frame + 7, 152), kBackground) << "frame " << frame << ": right of the box";
      if (jump) {
        EXPECT_EQ(*jump, Label::L1000);
        break;
      }
    }
    EXPECT_EQ(drawings, 519) << "drawn at x 1 to 519, never at 520";
    EXPECT_EQ(s.xA, 520);
    EXPECT_EQ(s.rollA, 0);
    EXPECT_EQ(s.activeA, 0);
    EXPECT_EQ(s.yA, 150) << "a freed slot keeps its last height";
  });
}

TEST(BrownEnemies, LeavingAtTheEdgeCutsTheFrameShortAtOnce) {
  // Slot `leaving` stands at 519; every slot is in use, so the frame begins at label 2000.
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    ASSERT_EQ(game.step(Label::L300), Label::L1000);
    const GameState start = game.state();
    for (std::size_t leaving = 0; leaving < 3; ++leaving) {
      SCOPED_TRACE(::testing::Message() << "slot " << static_cast<char>('A' + leaving) << " leaves");
      game.state() = start;
      GameState& s = game.state();
      for (std::size_t i = 0; i < 3; ++i) put_in_use(s, kBrownSlots[i], i == leaving ? 519 : 200, 100 + 40 * float(i));
      layer.keyboard().clear_type_ahead();
      type_ahead(layer, "8");

      EXPECT_EQ(game.step(Label::L2000), Label::L1000);
      const platform::Page& page = layer.screen().page();
      for (std::size_t i = 0; i < 3; ++i) {
        const BrownSlot& slot = kBrownSlots[i];
        if (i < leaving) {
          EXPECT_EQ(x(s, slot), 201) << "an earlier slot has been moved in the cut frame";
          EXPECT_TRUE(shows_enemy(page, 200, 100 + 40 * static_cast<int>(i)));
        } else if (i > leaving) {
          EXPECT_EQ(x(s, slot), 200) << "a later slot is not moved in the cut frame";
          EXPECT_EQ(page.at(202, 102 + 40 * static_cast<int>(i)), 0) << "a later slot is not drawn";
        }
      }
      EXPECT_EQ(x(s, kBrownSlots[leaving]), 520);
      EXPECT_EQ(roll(s, kBrownSlots[leaving]), 0);
      EXPECT_EQ(active(s, kBrownSlots[leaving]), 0);
      EXPECT_TRUE(shows_enemy(page, 519, 100 + 40 * static_cast<int>(leaving))) << "drawn at 519 before leaving";
      EXPECT_EQ(page.at(515, 131), 0) << "the player's ship is not drawn in the cut frame";
      EXPECT_EQ(s.playerY, 128) << "no key loop in the cut frame";
      EXPECT_EQ(layer.read_key(), "8") << "the key waits for the next key loop";

      // The freed slot rolls at once in the restarted frame, and can spawn in it.
      ASSERT_TRUE(arrange_draw(host, layer, 55, 1));
      spawn_steps(game);
      EXPECT_EQ(active(s, kBrownSlots[leaving]), 1);
      EXPECT_EQ(x(s, kBrownSlots[leaving]), 1);
    }
  });
}

TEST(BrownEnemies, TwoSlotsAtTheEdgeTogetherLeaveInTwoShortFrames) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    ASSERT_EQ(game.step(Label::L300), Label::L1000);
    GameState& s = game.state();
    put_in_use(s, kBrownSlots[0], 519, 100);
    put_in_use(s, kBrownSlots[1], 519, 200);
    put_in_use(s, kBrownSlots[2], 30, 300);
    EXPECT_EQ(game.step(Label::L2000), Label::L1000);
    EXPECT_EQ(s.activeA, 0);
    EXPECT_EQ(s.xB, 519);
    EXPECT_EQ(s.xC, 30);

    ASSERT_TRUE(arrange_draw(host, layer, 55, 7));  // slot A does not spawn again
    spawn_steps(game);
    EXPECT_EQ(s.activeA, 0);
    EXPECT_EQ(s.rollA, 7);
    EXPECT_EQ(game.step(Label::L2000), Label::L1000);
    EXPECT_EQ(s.activeB, 0);
    EXPECT_EQ(s.xB, 520);
    EXPECT_EQ(s.xC, 30) << "slot C waits behind B in both short frames";
    EXPECT_TRUE(shows_enemy(layer.screen().page(), 519, 200));
  });
}

}  // namespace
