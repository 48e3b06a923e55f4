// The hostile machine gun: a burst of 4 or 8 light-grey dots, 2 pixels apart, fired from
// the hostile ship's nose when the laser's track step raises the trigger, crawling right
// one pixel per frame until its rear dot reaches x 520. Each dot that lands on the
// player's column while the burst's row is in the player's box costs hull points; only
// the rear dot's hit sounds. The section runs with or without a hostile ship on screen
// and always goes on at label 2020, unless a hit leaves the hull at 0 or below (5000).
#include <array>
#include <string_view>

#include "game/game_routine.h"
#include "game/machine_gun_sizes.h"
#include "game/statements.h"
#include "game/tone.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 13000.
constexpr unsigned kSourcePage = 13;
namespace {

// The dots of each burst size.
struct BurstShape {
  float size;
  int dots;
};

constexpr std::array<BurstShape, 2> kBurstShapes = {{{1, 4}, {2, 8}}};

constexpr int kDotSpacing = 2;
constexpr float kDotColour = 7;
constexpr Ext kNoseX = 8;
constexpr Ext kGunRow = 13;
constexpr float kBurstEndX = 520;
constexpr Ext kPlayerBoxRows = 16;

constexpr std::array<Tone, 3> kRearDotHitTones = {{{1000, 1}, {100, 2}, {1000, 1}}};

}  // namespace

Label Game::machine_gun_section() {
  if (TEST(badMgunAmmo == 0)) JUMP(Label::L2020);
  if (TEST(mgunTrigger != 1)) JUMP(Label::L2020);
  if (!TEST(burstInFlight == 1)) {
    STMT(badMgunAmmo = stored(badMgunAmmo - 1.0L));
    STMT(burstInFlight = 1);
    STMT(burstX = stored(bx + kNoseX));
    STMT(burstY = stored(by + kGunRow));
  }

  LABEL();  // 2660: a burst at the end is still drawn, moved and tested in this pass
  if (TEST(burstX == kBurstEndX)) {
    STMT(mgunTrigger = 0);
    STMT(burstInFlight = 0);
  }
  for (const MachineGunSize& entry : kMachineGunSizes) {
    if (TEST(badMgun == entry.type)) STMT(burstSize = entry.size);
  }
  for (const BurstShape& shape : kBurstShapes) {
    if (TEST(burstSize == shape.size)) {
      for (int dot = 0; dot < shape.dots; ++dot) {
        STMT(layer_.draw_point(stored(burstX + static_cast<Ext>(kDotSpacing * dot)), burstY, kDotColour));
      }
    }
  }
  STMT(burstX = stored(burstX + 1.0L));

  if (!TEST(burstY >= playerY && burstY <= playerY + kPlayerBoxRows)) JUMP(Label::L2020);
  for (const BurstShape& shape : kBurstShapes) {
    if (TEST(burstSize == shape.size)) {
      // The frontmost dot reaches the player first; at most one dot is on the column.
      for (int dot = shape.dots - 1; dot >= 1; --dot) {
        if (TEST(playerX == burstX + static_cast<Ext>(kDotSpacing * dot))) {
          STMT(hull = stored(hull - static_cast<Ext>(badMgunDamage)));
        }
      }
      if (TEST(playerX == burstX)) {
        STMT(hull = stored(hull - static_cast<Ext>(badMgunDamage)));
        for (const Tone& tone : kRearDotHitTones) STMT(layer_.play_tone(tone.frequency, tone.ticks));
      }
      if (TEST(hull <= 0)) JUMP(Label::L5000);
    }
  }
  return Label::L2020;
}

}  // namespace game
