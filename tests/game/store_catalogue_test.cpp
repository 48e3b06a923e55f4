// The store catalogue: what each key of each page refuses, buys or ignores, with prices,
// guards in their order, effects and refusal texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/game_harness.h"

namespace {

using namespace game_testing;

// These are the fourteen item keys 'a' to 'n', walked as a C string until its terminator.
constexpr const char* kKeys = "abcdefghijklmn";

TEST(StoreCatalogue, With2400DollarsPage0RefusesOnlyGAndHPage1OnlyDEFAndK) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    const GameState start = game.state();
    for (const int page : {0, 1}) {
      // With 2400 dollars, page 0 cannot afford g (4000) or h (10000). Page 1 cannot afford d
      // (6000), e (9000), f (11000) or k (4500), while b (1700), c (2000) and g (1000) are
      // affordable.
      const std::string refused = page == 0 ? "gh" : "defk";
      // A key the page does not act on lets the space typed after it deploy, so the step ends at
      // L300. A key the page acts on ends at L100 for the redraw.
      const std::string ignored = page == 0 ? "" : "hijlmn";
      for (const char* key = kKeys; *key != '\0'; ++key) {
        game.state() = start;
        game.state().storePage = static_cast<float>(page);
        const StoreOutcome outcome = store_once(host, game, layer, *key);
        const bool is_refused = refused.find(*key) != std::string::npos;
        const bool is_ignored = ignored.find(*key) != std::string::npos;
        EXPECT_EQ(outcome.refusalRow.empty(), !is_refused) << "page " << page << " key " << *key;
        EXPECT_EQ(outcome.next, is_ignored ? Label::L300 : Label::L100) << "page " << page << " key " << *key;
        // Money is unchanged only when the key is refused or ignored, or for 'a', which is free on
        // both pages.
        EXPECT_EQ(game.state().money == 2400, is_refused || is_ignored || *key == 'a')
            << "page " << page << " key " << *key;
      }
    }
    game.state() = start;
    // Uranium costs 2200, so 2400 - 2200 leaves 200.
    store_once(host, game, layer, 'f');
    EXPECT_EQ(game.state().money, 200);
  });
}

// This is one priced item, with the exact text shown when money falls one dollar short.
struct Priced {
  int page;
  char key;
  float price;
  const char* refusal;
};

// Every item with a price: its price exactly buys it and leaves 0; a dollar less is refused.
TEST(StoreCatalogue, ExactPriceBuysAndLeavesZeroOneDollarLessIsRefused) {
  const Priced items[] = {
      {0, 'b', 100, "you can't afford steel lazer element"},
      {0, 'c', 400, "you can't afford lithium lazer element"},
      {0, 'd', 650, "you can't afford thermites lazer element"},
      {0, 'e', 800, "you can't afford graphine lazer element"},
      {0, 'f', 2200, "you can't afford uranium lazer element"},
      {0, 'g', 4000, "you can't afford plutonium lazer element"},
      {0, 'h', 10000, "you can't afford nuke bomb"},
      {0, 'i', 300, "you can't afford missle class A"},
      {0, 'j', 700, "you can't afford missle class S"},
      {0, 'k', 30, "you can't afford mechine gun 4 speed class B"},
      {0, 'l', 60, "you can't afford mechine gun 8 speed class B"},
      {0, 'm', 100, "you can't afford mechine gun 4 speed class A"},
      {0, 'n', 300, "you can't afford mechine gun 8 speed class A"},
      {1, 'b', 1700, "you can't afford dark matter class D hull"},
      {1, 'c', 2000, "you can't afford dark matter class C hull"},
      {1, 'd', 6000, "you can't afford dark matter class B hull"},
      {1, 'e', 9000, "you can't afford dark matter class A hull"},
      {1, 'f', 11000, "you can't afford dark matter class S hull"},
      {1, 'g', 1000, "you can't afford pure graphine lattice hull"},
      {1, 'k', 4500, "you can't afford quark ph acid"},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    const GameState start = game.state();
    for (const Priced& item : items) {
      // Each item is tried at its exact price and one dollar below it: 100 and 99 for steel, for
      // example.
      for (const float money : {item.price, item.price - 1}) {
        game.state() = start;
        game.state().storePage = static_cast<float>(item.page);
        game.state().money = money;
        // The snapshot is taken after money has been set, so a refusal must leave even the reduced
        // money untouched.
        const GameState before = game.state();
        const StoreOutcome outcome = store_once(host, game, layer, item.key);
        // Buying and refusing both end at L100, so the store is redrawn either way.
        EXPECT_EQ(outcome.next, Label::L100);
        if (money == item.price) {
          EXPECT_EQ(game.state().money, 0) << "page " << item.page << " key " << item.key;
          EXPECT_EQ(outcome.refusalRow, "") << "page " << item.page << " key " << item.key;
        } else {
          EXPECT_EQ(outcome.refusalRow, item.refusal) << "page " << item.page << " key " << item.key;
          GameState expected = before;
          // A refusal still records the pressed key; every other variable has to match the
          // snapshot.
          expected.keyPressed = std::string{item.key};
          EXPECT_TRUE(game.state() == expected) << "a refusal changes nothing; page " << item.page << " key "
                                                << item.key;
        }
      }
    }
  });
}

