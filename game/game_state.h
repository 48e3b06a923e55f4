// The game's state: every variable of the routine, created once before the first
// statement (numbers 0, texts empty) and alive for the whole run. The game thread is the
// only one that touches it.
//
// Numbers are single precision; arithmetic on them is done in extended precision and
// rounded when stored (see statements.h). Texts are byte strings compared byte for byte.
#pragma once

#include <array>
#include <string>

namespace game {

// One entry of the high-score table: the character codes of three initials and a score.
struct ScoreEntry {
  float firstCode = 0;
  float secondCode = 0;
  float thirdCode = 0;
  float entryScore = 0;
  bool operator==(const ScoreEntry&) const = default;
};

struct GameState {
  // --- Money and store ---
  float money = 0;
  float ironStock = 0;
  float steelStock = 0;
  float grapheneStock = 0;
  float thermitesStock = 0;
  float lithiumStock = 0;
  float uraniumStock = 0;
  float plutoniumStock = 0;
  float storePage = 0;
  std::string keyPressed;  // the last poll of the store loop, the key loop or the game pause
  float musicStep = 0;
  std::string musicNote;

  // --- Units, target and score ---
  float units = 0;
  float killTargetRoll = 0;
  float killTarget = 0;
  float kills = 0;
  float score = 0;

  // --- The player's equipment ---
  float hull = 0;
  std::string laserType;
  float laserPower = 0;
  std::string ammoType;
  float ammoCount = 0;
  float ammoDamage = 0;
  float latticeHull = 0;

  // --- The player's ship and the pictures ---
  float playerX = 0;
  float playerY = 0;
  // The ship picture, 8 columns by 15 rows, is symmetric about row 7: only rows 0-7 are
  // held, [row][column], and rows 8-14 read rows 6 down to 0 (see shipCell).
  std::array<std::array<float, 8>, 8> shipSprite{};
  // The brown-enemy picture, 7 columns by 8 rows, is symmetric left to right: only columns
  // 0-2 are held, [column][row]; columns 3-6 read 2, 2, 1, 0 (see enemyCell).
  std::array<std::array<float, 8>, 3> enemySprite{};

  // --- Brown enemies: slots A, B and C ---
  float activeA = 0, activeB = 0, activeC = 0;
  float rollA = 0, rollB = 0, rollC = 0;
  float xA = 0, xB = 0, xC = 0;
  float yA = 0, yB = 0, yC = 0;

  // --- Mars and the message row ---
  float marsInRange = 0;
  float marsTimer = 0;
  float marsInit = 0;
  float marsX = 0;
  float marsY = 0;
  std::string marsMessage;
  std::string statusMessage;
  float msgTimer = 0;

  // --- The hostile VX-208, its laser and its machine gun ---
  float bx = 0;
  float by = 0;
  float badRoll = 0;
  float badActive = 0;
  float badMaterialRoll = 0;
  std::string badLaser;
  float badHull = 0;
  float badLaserPower = 0;
  float mgunChosen = 0;
  float mgunRoll = 0;
  std::string badMgun;
  float badMgunAmmo = 0;
  float badMgunDamage = 0;
  float acidFlag = 0;
  float acidTick = 0;
  float laserOn = 0;
  float laserLaunched = 0;
  float back2120 = 0;  // return points of the hostile laser's steps
  float back2130 = 0;
  float mgunTrigger = 0;
  float shotX = 0;
  float shotY = 0;
  float shotShape = 0;
  float burstInFlight = 0;
  float burstX = 0;
  float burstY = 0;
  float burstSize = 0;

  // --- The player's weapons and the material drop ---
  float playerShotInFlight = 0;
  float playerShotShape = 0;
  float playerShotX = 0;
  float playerShotY = 0;
  float nukeBlast = 0;
  float nukeX = 0;
  float nukeY = 0;
  float nukeTimer = 0;
  float playerLaserInFlight = 0;
  float playerLaserX = 0;
  float playerLaserY = 0;
  float playerLaserShape = 0;
  float materialRoll = 0;
  std::string dropMaterial;
  float dropColour = 0;
  float dropX = 0;
  float dropY = 0;

  // --- The key loop and the high scores ---
  float keyPolls = 0;
  // Eight entries in rank order, entry 1 the best at index 0. Held as named fields per
  // entry so that the table's reads, moves and writes can be served by one piece of code.
  std::array<ScoreEntry, 8> scoreTable{};
  std::string initials;
  // The one-character texts of the 24 stored initials, in entry and field order.
  std::array<std::string, 24> scoreLetters{};

  // The cell (column, row) of the ship picture; mirrored rows are one variable.
  float& shipCell(int column, int row) { return shipSprite[row <= 7 ? row : 14 - row][column]; }
  float shipCell(int column, int row) const { return shipSprite[row <= 7 ? row : 14 - row][column]; }
  // The cell (column, row) of the brown-enemy picture; mirrored columns are one variable.
  float& enemyCell(int column, int row) { return enemySprite[kEnemyHeldColumn[column]][row]; }
  float enemyCell(int column, int row) const { return enemySprite[kEnemyHeldColumn[column]][row]; }

  bool operator==(const GameState&) const = default;

 private:
  static constexpr std::array<int, 7> kEnemyHeldColumn = {0, 1, 2, 2, 2, 1, 0};
};

}  // namespace game
