// The battle frame's text: status rows 1 and 2 (each one PRINT whose items are fitted to
// the line, so a long row 2 moves its money figure or its "$" to row 3), the message row
// on row 4, and the timer that clears the status message every 1000th frame.
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 7000.
constexpr unsigned kSourcePage = 7;

void Game::status_row_1() {
  STMT(layer_.print({"lazer type: ", laserType, " | hull:", printed(hull), "| lazer power:", printed(laserPower),
                     " | score:", printed(score)}));
}

void Game::status_row_2() {
  STMT(layer_.print({"| ammo type: ", ammoType, " | ammo:", printed(ammoCount), "| bad term. del: (", printed(kills),
                     "/", printed(killTarget), ") | money:", printed(money), "$"}));
}

void Game::message_row() {
  STMT(layer_.locate_cursor(4, 1));
  STMT(layer_.print({marsMessage, " ", statusMessage}));
}

// The timer runs over the whole game and is never reset by a new message.
void Game::message_timer() {
  STMT(msgTimer = stored(msgTimer + 1.0L));
  if (TEST(msgTimer == 1000)) {
    STMT(statusMessage = "");
    STMT(msgTimer = 0);
  }
}

}  // namespace game
