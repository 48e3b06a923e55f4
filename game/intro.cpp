// The intro (label 10): defeat when no units are left; otherwise four lines of story, a
// wait for a key (which stays in the type-ahead buffer for the store), Mars put in range
// for the next battle, and on into the store.
#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 2000.
constexpr unsigned kSourcePage = 2;

Label Game::label_10() {
  LABEL();
  if (TEST(units == 0)) JUMP(Label::L9000);
  STMT(layer_.clear_screen());
  STMT(layer_.print({"You are the VX-208 ships you must delete"}));
  STMT(layer_.print({"the bad VX-208's. How many units do you have"}));
  STMT(layer_.print({"left? This is the final version."}));
  STMT(layer_.print({"let's see how long the force can last! Good luck!"}));
  STMT(layer_.wait_for_key_or_seconds());
  STMT(marsInRange = 1);
  return Label::L100;
}

}  // namespace game
