// The hostile VX-208's section: the spawn draw and the arrival at the left edge, the ship
// drawn with the ship picture (checked pixel for pixel), the arms of its first frame from
// the material table, the machine gun chosen once per game, and the acid's ticks and the
// deletion by acid. The section's draws are steered by setting the clock (and the byte the
// generator carries over a reseed) to values found with a copy of the generator.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/random_generator.h"
#include "tests/game/game_harness.h"
#include "tests/support/page_check.h"

namespace {

using namespace game_testing;
using testing_support::count_pixels;

// The ship picture, 15 rows of 8 columns: '1' light grey (7), '0' black.
constexpr std::array<const char*, 15> kShip = {
    "00011000", "01111000", "00111100", "11111110", "01111110", "01100110", "01100110", "01111110",
    "01100110", "01100110", "01111110", "11111110", "00111100", "01111000", "00011000"};

constexpr int kPagePixels = platform::kPageWidth * platform::kPageHeight;
constexpr std::uint8_t kBackground = 9;  // stands for whatever the frame drew before the section

// One random draw of the section: its range and the whole number wanted (nullopt: any).
struct Draw {
  long double range;
  std::optional<float> value;
};

// Sets the clock, and the byte the generator keeps across a reseed, so that the draws,
// each made right after its own reseed from the clock, come out as wanted. The reading
// holds while no virtual time passes, which the section never makes pass.
void arrange_draws(HeadlessHost& host, platform::Layer& layer, const std::vector<Draw>& draws) {
  constexpr long readingsPerDay = 1'572'480;  // 86,400 s in steps of 1/18.2 s
  const std::uint32_t carried = layer.random().state() & ~0xFFu;
  // Each reading gives another seed; the carried byte makes 256 tries of each.
  for (long k = 0; k < readingsPerDay; ++k) {
    const auto ms = static_cast<std::uint32_t>(std::llround(static_cast<double>(k) * 1000.0 / 18.2));
    layer.clock().set_origin(ms, host.process_ms());
    const float reading = layer.seconds_since_midnight();
    for (std::uint32_t low = 0; low < 256; ++low) {
      platform::RandomGenerator copy;
      copy.set_state(carried | low);
      bool all = true;
      for (const Draw& draw : draws) {
        copy.seed_random(reading);
        const float value = platform::floor_value(static_cast<float>(copy.next_random() * draw.range));
        if (draw.value && value != *draw.value) {
          all = false;
          break;
        }
      }
      if (all) {
        layer.random().set_state(carried | low);
        return;
      }
    }
  }
  FAIL() << "no clock reading gives the wanted draws";
}

const Draw kArrival{900, 1};
const Draw kAnyMaterial{53, std::nullopt};
const Draw kAnyGun{4, std::nullopt};

// Whether the page shows the ship with its top-left at (x, y) on the background, and
// nothing else changed; names the first differing pixel.
::testing::AssertionResult shows_ship_at(const platform::Page& page, int x, int y) {
  int onPage = 0;
  for (int row = 0; row < 15; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (!platform::Page::contains(x + column, y + row)) continue;
      ++onPage;
      const int want = kShip[static_cast<std::size_t>(row)][column] == '1' ? 7 : 0;
      const int got = page.at(x + column, y + row);
      if (got != want) {
        return ::testing::AssertionFailure() << "cell " << column << ", " << row << " at (" << x + column << ", "
                                             << y + row << ") is " << got << ", not " << want;
      }
    }
  }
  const int background = count_pixels(page, kBackground);
  if (background != kPagePixels - onPage) {
    return ::testing::AssertionFailure() << kPagePixels - onPage - background << " pixels outside the ship changed";
  }
  return ::testing::AssertionSuccess();
}

// A deployed game (the pictures written, the player at 512, 128) and its state then.
void deploy(Game& game) { ASSERT_EQ(game.step(Label::L300), Label::L1000); }

