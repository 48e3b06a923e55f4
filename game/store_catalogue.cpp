// The catalogue's two tables. Names, spellings, prices and amounts are the store's own.
#include "game/store_catalogue.h"

namespace game {
namespace {

using G = GameState;

// Page 0's items, in the order the store loop tests them: first each item's stock guard and money
// guard, then each item's key for a purchase. Every laser element has a stock, so an empty stock
// redraws the store. Iron's refusal is empty, so it has no money guard. Each item's second number
// setting is left empty, so a purchase skips it. For example, 'b' with 2400 money and 35 steel
// sets laserType to "steel" and laserPower to 6, then money becomes 2300 and steelStock 34. The
// nuke sets only ammoCount, so ammoDamage stays at its earlier value.
constexpr StoreItem kPage0Items[] = {
    // Laser elements: a stock guard, then (except the free iron) a money guard.
    {'a', "a - iron-- amount:", &G::ironStock, "--cost: free", 0, "",
     {&G::laserType, "iron"}, {{{&G::laserPower, 3}}}},
    {'b', "b - steel-- amount:", &G::steelStock, "--cost: 100$", 100, "you can't afford steel lazer element",
     {&G::laserType, "steel"}, {{{&G::laserPower, 6}}}},
    {'c', "c - lithium-- amount:", &G::lithiumStock, "--cost: 400$", 400, "you can't afford lithium lazer element",
     {&G::laserType, "lithium"}, {{{&G::laserPower, 12}}}},
    {'d', "d - thermites-- amount:", &G::thermitesStock, "--cost: 650$", 650,
     "you can't afford thermites lazer element", {&G::laserType, "thermites"}, {{{&G::laserPower, 17}}}},
    {'e', "e - graphene-- amount:", &G::grapheneStock, "--cost: 800$", 800, "you can't afford graphine lazer element",
     {&G::laserType, "graphene"}, {{{&G::laserPower, 25}}}},
    {'f', "f - uranium-- amount:", &G::uraniumStock, "--cost: 2200$", 2200, "you can't afford uranium lazer element",
     {&G::laserType, "uranium"}, {{{&G::laserPower, 40}}}},
    {'g', "g - plutonium-- amount:", &G::plutoniumStock, "--cost: 4000$", 4000,
     "you can't afford plutonium lazer element", {&G::laserType, "plutonium"}, {{{&G::laserPower, 50}}}},
    // Ammunition: a money guard only. The nuke keeps the damage held before.
    {'h', "h - nuke bomb --cost: 10000$", nullptr, "", 10000, "you can't afford nuke bomb",
     {&G::ammoType, "nuke"}, {{{&G::ammoCount, 7}}}},
    {'i', "i - missles class A --cost: 300$", nullptr, "", 300, "you can't afford missle class A",
     {&G::ammoType, "missle a"}, {{{&G::ammoCount, 35}, {&G::ammoDamage, 40}}}},
    {'j', "j - missles class S --cost: 700$", nullptr, "", 700, "you can't afford missle class S",
     {&G::ammoType, "missle s"}, {{{&G::ammoCount, 15}, {&G::ammoDamage, 100}}}},
    {'k', "k - mechine gun 4 speed class B ---cost: 30$", nullptr, "", 30,
     "you can't afford mechine gun 4 speed class B", {&G::ammoType, "mgun 4 b"},
     {{{&G::ammoCount, 125}, {&G::ammoDamage, 1}}}},
    {'l', "l - mechine gun 8 speed class B ---cost: 60$", nullptr, "", 60,
     "you can't afford mechine gun 8 speed class B", {&G::ammoType, "mgun 8 b"},
     {{{&G::ammoCount, 125}, {&G::ammoDamage, 1}}}},
    {'m', "m - mechine gun 4 speed class A ---cost: 100$", nullptr, "", 100,
     "you can't afford mechine gun 4 speed class A", {&G::ammoType, "mgun 4 a"},
     {{{&G::ammoCount, 125}, {&G::ammoDamage, 3}}}},
    {'n', "n - mechine gun 8 speed class A ---cost: 300$", nullptr, "", 300,
     "you can't afford mechine gun 8 speed class A", {&G::ammoType, "mgun 8 a"},
     {{{&G::ammoCount, 125}, {&G::ammoDamage, 3}}}},
};

// Rows 3 to 19; the refusal row 20 follows.
constexpr StoreLine kPage0Lines[] = {
    {"lazer elements"},
    {"", &kPage0Items[0]}, {"", &kPage0Items[1]}, {"", &kPage0Items[2]}, {"", &kPage0Items[3]},
    {"", &kPage0Items[4]}, {"", &kPage0Items[5]}, {"", &kPage0Items[6]},
    {"ammo"},
    {"", &kPage0Items[7]}, {"", &kPage0Items[8]}, {"", &kPage0Items[9]}, {"", &kPage0Items[10]},
    {"", &kPage0Items[11]}, {"", &kPage0Items[12]}, {"", &kPage0Items[13]},
    {"x - next page"},
};

// Played once each time page 0 is drawn, one clock tick per tone: the same three tones, four times
// over.
constexpr float kPage0Jingle[] = {200, 280, 220, 200, 280, 220, 200, 280, 220, 200, 280, 220};

// Page 1's items. Hulls set no text, so their text variable is null and only the numbers change:
// hull, then latticeHull. Keys that are absent here ('h' to 'j', and 'l' on) match no item, so the
// loop only steps the melody. Item 'a' is free and has no guards, so pressing it always restores
// hull 100 with latticeHull 0. 'g' with 2400 money gives hull 175, latticeHull 1 and leaves 1400
// money.
constexpr StoreItem kPage1Items[] = {
    // "a" is not on the menu but acts: the standard hull, free.
    {'a', "", nullptr, "", 0, "", {}, {{{&G::hull, 100}, {&G::latticeHull, 0}}}},
    {'b', "b - dark matter class D --cost: 1700$", nullptr, "", 1700, "you can't afford dark matter class D hull", {},
     {{{&G::hull, 250}, {&G::latticeHull, 0}}}},
    {'c', "c - dark matter class C --cost: 2000$", nullptr, "", 2000, "you can't afford dark matter class C hull", {},
     {{{&G::hull, 500}, {&G::latticeHull, 0}}}},
    {'d', "d - dark matter class B --cost: 6000$", nullptr, "", 6000, "you can't afford dark matter class B hull", {},
     {{{&G::hull, 700}, {&G::latticeHull, 0}}}},
    {'e', "e - dark matter class A --cost: 9000$", nullptr, "", 9000, "you can't afford dark matter class A hull", {},
     {{{&G::hull, 850}, {&G::latticeHull, 0}}}},
    {'f', "f - dark matter class S --cost: 11000$", nullptr, "", 11000, "you can't afford dark matter class S hull",
     {}, {{{&G::hull, 1000}, {&G::latticeHull, 0}}}},
    {'g', "g - pure graphine lattice --cost: 1000$", nullptr, "", 1000, "you can't afford pure graphine lattice hull",
     {}, {{{&G::hull, 175}, {&G::latticeHull, 1}}}},
    // The acid keeps the damage held before.
    {'k', "k - quark ph acid ---cost: 4500$", nullptr, "", 4500, "you can't afford quark ph acid",
     {&G::ammoType, "q acid"}, {{{&G::ammoCount, 40}}}},
};

// Rows 3 to 12; the refusal row 13 follows. Item 0, "a", is not listed.
constexpr StoreLine kPage1Lines[] = {
    {"hull elements"},
    {"", &kPage1Items[1]}, {"", &kPage1Items[2]}, {"", &kPage1Items[3]},
    {"", &kPage1Items[4]}, {"", &kPage1Items[5]}, {"", &kPage1Items[6]},
    {"other"},
    {"", &kPage1Items[7]},
    {"x - previous page"},
};

// Page 1's jingle: five tones of one tick each, played after the page is drawn.
constexpr float kPage1Jingle[] = {200, 280, 220, 280, 220};

// Indexed by storePage. Each page's otherPage names the other entry, so "x" switches between 0 and
// 1. The spans take their lengths from the arrays, so adding an item or line needs no count kept
// by hand.
const StorePageTable kPages[] = {
    {kPage0Items, kPage0Lines, kPage0Jingle, 1},
    {kPage1Items, kPage1Lines, kPage1Jingle, 0},
};

}  // namespace

// The page number is used as an index with no check. label_100 passes only 0 or 1, after testing
// storePage against each.
const StorePageTable& store_page_table(int page) { return kPages[page]; }

}  // namespace game