// A purchase's whole effect: the state after it is the state before with exactly these
// changes (and the key in `keyPressed`).
TEST(StoreCatalogue, EveryPurchaseSetsExactlyItsValues) {
  struct Case {
    int page;
    char key;
    // This applies the purchase's expected changes to a copy of the state before the purchase.
    std::function<void(GameState&)> change;
  };
  // Laser elements each use up one unit of their stock, and iron costs nothing. The nuke and the
  // acid leave ammoDamage as it was. Every hull entry except g clears the lattice mark.
  const Case cases[] = {
      {0, 'a', [](GameState& s) { s.laserType = "iron"; s.laserPower = 3; s.ironStock = 49; }},
      {0, 'b', [](GameState& s) { s.laserType = "steel"; s.laserPower = 6; s.money -= 100; s.steelStock = 34; }},
      {0, 'c', [](GameState& s) { s.laserType = "lithium"; s.laserPower = 12; s.money -= 400; s.lithiumStock = 11; }},
      {0, 'd', [](GameState& s) { s.laserType = "thermites"; s.laserPower = 17; s.money -= 650; s.thermitesStock = 39; }},
      {0, 'e', [](GameState& s) { s.laserType = "graphene"; s.laserPower = 25; s.money -= 800; s.grapheneStock = 9; }},
      {0, 'f', [](GameState& s) { s.laserType = "uranium"; s.laserPower = 40; s.money -= 2200; s.uraniumStock = 5; }},
      {0, 'g', [](GameState& s) { s.laserType = "plutonium"; s.laserPower = 50; s.money -= 4000; s.plutoniumStock = 3; }},
      {0, 'h', [](GameState& s) { s.ammoType = "nuke"; s.ammoCount = 7; s.money -= 10000; }},
      {0, 'i', [](GameState& s) { s.ammoType = "missle a"; s.ammoCount = 35; s.ammoDamage = 40; s.money -= 300; }},
      {0, 'j', [](GameState& s) { s.ammoType = "missle s"; s.ammoCount = 15; s.ammoDamage = 100; s.money -= 700; }},
      {0, 'k', [](GameState& s) { s.ammoType = "mgun 4 b"; s.ammoCount = 125; s.ammoDamage = 1; s.money -= 30; }},
      {0, 'l', [](GameState& s) { s.ammoType = "mgun 8 b"; s.ammoCount = 125; s.ammoDamage = 1; s.money -= 60; }},
      {0, 'm', [](GameState& s) { s.ammoType = "mgun 4 a"; s.ammoCount = 125; s.ammoDamage = 3; s.money -= 100; }},
      {0, 'n', [](GameState& s) { s.ammoType = "mgun 8 a"; s.ammoCount = 125; s.ammoDamage = 3; s.money -= 300; }},
      {1, 'a', [](GameState& s) { s.hull = 100; s.latticeHull = 0; }},
      {1, 'b', [](GameState& s) { s.hull = 250; s.latticeHull = 0; s.money -= 1700; }},
      {1, 'c', [](GameState& s) { s.hull = 500; s.latticeHull = 0; s.money -= 2000; }},
      {1, 'd', [](GameState& s) { s.hull = 700; s.latticeHull = 0; s.money -= 6000; }},
      {1, 'e', [](GameState& s) { s.hull = 850; s.latticeHull = 0; s.money -= 9000; }},
      {1, 'f', [](GameState& s) { s.hull = 1000; s.latticeHull = 0; s.money -= 11000; }},
      {1, 'g', [](GameState& s) { s.hull = 175; s.latticeHull = 1; s.money -= 1000; }},
      {1, 'k', [](GameState& s) { s.ammoType = "q acid"; s.ammoCount = 40; s.money -= 4500; }},
  };
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState start = game.state();
    // Something held before every purchase, so that replacing shows: a hull of 1000 with the
    // lattice mark, 20 missiles of damage 9, a laser element.
    start.money = 50000;
    start.hull = 1000;
    start.latticeHull = 1;
    start.ammoType = "missle a";
    start.ammoCount = 20;
    start.ammoDamage = 9;
    start.laserType = "steel";
    start.laserPower = 6;
    for (const Case& c : cases) {
      game.state() = start;
      game.state().storePage = static_cast<float>(c.page);
      // The expected state keeps storePage as set, so a purchase must not change the page.
      GameState expected = game.state();
      c.change(expected);
      expected.keyPressed = std::string{c.key};
      const StoreOutcome outcome = store_once(host, game, layer, c.key);
      EXPECT_EQ(outcome.next, Label::L100) << "page " << c.page << " key " << c.key;
      // The whole-state comparison catches any variable the purchase touches beyond its listed
      // changes.
      EXPECT_TRUE(game.state() == expected) << "page " << c.page << " key " << c.key;
    }
  });
}

