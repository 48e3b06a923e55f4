// The hostile machine gun: its two gates, the firing from the hostile ship's nose, the
// burst's dots crawling right (checked on the page), the hull points each dot costs on the
// player's column, the rear dot's tones, the jump to the unit-lost stage, the hit box's
// rows and the 60th burst that never crosses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/game_harness.h"
#include "tests/support/page_check.h"
#include "tests/support/sound_pieces.h"

namespace {

using namespace game_testing;
using testing_support::count_pixels;
using testing_support::pieces_heard;
using testing_support::tone_piece;

constexpr int kPagePixels = platform::kPageWidth * platform::kPageHeight;
constexpr std::uint8_t kBackground = 9;

struct GunType {
  const char* type;
  float damage;
  int dots;
};
const GunType kGunTypes[] = {{"mgun 4 b", 1, 4}, {"mgun 8 b", 1, 8}, {"mgun 4 a", 3, 4}, {"mgun 8 a", 3, 8}};

// A deployed game (the player at 512, 128) whose machine gun is `gun` with its 60 bursts,
// the hostile ship level with the player and the trigger raised, no burst yet.
void arm(Game& game, const GunType& gun) {
  ASSERT_EQ(game.step(Label::L300), Label::L1000);
  GameState& state = game.state();
  state.mgunChosen = 1;
  state.badMgun = gun.type;
  state.badMgunAmmo = 60;
  state.badMgunDamage = gun.damage;
  state.bx = 1;
  state.by = 128;
  state.mgunTrigger = 1;
}

// Whether the page shows exactly the burst's dots with the rear one at (x, y) on the
// background; names the first dot that is missing.
::testing::AssertionResult shows_burst(const platform::Page& page, int x, int y, int dots) {
  for (int dot = 0; dot < dots; ++dot) {
    if (page.at(x + 2 * dot, y) != 7) return ::testing::AssertionFailure() << "no dot at (" << x + 2 * dot << ", " << y << ")";
  }
  const int changed = kPagePixels - count_pixels(page, kBackground);
  if (changed != dots) return ::testing::AssertionFailure() << changed << " pixels changed for " << dots << " dots";
  return ::testing::AssertionSuccess();
}

TEST(HostileMgun, AnUnarmedSpentOrIdleGunDoesNothing) {
  struct Case {
    const char* what;
    float ammo, trigger, inFlight;
  };
  const Case cases[] = {
      {"before the first hostile ship", 0, 0, 0},
      {"trigger raised before the first hostile ship", 0, 1, 0},
      {"spent, with a burst left in flight", 0, 1, 1},
      {"trigger down", 30, 0, 0},
      {"trigger down, a burst's variables left over", 30, 0, 1},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    arm(game, kGunTypes[0]);
    GameState& state = game.state();
    state.burstX = 505;  // a dot would land on the player's column if the burst moved
    state.burstY = 141;
    state.burstSize = 1;
    const GameState start = state;
    for (const Case& c : cases) {
      state = start;
      state.badMgunAmmo = c.ammo;
      state.mgunTrigger = c.trigger;
      state.burstInFlight = c.inFlight;
      const GameState before = state;
      layer.screen().page().fill(kBackground);
      EXPECT_EQ(game.machine_gun_section(), Label::L2020) << c.what;
      EXPECT_TRUE(state == before) << c.what;
      EXPECT_EQ(count_pixels(layer.screen().page(), kBackground), kPagePixels) << c.what << ": drawn";
    }
  });
}

TEST(HostileMgun, ATriggerFiresABurstFromTheHostileShipsNose) {
  for (const GunType& gun : kGunTypes) {
    HeadlessHost host;
    run_with_game(host, [&](Game& game, platform::Layer& layer) {
      arm(game, gun);
      GameState& state = game.state();
      layer.screen().page().fill(kBackground);
      EXPECT_EQ(game.machine_gun_section(), Label::L2020) << gun.type;
      EXPECT_EQ(state.badMgunAmmo, 59) << gun.type;
      EXPECT_EQ(state.burstInFlight, 1) << gun.type;
      EXPECT_EQ(state.burstY, 141) << gun.type << ": the ship's fourteenth row";
      EXPECT_EQ(state.burstX, 10) << gun.type << ": drawn from x 9, then moved";
      EXPECT_EQ(state.burstSize, gun.dots == 4 ? 1 : 2) << gun.type;
      EXPECT_TRUE(shows_burst(layer.screen().page(), 9, 141, gun.dots)) << gun.type;
    });
  }
}

