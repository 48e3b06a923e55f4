// Choosing and drawing the laser patterns; both lasers call these, each with its own
// material text, pattern variable and head point.
#include "game/laser_patterns.h"

#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 12000.
constexpr unsigned kSourcePage = 12;
namespace {

constexpr float colour_of(char cell) {
  return static_cast<float>(cell >= 'A' ? cell - 'A' + 10 : cell - '0');
}

}  // namespace

// Every text is compared, so the last match would win; the texts differ, so at most one
// matches. With no match the pattern stays as it was.
void Game::choose_laser_pattern(const std::string& material, float& pattern) {
  for (const LaserPatternChoice& choice : kLaserPatternChoices) {
    if (TEST(material == choice.material)) STMT(pattern = choice.pattern);
  }
}

// Row by row, each row from the head's column leftwards. Pattern 0 (nothing chosen yet)
// draws nothing.
void Game::draw_laser_pattern(float pattern, float headX, float headY) {
  for (const LaserPattern& shape : kLaserPatterns) {
    if (!TEST(pattern == shape.number)) continue;
    for (std::size_t row = 0; row < shape.rows.size(); ++row) {
      const std::string_view cells = shape.rows[row];
      for (std::size_t left = 0; left < cells.size(); ++left) {
        const char cell = cells[cells.size() - 1 - left];
        if (cell == '-') continue;
        STMT(layer_.draw_point(stored(headX - static_cast<Ext>(left)), stored(headY + static_cast<Ext>(row)),
                               colour_of(cell)));
      }
    }
  }
}

}  // namespace game
