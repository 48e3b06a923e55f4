// Brown-enemy kills and the material credit: every roll of the material table through the
// shot and laser kills of the three slots (slot freed, material pending, score and gem of
// the laser kill, the end labels back to label 1000), and every row of the credit table
// at both rates.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/game/arranged_draws.h"
#include "tests/game/game_harness.h"
#include "tests/support/page_check.h"

namespace {

using namespace game_testing;
using game::BrownSlot;
using game::kBrownSlots;
using game::Weapon;
using testing_support::count_pixels;

constexpr int kPagePixels = platform::kPageWidth * platform::kPageHeight;
constexpr std::uint8_t kBackground = 5;  // no gem colour
constexpr const char* kEarlierDrop = "earlier drop";
constexpr float kEarlierColour = 3;

// The material table: roll ranges, material and gem colour.
struct MaterialCase {
  int first, last;
  const char* material;  // nullptr: nothing is chosen
  int colour;
};
constexpr std::array<MaterialCase, 12> kMaterials = {{
    {0, 7, "iron", 8},      {8, 11, "steel", 7},    {12, 14, "graphene", 8}, {15, 20, "thermites", 15},
    {21, 21, "uranium", 2}, {22, 22, "plutonium", 9}, {23, 25, "lithium", 7}, {26, 30, "silver", 7},
    {31, 34, "gold", 14},   {35, 39, "diamond", 15}, {40, 44, "platinum", 15}, {45, 49, nullptr, 0},
}};

const MaterialCase& material_of(int roll) {
  for (const MaterialCase& m : kMaterials) {
    if (roll >= m.first && roll <= m.last) return m;
  }
  return kMaterials.back();
}

// Whether the page shows the gem in `colour` with its top-left at (left, top) where it
// lies on the page, and nothing else differs from the background.
::testing::AssertionResult shows_gem(const platform::Page& page, int left, int top, int colour) {
  constexpr std::array<const char*, 4> kGem = {"0cc0", "cccc", "cccc", "0cc0"};
  int onPage = 0;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const int px = left + column, py = top + row;
      if (px < 0 || px >= platform::kPageWidth || py < 0 || py >= platform::kPageHeight) continue;
      ++onPage;
      const int want = kGem[static_cast<std::size_t>(row)][column] == 'c' ? colour : 0;
      if (page.at(px, py) != want) {
        return ::testing::AssertionFailure() << "gem pixel " << column << ", " << row << " at (" << px << ", " << py
                                             << ") is " << int{page.at(px, py)} << ", not " << want;
      }
    }
  }
  if (count_pixels(page, kBackground) != kPagePixels - onPage) {
    return ::testing::AssertionFailure() << "points drawn outside the gem";
  }
  return ::testing::AssertionSuccess();
}

TEST(BrownKills, EveryRollThroughShotAndLaserKillsOfEachSlot) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    for (const Weapon weapon : {Weapon::shot, Weapon::laser}) {
      const bool laser = weapon == Weapon::laser;
      for (int roll = 0; roll < 50; ++roll) {
        const BrownSlot& slot = kBrownSlots[static_cast<std::size_t>(roll % 3)];
        const MaterialCase& expected = material_of(roll);
        SCOPED_TRACE(::testing::Message() << (laser ? "laser" : "shot") << " kill of slot "
                                          << static_cast<char>('A' + roll % 3) << ", roll " << roll);
        // An enemy in the slot, a weapon in flight and an earlier material pending.
        for (const BrownSlot& other : kBrownSlots) {
          s.*other.active = 1;
          s.*other.roll = 1;
          s.*other.x = 300;
          s.*other.y = 100;
        }
        s.*slot.x = static_cast<float>(40 + roll * 9);
        s.*slot.y = static_cast<float>(60 + roll * 5);
        s.dropMaterial = kEarlierDrop;
        s.dropColour = kEarlierColour;
        s.dropX = s.dropY = -99;
        s.score = 1000;
        s.kills = 7;
        s.playerShotInFlight = s.playerLaserInFlight = 1;
        s.playerShotX = 200;
        s.playerLaserX = 201;
        const GameState before = s;
        layer.screen().page().fill(kBackground);
        ASSERT_TRUE(arrange_draw(host, layer, 50, static_cast<float>(roll)));

        // The shot's block begins at its own label and runs on into its end label; the
        // laser's has no label and returns its end label. Both ends go on at label 1000.
        const Label end = laser ? game.laser_kill_block(slot) : game.step(slot.shotKill);
        EXPECT_EQ(end, laser ? slot.laserKillEnd : slot.shotKillEnd);
        EXPECT_EQ(game.step(end), Label::L1000);

        EXPECT_EQ(s.materialRoll, static_cast<float>(roll));
        EXPECT_EQ(s.*slot.roll, 0);
        EXPECT_EQ(s.*slot.active, 0);
        EXPECT_EQ(s.*slot.x, before.*slot.x) << "the position stays with the freed slot";
        for (const BrownSlot& other : kBrownSlots) {
          if (&other != &slot) {
            EXPECT_EQ(s.*other.active, 1) << "another slot freed";
          }
        }
        EXPECT_EQ(s.dropMaterial, expected.material != nullptr ? expected.material : kEarlierDrop);
        EXPECT_EQ(s.dropColour, laser && expected.material != nullptr ? static_cast<float>(expected.colour)
                                                                       : kEarlierColour);
        EXPECT_EQ(s.score, laser ? 1050 : 1000);
        EXPECT_EQ(s.kills, 7) << "a brown enemy is no hostile ship";
        EXPECT_EQ(s.playerShotInFlight, 1);
        EXPECT_EQ(s.playerLaserInFlight, 1);
        EXPECT_EQ(s.playerShotX, 200) << "the weapon stays where it is";
        EXPECT_EQ(s.playerLaserX, 201);

        const platform::Page& page = layer.screen().page();
        if (laser && expected.material != nullptr) {
          EXPECT_EQ(s.dropX, before.*slot.x);
          EXPECT_EQ(s.dropY, before.*slot.y);
          EXPECT_TRUE(shows_gem(page, static_cast<int>(s.dropX), static_cast<int>(s.dropY), expected.colour));
        } else {
          EXPECT_EQ(s.dropX, -99);
          EXPECT_EQ(s.dropY, -99);
          EXPECT_EQ(count_pixels(page, kBackground), kPagePixels) << "a gem without a material, or for a shot";
        }
      }
    }
  });
}