TEST(HostileShip, WithoutAShipADrawOtherThan1GoesToTheShotStepAndChangesNothingElse) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    deploy(game);
    GameState& state = game.state();
    // Acid with a hull of 0, as before the first arrival: no ship is there to delete.
    state.acidFlag = 1;
    state.acidTick = 74;
    const GameState before = state;
    for (const float draw : {0.0f, 2.0f, 450.0f, 899.0f}) {
      state = before;
      arrange_draws(host, layer, {{900, draw}});
      layer.screen().page().fill(kBackground);
      EXPECT_EQ(game.hostile_section(), Label::L2110) << "draw " << draw;
      GameState expected = before;
      expected.badRoll = draw;
      EXPECT_TRUE(state == expected) << "draw " << draw << ": only the spawn draw changes";
      EXPECT_EQ(count_pixels(layer.screen().page(), kBackground), kPagePixels) << "draw " << draw << ": drawn";
    }
    EXPECT_EQ(state.bx, 0);
    EXPECT_EQ(state.by, 0);
    EXPECT_EQ(state.badHull, 0);
    EXPECT_EQ(state.kills, 0);
  });
}

TEST(HostileShip, ADrawOf1BringsAShipAtTheLeftEdgeDrawnAt1And320) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    deploy(game);
    GameState& state = game.state();
    state.playerY = 320;  // level with the arrival, so the laser's level test goes on at 2120
    arrange_draws(host, layer, {kArrival, kAnyMaterial, kAnyGun});
    layer.screen().page().fill(kBackground);
    EXPECT_EQ(game.hostile_section(), Label::L2120) << "the section ends at the level test";
    EXPECT_EQ(state.badRoll, 1);
    EXPECT_EQ(state.badActive, 1);
    EXPECT_EQ(state.bx, 1);
    EXPECT_EQ(state.by, 320);
    EXPECT_TRUE(shows_ship_at(layer.screen().page(), 1, 320));
  });
}

TEST(HostileShip, AShipOnScreenIsDrawnWhereItIsAndADrawOf1BringsNoOther) {
  struct Case {
    float by;
  };
  const Case cases[] = {{320}, {100}, {0}, {-5}, {340}, {-15}, {350}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    deploy(game);
    GameState& state = game.state();
    state.badActive = 1;
    state.bx = 1;
    state.badLaser = "iron";
    state.badHull = 40;
    state.badLaserPower = 5;
    state.badMaterialRoll = 30;
    state.mgunChosen = 1;
    for (const Case& c : cases) {
      state.by = c.by;
      state.playerY = c.by;
      arrange_draws(host, layer, {kArrival, kAnyMaterial});
      const GameState before = state;
      layer.screen().page().fill(kBackground);
      EXPECT_EQ(game.hostile_section(), Label::L2120) << "y " << c.by;
      GameState expected = before;
      expected.badRoll = 1;
      EXPECT_TRUE(state == expected) << "y " << c.by << ": no arrival, no arming";
      EXPECT_TRUE(shows_ship_at(layer.screen().page(), 1, static_cast<int>(c.by))) << "y " << c.by;
    }
  });
}

