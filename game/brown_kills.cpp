// The brown-enemy kills and the material they yield. A kill frees its slot, rolls a
// material from the material table and leaves it pending; a laser kill also scores 50 and
// drops a gem where the enemy stood. Every kill ends the frame through its end label
// (1710, 1720, 1730 for the shot; 1711, 1721, 1731 for the laser), which goes on at label
// 1000. A later frame's material credit turns the pending material into stock, with a
// status text, or into money at the rates of the weapon section that runs it.
#include <array>
#include <string_view>

#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 15000.
constexpr unsigned kSourcePage = 15;
namespace {

// The roll ranges (inclusive) and what each yields; a roll above the last range yields
// nothing and leaves an earlier pending material standing.
struct MaterialRow {
  float firstRoll;
  float lastRoll;
  std::string_view material;
  float gemColour;
};

constexpr std::array<MaterialRow, 11> kMaterialTable = {{
    {0, 7, "iron", 8},
    {8, 11, "steel", 7},
    {12, 14, "graphene", 8},
    {15, 20, "thermites", 15},
    {21, 21, "uranium", 2},
    {22, 22, "plutonium", 9},
    {23, 25, "lithium", 7},
    {26, 30, "silver", 7},
    {31, 34, "gold", 14},
    {35, 39, "diamond", 15},
    {40, 44, "platinum", 15},
}};

constexpr float kMaterialRolls = 50;
constexpr float kLastYieldingRoll = 44;
constexpr float kLaserKillScore = 50;

// What a pending material is worth. The laser-element materials fill the store's stocks
// (the same at both rates) and announce themselves; the precious ones are money only, and
// an earlier status text stands.
struct CreditRow {
  std::string_view material;
  float GameState::*account;
  float atShotRates;
  float atLaserRates;
  std::string_view statusText;  // empty: the status text is left as it is
};

constexpr std::array<CreditRow, 11> kCreditTable = {{
    {"iron", &GameState::ironStock, 2, 2, "iron acquired"},
    {"steel", &GameState::steelStock, 2, 2, "steel acquired"},
    {"lithium", &GameState::lithiumStock, 2, 2, "lithium acquired"},
    {"uranium", &GameState::uraniumStock, 1, 1, "uranium acquired"},
    {"plutonium", &GameState::plutoniumStock, 1, 1, "plutonium acquired"},
    {"thermites", &GameState::thermitesStock, 4, 4, "thermites acquired"},
    {"graphene", &GameState::grapheneStock, 2, 2, "graphene acquired"},
    {"silver", &GameState::money, 100, 600, ""},
    {"gold", &GameState::money, 350, 750, ""},
    {"diamond", &GameState::money, 800, 1500, ""},
    {"platinum", &GameState::money, 1500, 3000, ""},
}};

// The 4 by 4 gem, column by column from the left, each column from the top: true where it
// shows the material's colour, false where it paints black.
constexpr std::array<std::array<bool, 4>, 4> kGem = {{
    {false, true, true, false},
    {true, true, true, true},
    {true, true, true, true},
    {false, true, true, false},
}};

}  // namespace

Label Game::shot_kill_block(const BrownSlot& slot) { return brown_kill(slot, Weapon::shot); }

Label Game::laser_kill_block(const BrownSlot& slot) { return brown_kill(slot, Weapon::laser); }

// The weapon that made the kill stays in flight where it is; only the slot is freed.
Label Game::brown_kill(const BrownSlot& slot, Weapon weapon) {
  const bool byLaser = weapon == Weapon::laser;
  if (byLaser) STMT(score = stored(score + static_cast<Ext>(kLaserKillScore)));
  STMT(this->*slot.roll = 0);
  STMT(this->*slot.active = 0);
  STMT(layer_.seed_random(layer_.seconds_since_midnight()));
  STMT(materialRoll = random_whole(kMaterialRolls));
  for (const MaterialRow& row : kMaterialTable) {
    if (TEST(materialRoll >= row.firstRoll && materialRoll <= row.lastRoll)) {
      STMT(dropMaterial = row.material);
      if (byLaser) STMT(dropColour = row.gemColour);
    }
  }
  if (byLaser && !TEST(materialRoll > kLastYieldingRoll)) {
    STMT(dropX = this->*slot.x);
    STMT(dropY = this->*slot.y);
    for (std::size_t column = 0; column < kGem.size(); ++column) {
      for (std::size_t row = 0; row < kGem[column].size(); ++row) {
        STMT(layer_.draw_point(stored(dropX + static_cast<Ext>(column)), stored(dropY + static_cast<Ext>(row)),
                               kGem[column][row] ? dropColour : 0.0f));
      }
    }
  }
  return byLaser ? slot.laserKillEnd : slot.shotKillEnd;
}

// Every row is tested, also after a match; the match empties the pending material, so at
// most one row pays.
void Game::material_credit(Weapon rates) {
  for (const CreditRow& row : kCreditTable) {
    if (TEST(dropMaterial == row.material)) {
      if (!row.statusText.empty()) STMT(statusMessage = row.statusText);
      const Ext amount = rates == Weapon::laser ? row.atLaserRates : row.atShotRates;
      STMT(this->*row.account = stored(this->*row.account + amount));
      STMT(dropMaterial = "");
    }
  }
}

Label Game::label_2360() {
  LABEL();
  return shot_kill_block(kBrownSlots[0]);
}

Label Game::label_1710() {
  LABEL();
  JUMP(Label::L1000);
}

Label Game::label_2370() {
  LABEL();
  return shot_kill_block(kBrownSlots[1]);
}

Label Game::label_1720() {
  LABEL();
  JUMP(Label::L1000);
}

Label Game::label_2380() {
  LABEL();
  return shot_kill_block(kBrownSlots[2]);
}

Label Game::label_1730() {
  LABEL();
  JUMP(Label::L1000);
}

Label Game::label_1711() {
  LABEL();
  JUMP(Label::L1000);
}

Label Game::label_1721() {
  LABEL();
  JUMP(Label::L1000);
}

Label Game::label_1731() {
  LABEL();
  JUMP(Label::L1000);
}

}  // namespace game
