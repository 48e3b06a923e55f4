// The routine's entry and its dispatcher: start-up, then unit after unit, each going on
// at the label it returns.
#include "game/game.h"

#include <array>

#include "game/game_routine.h"
#include "game/extended.h"
#include "platform/random_generator.h"

namespace game {
namespace {

using Unit = Label (Game::*)();

// The unit of every label, in the order of the labels.
constexpr std::array<Unit, kLabelCount> kUnits = {
    &Game::label_10,   &Game::label_100,  &Game::label_300,  &Game::label_1000,  &Game::label_1100,
    &Game::label_1200, &Game::label_1300, &Game::label_2000, &Game::label_2120,  &Game::label_2130,
    &Game::label_2110, &Game::label_2020, &Game::label_2360, &Game::label_1710,  &Game::label_2370,
    &Game::label_1720, &Game::label_2380, &Game::label_1730, &Game::label_2010,  &Game::label_1711,
    &Game::label_1721, &Game::label_1731, &Game::label_4444, &Game::label_2500,  &Game::label_5000,
    &Game::label_6000, &Game::label_9000, &Game::label_10000, &Game::label_15000,
};

}  // namespace

Label Game::step(Label label) { return (this->*kUnits[static_cast<std::size_t>(label)])(); }

void Game::run() {
  start_up();
  Label label = Label::L10;  // start-up runs on into the intro
  for (;;) label = step(label);
}

float Game::random_whole(Ext range) {
  return platform::floor_value(stored(layer_.next_random() * range));
}

void run_game(platform::Layer& layer) {
  // The game object lives for the whole run: its state is created once, here.
  Game game(layer);
  game.run();
}

}  // namespace game