TEST(HostileShip, FirstFrameArmsTheShipFromTheMaterialTable) {
  struct Row {
    int first, last;
    const char* laser;
    float hull, power, powerAgainstLattice;
  };
  // A draw of 2 falls between the uranium and graphene rows of the table; it arms
  // graphene, so that every new ship has a material, a hull and a power of its own.
  const Row rows[] = {
      {0, 0, "plutonium", 60, 80, 80}, {1, 1, "uranium", 50, 68, 68},   {2, 6, "graphene", 80, 15, 15},
      {7, 11, "thermites", 25, 25, 0}, {12, 20, "lithium", 15, 10, 10}, {21, 41, "iron", 40, 5, 5},
      {42, 52, "steel", 40, 15, 15},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    deploy(game);
    GameState& state = game.state();
    state.mgunChosen = 1;
    // The previous ship's arms, which a new ship must not keep.
    state.badLaser = "previous";
    state.badHull = -2;
    state.badLaserPower = 99;
    const GameState start = state;
    for (const Row& row : rows) {
      for (int draw = row.first; draw <= row.last; ++draw) {
        for (const float lattice : {0.0f, 1.0f}) {
          state = start;
          state.latticeHull = lattice;
          arrange_draws(host, layer, {kArrival, {53, static_cast<float>(draw)}});
          game.hostile_section();
          const float power = lattice == 1 ? row.powerAgainstLattice : row.power;
          EXPECT_EQ(state.badMaterialRoll, draw);
          EXPECT_EQ(state.badLaser, row.laser) << "draw " << draw;
          EXPECT_EQ(state.badHull, row.hull) << "draw " << draw;
          EXPECT_EQ(state.badLaserPower, power) << "draw " << draw << ", lattice hull " << lattice;

          // A lattice hull bought or lost later leaves the ship on screen as it was armed.
          state.latticeHull = 1 - lattice;
          game.hostile_section();
          EXPECT_EQ(state.badLaser, row.laser) << "draw " << draw << ", second frame";
          EXPECT_EQ(state.badHull, row.hull) << "draw " << draw << ", second frame";
          EXPECT_EQ(state.badLaserPower, power) << "draw " << draw << ", second frame";
        }
      }
    }
  });
}

TEST(HostileShip, TheMachineGunIsChosenInTheFirstShipsFirstFrameAndNeverAgain) {
  struct Gun {
    const char* type;
    float damage;
  };
  const Gun guns[] = {{"mgun 4 b", 1}, {"mgun 8 b", 1}, {"mgun 4 a", 3}, {"mgun 8 a", 3}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    deploy(game);
    GameState& state = game.state();
    const GameState start = state;
    for (int roll = 0; roll < 4; ++roll) {
      const Gun& gun = guns[roll];
      state = start;
      arrange_draws(host, layer, {kArrival, kAnyMaterial, {4, static_cast<float>(roll)}});
      game.hostile_section();
      EXPECT_EQ(state.mgunChosen, 1);
      EXPECT_EQ(state.mgunRoll, roll);
      EXPECT_EQ(state.badMgun, gun.type);
      EXPECT_EQ(state.badMgunAmmo, 60) << gun.type;
      EXPECT_EQ(state.badMgunDamage, gun.damage) << gun.type;

      // The bursts spent and the ship deleted: the next ship, whose draws would choose
      // another gun, brings neither a new gun nor new bursts.
      state.badMgunAmmo = 0;
      state.badActive = 0;
      state.badRoll = 0;
      arrange_draws(host, layer, {kArrival, kAnyMaterial, {4, static_cast<float>((roll + 1) % 4)}});
      game.hostile_section();
      EXPECT_EQ(state.badActive, 1) << "the second ship arrived";
      EXPECT_EQ(state.mgunRoll, roll);
      EXPECT_EQ(state.badMgun, gun.type);
      EXPECT_EQ(state.badMgunAmmo, 0) << gun.type << ": the bursts are never refilled";
    }
  });
}

TEST(HostileShip, AcidCosts3HullPointsInEvery75thFrameItCounts) {
  struct Case {
    float tickAtStrike;
    int framesToFirstLoss;
  };
  const Case cases[] = {{0, 75}, {40, 35}, {74, 1}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    deploy(game);
    GameState& state = game.state();
    state.badActive = 1;
    state.bx = 1;
    state.by = 128;
    state.mgunChosen = 1;
    for (const Case& c : cases) {
      state.badHull = 80;
      state.acidFlag = 1;
      state.acidTick = c.tickAtStrike;
      std::vector<int> lossFrames;
      for (int frame = 1; frame <= c.framesToFirstLoss + 150; ++frame) {
        const float hull = state.badHull;
        game.hostile_section();
        if (state.badHull != hull) {
          EXPECT_EQ(state.badHull, hull - 3) << "frame " << frame;
          EXPECT_EQ(state.acidTick, 0) << "frame " << frame;
          lossFrames.push_back(frame);
        }
      }
      const std::vector<int> expected = {c.framesToFirstLoss, c.framesToFirstLoss + 75, c.framesToFirstLoss + 150};
      EXPECT_EQ(lossFrames, expected) << "acid struck at tick " << c.tickAtStrike;
      EXPECT_EQ(state.badActive, 1);
    }

    // Without acid the counter stands and the hull keeps its points.
    state.acidFlag = 0;
    state.acidTick = 74;
    for (int frame = 0; frame < 100; ++frame) game.hostile_section();
    EXPECT_EQ(state.acidTick, 74);
    EXPECT_EQ(state.badHull, 71);
  });
}

