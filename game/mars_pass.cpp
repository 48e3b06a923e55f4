// The Mars step of the battle frame: the timer that brings Mars back 5000 counted frames
// after it left, the set-up of a pass at the left edge, the picture (label 2220), one pixel
// of movement per frame and the end of the pass at x 552. While Mars is in range the key
// loop lets space return to the base.
#include <array>

#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 9000.
constexpr unsigned kSourcePage = 9;
namespace {

// One horizontal line of the picture, from (marsX - left, marsY + row) to
// (marsX + right, marsY + row), in white (15) or brown (6). The rows are not a mirror image
// of each other: rows 18 and 19 are short and row 32 starts two pixels left of row 0.
struct MarsLine {
  float left;
  float right;
  float colour;
};

constexpr std::array<MarsLine, 33> kMarsPicture = {{
    {0, 20, 15},  {2, 22, 15},  {4, 24, 15},  {7, 27, 15},  {11, 31, 15}, {15, 35, 15}, {20, 40, 15},
    {26, 46, 15}, {32, 52, 15}, {38, 58, 6},  {43, 53, 6},  {49, 59, 6},  {53, 63, 6},  {57, 67, 6},
    {60, 70, 6},  {63, 73, 6},  {65, 75, 6},  {65, 75, 6},  {63, 63, 6},  {60, 60, 6},  {57, 67, 6},
    {53, 63, 6},  {49, 59, 6},  {43, 53, 6},  {38, 58, 6},  {32, 52, 15}, {26, 46, 15}, {20, 40, 15},
    {15, 35, 15}, {11, 31, 15}, {7, 27, 15},  {4, 24, 15},  {2, 20, 15},
}};

constexpr float kFramesBetweenPasses = 5000;
constexpr float kPassStartX = 1;
constexpr float kPassY = 256;
constexpr float kPassEndX = 552;
constexpr const char* kInRangeMessage = "Mars is in range. Press space to go to Mars base";

}  // namespace

void Game::mars_step() {
  // The timer counts only while Mars is away, and is reset only when it starts a pass.
  if (TEST(marsInRange != 1)) {
    STMT(marsTimer = stored(marsTimer + 1.0L));
    if (TEST(marsTimer == kFramesBetweenPasses)) {
      STMT(marsInRange = 1);
      STMT(marsTimer = 0);
    }
  }
  if (TEST(marsInRange != 1)) {
    layer_.after_statement(STATEMENT_NUMBER);  // the jump past the rest of the step
    return;
  }

  // A pass left unfinished when the player went to the base goes on where it was.
  if (TEST(marsInit != 1)) {
    STMT(marsMessage = kInRangeMessage);
    STMT(marsX = kPassStartX);
    STMT(marsY = kPassY);
    STMT(marsInit = 1);
  }

  LABEL();  // 2220: the picture
  for (std::size_t row = 0; row < kMarsPicture.size(); ++row) {
    const MarsLine& line = kMarsPicture[row];
    const float y = stored(marsY + static_cast<Ext>(row));
    STMT(layer_.draw_line(stored(marsX - static_cast<Ext>(line.left)), y, stored(marsX + static_cast<Ext>(line.right)),
                          y, line.colour));
  }

  STMT(marsX = stored(marsX + 1.0L));
  if (TEST(marsX == kPassEndX)) {
    STMT(marsInRange = 0);
    STMT(marsInit = 0);
    STMT(marsMessage = "");
  }
}

}  // namespace game