TEST(BrownKills, GemLowOnTheScreenDrawsOnlyItsPointsOnThePage) {
  struct Case {
    float atY;
    int yellow;  // gem pixels on the page: rows of 2, 4, 4 and 2
  };
  const Case cases[] = {{346, 12}, {347, 10}, {349, 2}, {350, 0}, {505, 0}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    for (const Case& c : cases) {
      s.activeC = s.rollC = 1;
      s.xC = 630;
      s.yC = c.atY;
      layer.screen().page().fill(kBackground);
      ASSERT_TRUE(arrange_draw(host, layer, 50, 31));  // gold: yellow
      EXPECT_EQ(game.laser_kill_block(kBrownSlots[2]), Label::L1731);
      EXPECT_EQ(s.dropY, c.atY);
      EXPECT_TRUE(shows_gem(layer.screen().page(), 630, static_cast<int>(c.atY), 14)) << "y " << c.atY;
      EXPECT_EQ(count_pixels(layer.screen().page(), 14), c.yellow) << "y " << c.atY;
    }
  });
}

TEST(BrownKills, CreditPaysEachMaterialOnceAtTheRatesOfItsSection) {
  struct Case {
    const char* material;
    float GameState::*account;
    float atShot, atLaser;
    const char* status;  // nullptr: the earlier text stands
  };
  const Case cases[] = {
      {"iron", &GameState::ironStock, 2, 2, "iron acquired"},
      {"steel", &GameState::steelStock, 2, 2, "steel acquired"},
      {"lithium", &GameState::lithiumStock, 2, 2, "lithium acquired"},
      {"uranium", &GameState::uraniumStock, 1, 1, "uranium acquired"},
      {"plutonium", &GameState::plutoniumStock, 1, 1, "plutonium acquired"},
      {"thermites", &GameState::thermitesStock, 4, 4, "thermites acquired"},
      {"graphene", &GameState::grapheneStock, 2, 2, "graphene acquired"},
      {"silver", &GameState::money, 100, 600, nullptr},
      {"gold", &GameState::money, 350, 750, nullptr},
      {"diamond", &GameState::money, 800, 1500, nullptr},
      {"platinum", &GameState::money, 1500, 3000, nullptr},
  };
  constexpr std::array<float GameState::*, 8> kAccounts = {
      &GameState::money,          &GameState::ironStock,     &GameState::steelStock,   &GameState::grapheneStock,
      &GameState::thermitesStock, &GameState::lithiumStock, &GameState::uraniumStock, &GameState::plutoniumStock};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer&) {
    GameState& s = game.state();
    s.money = 123456;  // no upper limit: credits add to any value
    s.ironStock = 99999;
    const GameState start = s;
    for (const Weapon rates : {Weapon::shot, Weapon::laser}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.material << " at the " << (rates == Weapon::laser ? "laser" : "shot")
                                          << " rates");
        s = start;
        s.dropMaterial = c.material;
        s.statusMessage = "earlier text";
        game.material_credit(rates);
        for (const auto account : kAccounts) {
          const float paid = account == c.account ? (rates == Weapon::laser ? c.atLaser : c.atShot) : 0;
          EXPECT_EQ(s.*account, start.*account + paid);
        }
        EXPECT_EQ(s.statusMessage, c.status != nullptr ? c.status : "earlier text");
        EXPECT_EQ(s.dropMaterial, "");

        // Once credited, nothing is pending: a second credit pays nothing.
        const GameState after = s;
        game.material_credit(rates);
        EXPECT_TRUE(s == after) << "a second credit changed the state";
      }
    }

    // Texts are compared byte for byte: other spellings are no material and stay pending.
    for (const char* other : {"Iron", "iron ", "gold\n", "nuke", "earlier drop"}) {
      s = start;
      s.dropMaterial = other;
      game.material_credit(Weapon::shot);
      game.material_credit(Weapon::laser);
      EXPECT_TRUE(s.money == start.money && s.ironStock == start.ironStock && s.statusMessage == start.statusMessage)
          << "\"" << other << "\" was credited";
      EXPECT_EQ(s.dropMaterial, other);
    }
  });
}

