// The key loop: 20,000 polls per frame, the battle's only pacing. "8" and "2" move the
// ship a pixel (drawn there by the next frame), "5" pauses, "4" fires the laser, "6" the
// ammunition, space returns to the base while Mars is in range. A pass that jumps back to
// label 4444 skips the end test.
#include <array>

#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 18000.
constexpr unsigned kSourcePage = 18;
namespace {

constexpr float kPollsPerFrame = 20000;
constexpr std::array<float, 4> kLaserTones = {1000, 900, 400, 200};
constexpr std::array<float, 6> kShotTones = {200, 205, 210, 202, 208, 200};

}  // namespace

// The loop head: a statement that does nothing but the check.
Label Game::key_loop_head() {
  LABEL();
  return Label::L4444;
}

Label Game::label_4444() {
  LABEL();
  STMT(keyPolls = stored(keyPolls + 1.0L));
  STMT(keyPressed = layer_.read_key());
  if (TEST(keyPressed == "8")) STMT(playerY = stored(playerY - 1.0L));
  if (TEST(keyPressed == "2")) STMT(playerY = stored(playerY + 1.0L));
  if (TEST(keyPressed == "5")) return game_pause();
  if (TEST(keyPressed == "4")) {
    for (float frequency : kLaserTones) STMT(layer_.play_tone(frequency, 1));
    STMT(playerLaserInFlight = 1);
    STMT(playerLaserX = stored(playerX - 2.0L));
    STMT(playerLaserY = stored(playerY + 3.0L));
  }
  if (TEST(keyPressed == "6")) {
    if (TEST(ammoCount == 0)) JUMP(Label::L4444);
    for (float frequency : kShotTones) STMT(layer_.play_tone(frequency, 1));
    STMT(playerShotInFlight = 1);
    STMT(ammoCount = stored(ammoCount - 1.0L));
    STMT(playerShotX = stored(playerX - 2.0L));
    STMT(playerShotY = stored(playerY + 13.0L));
  }
  if (TEST(keyPressed == " ")) {
    if (TEST(marsInRange == 1)) JUMP(Label::L10);
  }
  if (TEST(keyPolls >= kPollsPerFrame)) {
    STMT(keyPolls = 0);
    JUMP(Label::L2500);
  }
  return key_loop_head();
}

// Nothing moves while paused; every key but "5" is read and dropped.
Label Game::game_pause() {
  STMT(layer_.locate_cursor(15, 1));
  STMT(layer_.print({"game paused"}));
  for (;;) {
    STMT(keyPressed = layer_.read_key());
    if (TEST(keyPressed == "5")) JUMP(Label::L4444);
  }
}

}  // namespace game