TEST(StoreCatalogue, EmptyStockRedrawsSilentlyAndIsNeverRefusedForMoney) {
  struct Case {
    char key;
    // This is a pointer to the stock member to empty, so that one loop covers all seven laser
    // elements.
    float GameState::*stock;
  };
  const Case cases[] = {{'a', &GameState::ironStock},     {'b', &GameState::steelStock},
                        {'c', &GameState::lithiumStock},  {'d', &GameState::thermitesStock},
                        {'e', &GameState::grapheneStock}, {'f', &GameState::uraniumStock},
                        {'g', &GameState::plutoniumStock}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    const GameState start = game.state();
    for (const Case& c : cases) {
      // At 0 and at 2400 dollars the result is the same silent redraw. The stock guard comes
      // before the money guard, so plutonium at 2400 is not refused even though it costs 4000.
      for (const float money : {0.0f, 2400.0f}) {
        game.state() = start;
        game.state().*c.stock = 0;
        game.state().money = money;
        GameState expected = game.state();
        expected.keyPressed = std::string{c.key};
        const std::uint64_t start_us = host.now_us();
        const StoreOutcome outcome = store_once(host, game, layer, c.key);
        EXPECT_EQ(outcome.next, Label::L100) << "key " << c.key;
        EXPECT_EQ(outcome.refusalRow, "") << "key " << c.key << " money " << money;
        EXPECT_TRUE(game.state() == expected) << "key " << c.key << " money " << money;
        // A refusal waits for a key, so a step finishing under 250 ms shows no refusal wait
        // happened.
        EXPECT_LT(host.now_us() - start_us, 250'000u) << "no wait for a key";
      }
    }
  });
}