TEST(BrownKills, KillWithNoMaterialKeepsThePendingOneForALaterCredit) {
  // A laser kill's diamond is pending; a shot kill rolls 47 and keeps it; the shot
  // section's credit then pays it at the shot rates. A later kill's material replaces an
  // uncredited one.
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& s = game.state();
    const float money = s.money;
    s.activeA = s.rollA = s.activeB = s.rollB = 1;
    ASSERT_TRUE(arrange_draw(host, layer, 50, 36));
    game.laser_kill_block(kBrownSlots[0]);
    ASSERT_EQ(s.dropMaterial, "diamond");
    ASSERT_TRUE(arrange_draw(host, layer, 50, 47));
    game.step(Label::L2370);
    EXPECT_EQ(s.dropMaterial, "diamond");
    game.material_credit(Weapon::shot);
    EXPECT_EQ(s.money, money + 800) << "paid at the rates of the section that credits";

    s.activeC = s.rollC = 1;
    s.activeA = s.rollA = 1;
    ASSERT_TRUE(arrange_draw(host, layer, 50, 2));
    game.step(Label::L2380);
    ASSERT_TRUE(arrange_draw(host, layer, 50, 43));
    game.laser_kill_block(kBrownSlots[0]);
    EXPECT_EQ(s.dropMaterial, "platinum") << "the iron was lost without a credit";
    game.material_credit(Weapon::laser);
    EXPECT_EQ(s.money, money + 800 + 3000);
    EXPECT_EQ(s.ironStock, 50);
  });
}

TEST(BrownKills, ShotKillRestartsTheFrameAndTheNextPassOfTheShotCredits) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    ASSERT_EQ(game.step(Label::L300), Label::L1000);
    GameState& s = game.state();
    const float money = s.money;
    s.activeA = s.rollA = 1;
    s.xA = 100;
    s.yA = 200;
    s.ammoType = "mgun 4 b";
    s.ammoCount = 5;
    s.playerShotInFlight = 1;
    s.playerShotX = 104;  // 103 after its move: the first column that reaches slot A
    s.playerShotY = 210;
    ASSERT_TRUE(arrange_draw(host, layer, 50, 37));  // diamond
    ASSERT_EQ(game.step(Label::L2020), Label::L2360);
    ASSERT_EQ(game.step(Label::L2360), Label::L1710);
    ASSERT_EQ(game.step(Label::L1710), Label::L1000);
    EXPECT_EQ(s.activeA, 0);
    EXPECT_EQ(s.dropMaterial, "diamond");
    EXPECT_EQ(s.money, money) << "never credited in the frame of its kill";
    EXPECT_EQ(s.playerShotX, 103);

    // With no ammunition left the shot section stops short of its credit.
    s.ammoCount = 0;
    EXPECT_EQ(game.step(Label::L2020), Label::L2010);
    EXPECT_EQ(s.dropMaterial, "diamond");
    EXPECT_EQ(s.playerShotX, 103);

    // The next pass misses the freed slot and credits at the shot rates.
    s.ammoCount = 5;
    EXPECT_EQ(game.step(Label::L2020), Label::L2010);
    EXPECT_EQ(s.playerShotX, 102);
    EXPECT_EQ(s.money, money + 800);
    EXPECT_EQ(s.dropMaterial, "");
  });
}

}  // namespace
