// The three stages that end a battle or the game: a lost unit (label 5000) strips the
// player's equipment, shows its banner and waits for a key on the way back to the intro;
// victory (label 6000) and defeat (label 9000) show their text and play their tune, which
// holds the game until most of it has played, then go on to the score file.
#include <array>
#include <string_view>

#include "game/game_routine.h"
#include "game/statements.h"
#include "game/tone.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 19000.
constexpr unsigned kSourcePage = 19;
namespace {

// Short enough not to hold the game: they sound while the banner is printed.
constexpr std::array<Tone, 3> kUnitLostTones = {{{500, 3}, {400, 3}, {200, 4}}};

constexpr std::string_view kBannerRule = "_______________________________________________________";

// The banner's lines from row 1, each printed as often as it says.
struct BannerLine {
  std::string_view text;
  int times;
};
constexpr std::array<BannerLine, 4> kUnitLostBanner = {{
    {kBannerRule, 7},
    {"------------------Unit was deleted---------------------", 1},
    {kBannerRule, 7},
    {"press any key to return to Mars base", 1},
}};

constexpr std::string_view kVictoryTune = "abccdgaaabcg";
constexpr std::string_view kDefeatTune = "adcadccdacdc";

}  // namespace

// The battle itself is left as it stands; only the unit and its equipment change.
Label Game::label_5000() {
  LABEL();
  STMT(units = stored(units - 1.0L));
  STMT(marsInRange = 1);
  STMT(layer_.clear_screen());
  for (const Tone& tone : kUnitLostTones) STMT(layer_.play_tone(tone.frequency, tone.ticks));
  STMT(latticeHull = 0);
  STMT(hull = 100);
  STMT(ammoCount = 0);
  STMT(ammoType = "");
  STMT(laserType = "");
  STMT(ammoDamage = 0);
  STMT(laserPower = 0);
  STMT(acidFlag = 0);
  for (const BannerLine& line : kUnitLostBanner) {
    for (int n = 0; n < line.times; ++n) STMT(layer_.print({line.text}));
  }
  // The key that ends the wait stays in the type-ahead buffer for the intro and the store,
  // or, after the last unit, for the initials.
  STMT(layer_.wait_for_key_or_seconds());
  JUMP(Label::L10);
}

Label Game::label_6000() {
  LABEL();
  STMT(layer_.clear_screen());
  STMT(layer_.print({"Congrats!! All remaning bad VX-208's! were deleted!"}));
  STMT(layer_.print({"You lives were spared!"}));
  STMT(layer_.play_melody(kVictoryTune));
  JUMP(Label::L10000);
}

// Stands right before the score file and runs on into it.
Label Game::label_9000() {
  LABEL();
  STMT(layer_.clear_screen());
  STMT(layer_.print({"VX-208's have tooken over the cosmos. All humans are dead. Game over."}));
  STMT(layer_.play_melody(kDefeatTune));
  return Label::L10000;
}

}  // namespace game