TEST(StoreCatalogue, PurchasesReplaceWhatWasHeld) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    GameState& state = game.state();
    state.money = 100000;
    const GameState start = state;
    // This sets the store page, then runs each key through store_once in turn, with state carried
    // over between keys.
    const auto buy = [&](int page, const char* keys) {
      state.storePage = static_cast<float>(page);
      for (const char* key = keys; *key != '\0'; ++key) store_once(host, game, layer, *key);
    };

    // The second gun purchase replaces the first: 125 rounds, not 250, and damage 3.
    buy(0, "km");
    EXPECT_EQ(state.ammoType, "mgun 4 a");
    EXPECT_EQ(state.ammoCount, 125) << "not 250";
    EXPECT_EQ(state.ammoDamage, 3);

    state = start;
    // The missiles set damage 40, and the nuke after them sets its count to 7 but keeps that
    // damage.
    buy(0, "ih");
    EXPECT_EQ(state.ammoType, "nuke");
    EXPECT_EQ(state.ammoCount, 7);
    EXPECT_EQ(state.ammoDamage, 40) << "the nuke keeps the damage held before";

    state = start;
    // Class S sets hull 1000 for 11000 dollars, then 'a' drops it back to 100 at no cost.
    buy(1, "fa");
    EXPECT_EQ(state.hull, 100);
    EXPECT_EQ(state.money, 100000 - 11000) << "\"a\" on page 1 is free";

    state = start;
    // The lattice mark is set by g and cleared again both by b and by a.
    buy(1, "g");
    EXPECT_EQ(state.hull, 175);
    EXPECT_EQ(state.latticeHull, 1);
    buy(1, "b");
    EXPECT_EQ(state.hull, 250);
    EXPECT_EQ(state.latticeHull, 0);
    buy(1, "ga");
    EXPECT_EQ(state.hull, 100);
    EXPECT_EQ(state.latticeHull, 0);

    state = start;
    // The gun on page 0 sets damage 1, and the acid bought afterwards on page 1 leaves it in
    // place.
    buy(0, "k");
    buy(1, "k");
    EXPECT_EQ(state.ammoType, "q acid") << "\"k\" is the acid on page 1";
    EXPECT_EQ(state.ammoCount, 40);
    EXPECT_EQ(state.ammoDamage, 1) << "the acid keeps the damage held before";
  });
}

// Keys a page does not act on (page 0's ammunition keys on page 1, upper case, other keys)
// only advance the melody by one note before the space deploys.
TEST(StoreCatalogue, KeysThePageDoesNotTestOnlyAdvanceTheMelody) {
  struct Case {
    int page;
    const char* keys;
  };
  // The cases are page 0's ammunition keys pressed on page 1, upper-case letters (upper-case 'X'
  // included, which does not switch pages), and keys outside the catalogue.
  const Case cases[] = {{1, "hijlmn"}, {0, "ABX"}, {1, "AKX"}, {0, "oz9"}, {1, "oz9"}};
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    const GameState start = game.state();
    for (const Case& c : cases) {
      for (const char* key = c.keys; *key != '\0'; ++key) {
        game.state() = start;
        game.state().storePage = static_cast<float>(c.page);
        GameState expected = game.state();
        // One ignored key moves the melody to its first note, "o3g", which is also the first entry
        // of the cycle in the store's melody test. The space that deploys is the last key read.
        expected.musicStep = 1;
        expected.musicNote = "o3g";
        expected.keyPressed = " ";
        const StoreOutcome outcome = store_once(host, game, layer, *key);
        EXPECT_EQ(outcome.next, Label::L300) << "page " << c.page << " key " << *key;
        EXPECT_TRUE(game.state() == expected) << "page " << c.page << " key " << *key;
      }
    }
  });
}

}  // namespace