TEST(HostileShip, AcidDeletesAShipItBringsToZeroAndTheFrameGoesOnAtTheLevelTest) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    deploy(game);
    GameState& state = game.state();
    state.badActive = 1;
    state.badRoll = 1;
    state.bx = 1;
    state.by = 200;
    state.playerY = 200;
    state.mgunChosen = 1;
    state.badHull = 3;
    state.acidFlag = 1;
    state.acidTick = 74;
    state.kills = 7;
    state.score = 1000;
    arrange_draws(host, layer, {{900, 5}});
    EXPECT_EQ(game.hostile_section(), Label::L2120) << "the level test runs also in the frame of the deletion";
    EXPECT_EQ(state.badHull, 0);
    EXPECT_EQ(state.badRoll, 0);
    EXPECT_EQ(state.badActive, 0);
    EXPECT_EQ(state.acidFlag, 0);
    EXPECT_EQ(state.acidTick, 0);
    EXPECT_EQ(state.kills, 8);
    EXPECT_EQ(state.score, 1200);
    EXPECT_EQ(state.by, 200) << "the last place stays";

    // The next frame may already bring the next ship.
    arrange_draws(host, layer, {kArrival, {53, 42}});
    game.hostile_section();
    EXPECT_EQ(state.badActive, 1);
    EXPECT_EQ(state.by, 320);
    EXPECT_EQ(state.badLaser, "steel");
    EXPECT_EQ(state.badHull, 40);
    EXPECT_EQ(state.kills, 8);
  });
}

TEST(HostileShip, AcidLeftByTheLastShipActsOnTheNextFromItsFirstFrame) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    deploy(game);
    GameState& state = game.state();
    // As a nuke kill leaves it: the ship gone, the acid and its counter still set.
    state.mgunChosen = 1;
    state.acidFlag = 1;
    state.acidTick = 74;
    state.badHull = -10;
    arrange_draws(host, layer, {kArrival, {53, 42}});
    game.hostile_section();
    EXPECT_EQ(state.badActive, 1);
    EXPECT_EQ(state.badLaser, "steel");
    EXPECT_EQ(state.badHull, 37) << "armed with 40, then the acid's first loss";
    EXPECT_EQ(state.acidTick, 0);
    EXPECT_EQ(state.acidFlag, 1);
  });
}

TEST(HostileShip, InABattleFrameTheShipIsDrawnOverTheAcidMark) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    deploy(game);
    GameState& state = game.state();
    state.badActive = 1;
    state.bx = 1;
    state.by = 200;
    state.playerY = 200;
    state.mgunChosen = 1;
    state.badHull = 40;
    state.acidFlag = 1;
    step_until(game, Label::L2000, Label::L2020);
    const platform::Page& page = layer.screen().page();
    // The mark runs down column 3 from the ship's top for 17 rows; the ship covers 15.
    for (int row = 0; row < 15; ++row) {
      const int want = kShip[static_cast<std::size_t>(row)][2] == '1' ? 7 : 0;
      EXPECT_EQ(page.at(3, 200 + row), want) << "row " << row;
    }
    EXPECT_EQ(page.at(3, 215), 2);
    EXPECT_EQ(page.at(3, 216), 2);
    EXPECT_EQ(page.at(3, 217), 0);
  });
}

}  // namespace
