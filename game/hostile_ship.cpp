// The hostile VX-208's section of the battle frame: its arrival at the left edge on a spawn
// draw of 1, its drawing with the ship picture (label 1110), the arms of its first frame
// from the material table, the machine gun chosen once for the whole game (label 1810),
// and the acid that eats its hull until it is deleted (label 1820). With no ship on screen
// and none arriving the section goes straight to the hostile laser's shot step (2110);
// otherwise it ends at the laser's level test, also in the frame of a deletion by acid.
//
// The ship's height is moved only by the hostile laser's track step, not here.
#include <array>
#include <string_view>

#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 10000.
constexpr unsigned kSourcePage = 10;
namespace {

// What a new hostile ship is armed with, by its material draw (both ends included).
struct BadMaterial {
  float firstDraw;
  float lastDraw;
  std::string_view laser;
  float hull;
  float laserPower;
  bool latticeHullStopsLaser;  // the power is 0 against a lattice hull fitted at arming
};

// A draw of 2 arms graphene: the graphene row starts right after the uranium one, so a
// new ship always gets a material, a hull above 0 and a laser power of its own.
constexpr std::array<BadMaterial, 7> kBadMaterials = {{
    {0, 0, "plutonium", 60, 80, false},
    {1, 1, "uranium", 50, 68, false},
    {2, 6, "graphene", 80, 15, false},
    {7, 11, "thermites", 25, 25, true},
    {12, 20, "lithium", 15, 10, false},
    {21, 41, "iron", 40, 5, false},
    {42, 52, "steel", 40, 15, false},
}};

// The machine gun of the whole game, by its draw.
struct BadMachineGun {
  float draw;
  std::string_view type;
  float bursts;
  float damagePerDot;
};

constexpr std::array<BadMachineGun, 4> kBadMachineGuns = {{
    {0, "mgun 4 b", 60, 1},
    {1, "mgun 8 b", 60, 1},
    {2, "mgun 4 a", 60, 3},
    {3, "mgun 8 a", 60, 3},
}};

constexpr Ext kSpawnRange = 900;
constexpr Ext kMaterialRange = 53;
constexpr Ext kMachineGunRange = 4;
constexpr float kArrivalX = 1;
constexpr float kArrivalY = 320;
constexpr float kAcidTicksPerLoss = 75;
constexpr Ext kAcidLoss = 3;
constexpr Ext kAcidKillScore = 200;

}  // namespace

Label Game::hostile_section() {
  // The spawn draw is made in every frame, also while a ship is on screen.
  STMT(layer_.seed_random(layer_.seconds_since_midnight()));
  STMT(badRoll = random_whole(kSpawnRange));
  if (!TEST(badActive == 1)) {
    if (TEST(badRoll != 1)) JUMP(Label::L2110);
    STMT(bx = kArrivalX);
    STMT(by = kArrivalY);
  }

  LABEL();  // 1110: the ship, black cells included, over whatever the frame drew there
  draw_ship(bx, by);
  if (!TEST(badActive == 1)) {
    STMT(layer_.seed_random(layer_.seconds_since_midnight()));
    STMT(badMaterialRoll = random_whole(kMaterialRange));
    STMT(badActive = 1);
    for (const BadMaterial& material : kBadMaterials) {
      if (TEST(badMaterialRoll >= material.firstDraw && badMaterialRoll <= material.lastDraw)) {
        STMT(badLaser = material.laser);
        STMT(badHull = material.hull);
        STMT(badLaserPower = material.laserPower);
        if (material.latticeHullStopsLaser && TEST(latticeHull == 1)) STMT(badLaserPower = 0);
      }
    }
  }

  LABEL();  // 1810: one machine gun serves every hostile ship of the game
  if (TEST(mgunChosen != 1)) {
    STMT(layer_.seed_random(layer_.seconds_since_midnight()));
    STMT(mgunRoll = random_whole(kMachineGunRange));
    STMT(mgunChosen = 1);
    for (const BadMachineGun& gun : kBadMachineGuns) {
      if (TEST(mgunRoll == gun.draw)) {
        STMT(badMgun = gun.type);
        STMT(badMgunAmmo = gun.bursts);
        STMT(badMgunDamage = gun.damagePerDot);
      }
    }
  }

  LABEL();  // 1820: acid costs 3 hull points every 75th frame it is on the ship
  if (TEST(acidFlag == 1)) {
    STMT(acidTick = stored(acidTick + 1.0L));
    if (TEST(acidTick == kAcidTicksPerLoss)) {
      STMT(badHull = stored(badHull - kAcidLoss));
      STMT(acidTick = 0);
    }
    if (TEST(badHull <= 0)) delete_hostile_ship(kAcidKillScore);
  }
  return level_test();
}

// The ship's deletion, the same steps for its four causes: acid, the player's shot and
// the laser lift the acid and score their points; the nuke blast (no points) does neither.
void Game::delete_hostile_ship(std::optional<Ext> points) {
  STMT(badRoll = 0);
  STMT(badActive = 0);
  if (points) STMT(acidFlag = 0);
  STMT(kills = stored(kills + 1.0L));
  if (points) STMT(score = stored(score + *points));
}

}  // namespace game
