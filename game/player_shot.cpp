// The player's shot section (label 2020): while ammunition is left and a shot is in
// flight, the shot takes the kind of the current ammunition, is drawn, moves a pixel to
// the left and is tested against the brown enemies (a hit goes to that slot's shot kill
// block, which restarts the frame), then the pending material is credited at the shot
// rates, the hostile ship is tested, and the shot ends at the left edge, where a nuke
// shot detonates. Every test uses the shot's reference point only, never its pattern.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/game_routine.h"
#include "game/machine_gun_sizes.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 14000.
constexpr unsigned kSourcePage = 14;
namespace {

// The texts the store sells as ammunition and the kind each one chooses, in the order
// they are compared: the machine guns' kinds are their burst sizes.
struct AmmoChoice {
  std::string_view ammoType;
  float kind;
};
constexpr std::array<AmmoChoice, 8> kAmmoChoices = [] {
  std::array<AmmoChoice, 8> choices{};
  std::size_t next = 0;
  for (const MachineGunSize& gun : kMachineGunSizes) choices[next++] = {gun.type, gun.size};
  for (const AmmoChoice& other : {AmmoChoice{"missle a", 3}, AmmoChoice{"missle s", 4}, AmmoChoice{"q acid", 5},
                                  AmmoChoice{"nuke", 6}}) {
    choices[next++] = other;
  }
  return choices;
}();

// One row of a pattern: its row offset from the reference point and its colours from
// column offset `firstColumn` up to 0, the reference point itself; '-' is no pixel.
struct PatternRow {
  int row;
  int firstColumn;
  std::string_view colours;
};

// What hitting the hostile ship does to its hull.
enum class ShipDamage : std::uint8_t {
  none,
  inShipColumn,  // once, in the frame in which the shot stands in the ship's left column
  inBox,         // at the first frame in the box, where the shot ends
};

struct ShotKind {
  std::array<PatternRow, 3> pattern;  // rows with no colours are unused
  ShipDamage damage;
  bool endsAtShipHit;
  bool marksWithAcid;
  bool detonates;
};

// Kinds 0 to 6 by their number in `playerShotShape`. The coloured end of the missiles and
// the nuke is at the reference point: the shot flies left, so it trails.
constexpr std::array<ShotKind, 7> kShotKinds = {{
    {{}, ShipDamage::none, false, false, false},
    {{{{0, -8, "7---7-7-7"}}}, ShipDamage::inShipColumn, false, false, false},
    {{{{0, -14, "7-7-7-7-7-7-7-7"}}}, ShipDamage::inShipColumn, false, false, false},
    {{{{-1, -8, "77777744-"}, {0, -8, "777777444"}, {1, -8, "77777744-"}}}, ShipDamage::inBox, true, false, false},
    {{{{-1, -8, "77777722-"}, {0, -8, "777777222"}, {1, -8, "77777722-"}}}, ShipDamage::inBox, true, false, false},
    {{{{0, -6, "2222222"}, {1, -6, "2222---"}}}, ShipDamage::none, false, true, false},
    {{{{-1, -8, "88888822-"}, {0, -8, "777777222"}, {1, -8, "88888822-"}}}, ShipDamage::none, false, false, true},
}};

// The kind of a shape number; a number that is no kind behaves as kind 0.
const ShotKind& shot_kind(float shape) {
  for (std::size_t kind = 0; kind < kShotKinds.size(); ++kind) {
    if (shape == static_cast<float>(kind)) return kShotKinds[kind];
  }
  return kShotKinds[0];
}

constexpr float kShipDeletionScore = 300;
constexpr float kDetonationRadius = 16;
constexpr float kDetonationColour = 2;

}  // namespace

Label Game::label_2020() {
  LABEL();
  // A shot with no ammunition left stands still, unseen, until ammunition is bought.
  if (TEST(ammoCount == 0)) JUMP(Label::L2010);
  if (TEST(playerShotInFlight != 1)) JUMP(Label::L2010);
  choose_shot_kind();
  draw_shot();
  STMT(playerShotX = stored(playerShotX - 1.0L));
  // The column test has no lower bound: a shot already past an enemy's left side still hits.
  for (const BrownSlot& slot : kBrownSlots) {
    if (TEST(this->*slot.active == 1 && this->*slot.y - 2.0L <= playerShotY && playerShotY <= this->*slot.y + 12.0L &&
             playerShotX <= this->*slot.x + 3.0L)) {
      JUMP(slot.shotKill);
    }
  }
  material_credit(Weapon::shot);
  shot_on_hostile_ship();
  shot_at_left_edge();
  JUMP(Label::L2010);
}

// Chosen again in every frame, so a shot in flight takes the kind of whatever ammunition
// was bought since; a text that is no ammunition leaves the kind as it was.
void Game::choose_shot_kind() {
  for (const AmmoChoice& choice : kAmmoChoices) {
    if (TEST(ammoType == choice.ammoType)) STMT(playerShotShape = choice.kind);
  }
}

void Game::draw_shot() {
  for (const PatternRow& row : shot_kind(playerShotShape).pattern) {
    for (std::size_t i = 0; i < row.colours.size(); ++i) {
      const char colour = row.colours[i];
      if (colour == '-') continue;
      const Ext column = row.firstColumn + static_cast<int>(i);
      STMT(layer_.draw_point(stored(playerShotX + column), stored(playerShotY + static_cast<Ext>(row.row)),
                             static_cast<float>(colour - '0')));
    }
  }
}

// The ship's box is its 17 rows from `by` and every column up to `bx`. A deletion is
// tested whatever the kind, so even a shot that does no damage deletes a ship whose hull
// is already gone; acid is put on after that test, so an acid shot that deletes the ship
// leaves the flag standing.
void Game::shot_on_hostile_ship() {
  const ShotKind& kind = shot_kind(playerShotShape);
  if (!TEST(badActive == 1 && by <= playerShotY && playerShotY <= by + 16.0L && playerShotX <= bx)) return;
  if (TEST(kind.damage == ShipDamage::inShipColumn && playerShotX == bx)) {
    STMT(badHull = stored(static_cast<Ext>(badHull) - ammoDamage));
  }
  if (TEST(kind.damage == ShipDamage::inBox)) STMT(badHull = stored(static_cast<Ext>(badHull) - ammoDamage));
  if (TEST(badHull <= 0)) delete_hostile_ship(kShipDeletionScore);
  if (TEST(kind.endsAtShipHit)) STMT(playerShotInFlight = 0);
  if (TEST(kind.marksWithAcid)) STMT(acidFlag = 1);
}

// A detonation leaves the blast's frame count alone: during a running blast it only
// moves the centre.
void Game::shot_at_left_edge() {
  if (!TEST(playerShotX <= 0)) return;
  if (TEST(shot_kind(playerShotShape).detonates)) {
    STMT(nukeBlast = 1);
    STMT(layer_.draw_circle(playerShotX, playerShotY, kDetonationRadius, kDetonationColour));
    STMT(nukeX = playerShotX);
    STMT(nukeY = playerShotY);
  }
  STMT(playerShotInFlight = 0);
  STMT(playerShotShape = 0);
}

}  // namespace game
