// Deployment and the player's ship: the two pictures, the ship's place after every
// deployment, its opaque 8 by 15 box, and rows that fall off the page.
#include <gtest/gtest.h>

#include <array>

#include "tests/game/game_harness.h"
#include "tests/support/page_check.h"

namespace {

using namespace game_testing;
using testing_support::count_pixels;

// The whole ship picture, 15 rows of 8 columns, and the brown enemy, 8 rows of 7.
constexpr std::array<const char*, 15> kShip = {
    "00077000", "01111000", "00111100", "11111110", "01111110", "01100110", "01100110", "01111110",
    "01100110", "01100110", "01111110", "11111110", "00111100", "01111000", "00077000"};
// Each digit is the colour of that cell, with '0' as black. Every row reads the same from both
// ends, so column c and column 6 - c hold equal values, which the mirrored-cell check relies on.
constexpr std::array<const char*, 8> kEnemy = {"0066600", "0666660", "6666666", "6666666",
                                               "6666666", "6666666", "0666660", "0066600"};

// The expected colour of a ship cell is 0 where the picture has '0' and 7 for both '1' and '7', so
// the drawn ship has only black and grey points.
int ship_colour(int column, int row) {
  const char c = kShip[static_cast<std::size_t>(row)][column];
  return c == '0' ? 0 : 7;
}

// This is the number of non-'0' characters in kShip. Row by row the counts are 2, 4, 4, 7, 6, 4,
// 4, 6, 4, 4, 6, 7, 4, 4 and 2, which add up to 68.
constexpr int kLitCells = 68;
// Every point of the page is filled with 9 first, so the points the ship step leaves alone are
// this total less the box's 8 points per row on the page.
constexpr int kPagePixels = platform::kPageWidth * platform::kPageHeight;

TEST(Deployment, WritesBothPicturesWithMirroredCellsAsOneVariable) {
  HeadlessHost host;
  run_with_game(host, [](Game& game, platform::Layer&) {
    GameState& state = game.state();
    EXPECT_EQ(state.shipCell(3, 0), 0) << "no picture before the first deployment";
    // Deployment at L300 has to run once before the pictures hold anything, and it goes straight
    // on to the frame at L1000.
    ASSERT_EQ(game.step(Label::L300), Label::L1000);
    for (int row = 0; row < 15; ++row) {
      for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(state.shipCell(column, row), ship_colour(column, row)) << "ship cell " << column << ", " << row;
      }
      // Row r and row 14 - r are the same storage, so the top-to-bottom mirror holds by
      // construction. Row 0 and row 14 are both "00077000", for example.
      EXPECT_EQ(&state.shipCell(0, row), &state.shipCell(0, 14 - row)) << "row " << row;
    }
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(state.enemyCell(column, row), kEnemy[static_cast<std::size_t>(row)][column] - '0')
            << "enemy cell " << column << ", " << row;
        // Column c and column 6 - c of the enemy share one variable, mirroring left to right.
        EXPECT_EQ(&state.enemyCell(column, row), &state.enemyCell(6 - column, row)) << "column " << column;
      }
    }
    EXPECT_EQ(state.playerX, 512);
    EXPECT_EQ(state.playerY, 128);
  });
}

TEST(PlayerShip, StandsAt512And128AfterEveryDeployment) {
  HeadlessHost host;
  run_with_game(host, [](Game& game, platform::Layer& layer) {
    // The Y left behind by the previous pass differs each time, including a negative one. Every
    // deployment must still put the ship back at 128.
    for (const float leftAt : {40.0f, 300.0f, -30.0f}) {
      ASSERT_EQ(game.step(Label::L300), Label::L1000);
      step_until(game, Label::L1000, Label::L4444);
      const platform::Page& page = layer.screen().page();
      for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 8; ++column) {
          ASSERT_EQ(page.at(512 + column, 128 + row), ship_colour(column, row)) << column << ", " << row;
        }
      }
      int grey = 0;  // around the ship's column, where nothing else stands in a first frame
      for (int y = 0; y < platform::kPageHeight; ++y) {
        // Columns 500 to 529 take in the ship's columns 512 to 519 with a margin. The grey count
        // must equal exactly the ship's 68 lit cells.
        for (int x = 500; x < 530; ++x) grey += page.at(x, y) == 7;
      }
      EXPECT_EQ(grey, kLitCells) << "grey beside the ship";
      game.state().playerY = leftAt;  // as if moved in the battle before leaving it
    }
  });
}

TEST(PlayerShip, PaintsItsWholeBoxAndSkipsRowsOffThePage) {
  struct Case {
    float y;
    int firstRow, lastRow;  // ship rows that land on the page
  };
  // At y -5, ship rows 0 to 4 would land at -5 to -1, so drawing starts at row 5. At y 340, rows
  // 10 to 14 fall past the page's bottom. A firstRow of 15 means no row lands on the page.
  const Case cases[] = {{128, 0, 14}, {0, 0, 14}, {-5, 5, 14}, {340, 0, 9}, {335, 0, 14}, {-15, 15, 14},
                        {350, 15, 14}, {-1000, 15, 14}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    ASSERT_EQ(game.step(Label::L300), Label::L1000);
    platform::Page& page = layer.screen().page();
    for (const Case& c : cases) {
      // Nothing on the page is 9 before the step, so every point the step paints, including its
      // black cells, no longer counts as 9.
      page.fill(9);  // whatever earlier steps drew there
      game.state().playerY = c.y;
      game.player_ship_step();
      // When firstRow is 15 and lastRow is 14 this gives 0, and the whole page must stay 9.
      const int rows = c.lastRow - c.firstRow + 1;
      // At y -5, ten rows land on the page, so 80 points change and black cells count too: the box
      // is opaque.
      EXPECT_EQ(count_pixels(page, 9), kPagePixels - 8 * rows) << "y " << c.y << ": points outside the box";
      for (int row = c.firstRow; row <= c.lastRow; ++row) {
        const int y = static_cast<int>(c.y) + row;
        for (int column = 0; column < 8; ++column) {
          ASSERT_EQ(page.at(512 + column, y), ship_colour(column, row)) << "y " << c.y << " cell " << column << ", "
                                                                         << row;
        }
        EXPECT_EQ(page.at(519, y), 0) << "column 7 is always black";
      }
    }
  });
}

}  // namespace