TEST(HostileMgun, EachDotCrossingThePlayersColumnCostsTheDamageFrontmostFirst) {
  for (const GunType& gun : kGunTypes) {
    HeadlessHost host;
    run_with_game(host, [&](Game& game, platform::Layer& layer) {
      arm(game, gun);
      GameState& state = game.state();
      // No hostile ship is on screen: a burst outlives its ship.
      state.badActive = 0;
      state.hull = 100;
      std::vector<int> hitFrames;
      int frame = 0;
      do {
        ++frame;
        const float hull = state.hull;
        const float rear = frame == 1 ? 9 : state.burstX;
        layer.screen().page().fill(kBackground);
        ASSERT_EQ(game.machine_gun_section(), Label::L2020) << gun.type << ", frame " << frame;
        ASSERT_TRUE(shows_burst(layer.screen().page(), static_cast<int>(rear), 141, gun.dots))
            << gun.type << ", frame " << frame;
        if (state.hull != hull) {
          EXPECT_EQ(state.hull, hull - gun.damage) << gun.type << ", frame " << frame;
          hitFrames.push_back(frame);
        }
        EXPECT_EQ(state.badMgunAmmo, 59) << "the trigger stays raised, and no second burst is fired";
      } while (state.burstInFlight == 1 && frame < 1000);

      // Frame n moves the rear dot to 9 + n; the dot at offset d is on 512 at n = 503 - d.
      std::vector<int> expected;
      for (int dot = gun.dots - 1; dot >= 0; --dot) expected.push_back(503 - 2 * dot);
      EXPECT_EQ(hitFrames, expected) << gun.type;
      EXPECT_EQ(state.hull, 100 - static_cast<float>(gun.dots) * gun.damage) << gun.type;

      // The burst's last pass drew its rear dot at 520 and left it at 521.
      EXPECT_EQ(frame, 512) << gun.type;
      EXPECT_EQ(state.burstX, 521);
      EXPECT_EQ(state.mgunTrigger, 0);
      layer.screen().page().fill(kBackground);
      EXPECT_EQ(game.machine_gun_section(), Label::L2020);
      EXPECT_EQ(count_pixels(layer.screen().page(), kBackground), kPagePixels) << "a finished burst is not drawn";

      // Only the rear dot's hit sounds.
      host.advance_us(1'000'000);
      const std::vector<testing_support::SoundPiece> candidates = {tone_piece(1000, 1), tone_piece(100, 2)};
      EXPECT_EQ(pieces_heard(host.played(), candidates), (std::vector<std::string>{"1000Hz", "100Hz", "1000Hz"}))
          << gun.type;
    });
  }
}

TEST(HostileMgun, AHitThatLeavesTheHullAtZeroOrBelowGoesToTheUnitLostStage) {
  struct Case {
    const char* what;
    GunType gun;
    float burstX;  // before the move
    float hull;
    float hullAfter;
    Label next;
    bool tones;
  };
  const Case cases[] = {
      {"first dot of \"mgun 4 a\" on a hull of 2", kGunTypes[2], 505, 2, -1, Label::L5000, false},
      {"rear dot on a hull of 1", kGunTypes[0], 511, 1, 0, Label::L5000, true},
      {"front dot of \"mgun 8 b\" on a hull of 2", kGunTypes[1], 497, 2, 1, Label::L2020, false},
      {"middle dot of \"mgun 8 a\" on a hull of 3", kGunTypes[3], 503, 3, 0, Label::L5000, false},
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    run_with_game(host, [&](Game& game, platform::Layer&) {
      arm(game, c.gun);
      GameState& state = game.state();
      state.burstInFlight = 1;
      state.burstX = c.burstX;
      state.burstY = 141;
      state.hull = c.hull;
      EXPECT_EQ(game.machine_gun_section(), c.next) << c.what;
      EXPECT_EQ(state.hull, c.hullAfter) << c.what;
      host.advance_us(1'000'000);
      const std::vector<testing_support::SoundPiece> candidates = {tone_piece(1000, 1), tone_piece(100, 2)};
      const std::vector<std::string> tones = {"1000Hz", "100Hz", "1000Hz"};
      EXPECT_EQ(pieces_heard(host.played(), candidates), c.tones ? tones : std::vector<std::string>{}) << c.what;
    });
  }
}

TEST(HostileMgun, TheHitBoxIsTheSeventeenRowsFromThePlayersTop) {
  struct Case {
    float playerY;
    bool hit;
  };
  // The burst's row is 141; a player at 124 has moved 4 pixels up from where it was fired.
  const Case cases[] = {{141, true}, {125, true}, {130, true}, {124, false}, {142, false}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    arm(game, kGunTypes[1]);
    GameState& state = game.state();
    const GameState start = state;
    for (const Case& c : cases) {
      for (int dot = 0; dot < 8; ++dot) {
        state = start;
        state.burstInFlight = 1;
        state.burstY = 141;
        state.burstX = static_cast<float>(511 - 2 * dot);  // after the move, this dot is on 512
        state.playerY = c.playerY;
        state.hull = 50;
        EXPECT_EQ(game.machine_gun_section(), Label::L2020);
        EXPECT_EQ(state.hull, c.hit ? 49 : 50) << "player at y " << c.playerY << ", dot " << dot;
      }
    }
  });
}

TEST(HostileMgun, TheSixtiethBurstShowsOnceAtTheNoseAndTheGunIsSpent) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    arm(game, kGunTypes[1]);
    GameState& state = game.state();
    state.badMgunAmmo = 1;
    layer.screen().page().fill(kBackground);
    EXPECT_EQ(game.machine_gun_section(), Label::L2020);
    EXPECT_EQ(state.badMgunAmmo, 0);
    EXPECT_TRUE(shows_burst(layer.screen().page(), 9, 141, 8));
    EXPECT_EQ(state.burstX, 10);

    for (int frame = 0; frame < 600; ++frame) {
      layer.screen().page().fill(kBackground);
      game.machine_gun_section();
      ASSERT_EQ(count_pixels(layer.screen().page(), kBackground), kPagePixels) << "frame " << frame;
    }
    EXPECT_EQ(state.burstX, 10) << "never moved again";
    EXPECT_EQ(state.burstInFlight, 1);
    EXPECT_EQ(state.mgunTrigger, 1);
  });
}

TEST(HostileMgun, ATriggerRaisedByTheTrackStepFiresInTheSameFrame) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    arm(game, kGunTypes[0]);
    GameState& state = game.state();
    state.mgunTrigger = 0;
    state.badActive = 1;
    state.badHull = 40;
    state.by = 150;
    state.playerY = 150;
    step_until(game, Label::L2000, Label::L2020);
    EXPECT_EQ(state.mgunTrigger, 1);
    EXPECT_EQ(state.burstInFlight, 1);
    EXPECT_EQ(state.badMgunAmmo, 59);
    EXPECT_EQ(state.burstY, 163) << "the player's y + 13";
    EXPECT_EQ(state.burstX, 10);
  });
}

}  // namespace
