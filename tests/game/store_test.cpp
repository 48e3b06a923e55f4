// The Mars Base store's mechanics: the header and both pages read back from the page, the
// screen after a purchase and a refusal, the jingles, the melody and the store's pace.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/game/game_harness.h"
#include "tests/support/page_check.h"
#include "tests/support/sound_pieces.h"

namespace {

using namespace game_testing;
using testing_support::melody_piece;
using testing_support::pieces_heard;
using testing_support::row_shows;
using testing_support::SoundPiece;
using testing_support::tone_piece;

// This is the expected text of page 0 at the start-up values: 12 units, 2400 dollars and the
// starting stocks. It has 19 rows.
const std::vector<std::string> kPage0Rows = {
    " 12 good VX-208 units are left",
    "Mars Base store. press space to deploy unit | money: 2400 $",
    "lazer elements",
    "a - iron-- amount: 50 --cost: free",
    "b - steel-- amount: 35 --cost: 100$",
    "c - lithium-- amount: 12 --cost: 400$",
    "d - thermites-- amount: 40 --cost: 650$",
    "e - graphene-- amount: 10 --cost: 800$",
    "f - uranium-- amount: 6 --cost: 2200$",
    "g - plutonium-- amount: 4 --cost: 4000$",
    "ammo",
    "h - nuke bomb --cost: 10000$",
    "i - missles class A --cost: 300$",
    "j - missles class S --cost: 700$",
    "k - mechine gun 4 speed class B ---cost: 30$",
    "l - mechine gun 8 speed class B ---cost: 60$",
    "m - mechine gun 4 speed class A ---cost: 100$",
    "n - mechine gun 8 speed class A ---cost: 300$",
    "x - next page",
};

// Page 1 lists no row for 'a', although 'a' buys the 100 hull there. It has 12 rows.
const std::vector<std::string> kPage1Rows = {
    " 12 good VX-208 units are left",
    "Mars Base store. press space to deploy unit | money: 2400 $",
    "hull elements",
    "b - dark matter class D --cost: 1700$",
    "c - dark matter class C --cost: 2000$",
    "d - dark matter class B --cost: 6000$",
    "e - dark matter class A --cost: 9000$",
    "f - dark matter class S --cost: 11000$",
    "g - pure graphine lattice --cost: 1000$",
    "other",
    "k - quark ph acid ---cost: 4500$",
    "x - previous page",
};

// Whether rows 1 to 25 show `rows` and blank rows after them.
::testing::AssertionResult screen_shows(platform::Layer& layer, const std::vector<std::string>& rows) {
  // Rows past the end of `rows` must be blank, so a stale line left from an earlier screen fails
  // the check.
  for (int row = 1; row <= platform::kTextRows; ++row) {
    const std::size_t i = static_cast<std::size_t>(row - 1);
    auto result = row_shows(layer.screen().page(), row, i < rows.size() ? rows[i] : "");
    // The check stops at the first row that does not match and reports that row's number.
    if (!result) return result << " (row " << row << ")";
  }
  return ::testing::AssertionSuccess();
}

// The store as drawn when the unit deploys: type ahead `keys` and a space.
Label store_until_deploy(Game& game, platform::Layer& layer, const std::string& keys) {
  // The trailing space ensures the loop below ends once every typed key has acted.
  type_ahead(layer, keys + " ");
  Label next = Label::L100;
  while (next == Label::L100) next = game.step(next);
  return next;
}

TEST(Store, BothPagesAreDrawnRowByRow) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    EXPECT_EQ(store_until_deploy(game, layer, ""), Label::L300);
    EXPECT_TRUE(screen_shows(layer, kPage0Rows));
    // Typing 'x' switches to page 1 and the space then deploys, so the final redraw is page 1.
    EXPECT_EQ(store_until_deploy(game, layer, "x"), Label::L300);
    EXPECT_TRUE(screen_shows(layer, kPage1Rows));
    EXPECT_EQ(game.state().storePage, 1) << "kept for the next visit";
  });
}

TEST(Store, RedrawAfterPurchaseShowsTheNewMoneyAndStock) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    game.state().units = 7;
    // Two steel purchases take money from 2400 to 2200 and the stock from 35 to 33.
    store_until_deploy(game, layer, "bb");
    std::vector<std::string> rows = kPage0Rows;
    rows[0] = " 7 good VX-208 units are left";
    rows[1] = "Mars Base store. press space to deploy unit | money: 2200 $";
    rows[4] = "b - steel-- amount: 33 --cost: 100$";
    EXPECT_TRUE(screen_shows(layer, rows));
  });
}

TEST(Store, RefusalStandsBelowTheMenuUntilAKeyAndThatKeyActsAfterTheRedraw) {
  struct Case {
    int page;
    char key;
    const char* refusal;
    int row;
  };
  // The refusal stands on the row straight after each page's menu: row 20 below page 0's 19 rows,
  // and row 13 below page 1's 12 rows.
  const Case cases[] = {{0, 'g', "you can't afford plutonium lazer element", 20},
                        {1, 'f', "you can't afford dark matter class S hull", 13}};
  for (const Case& c : cases) {
    HeadlessHost host;
    run_with_game(host, [&](Game& game, platform::Layer& layer) {
      game.state().storePage = static_cast<float>(c.page);
      type_ahead(layer, std::string{c.key});
      // The key that ends the wait is the refused key again: it refuses again.
      host.press_when_shown(c.refusal, HeadlessHost::char_key(c.key));
      // The refusal and its wait for a key both happen inside this one step, which then ends at
      // L100.
      ASSERT_EQ(game.step(Label::L100), Label::L100);
      std::vector<std::string> rows = c.page == 0 ? kPage0Rows : kPage1Rows;
      // The expected screen is the menu with the refusal directly below it, and blank rows after
      // that.
      rows.resize(static_cast<std::size_t>(c.row - 1));
      rows.push_back(c.refusal);
      EXPECT_TRUE(screen_shows(layer, rows)) << "first refusal, page " << c.page;

      host.press_when_shown(c.refusal, HeadlessHost::char_key(' '));
      // The refused key that ended the first wait is acted on only now, after the redraw, and it
      // refuses again.
      ASSERT_EQ(game.step(Label::L100), Label::L100);
      EXPECT_TRUE(screen_shows(layer, rows)) << "second refusal, page " << c.page;
      EXPECT_EQ(game.step(Label::L100), Label::L300) << "the space that ended the second wait deploys";
      // Each step found a key already waiting, so no melody step happened.
      EXPECT_EQ(game.state().musicStep, 0) << "no melody step between the actions";
    });
  }
}

// This maps tone frequencies to the names pieces_heard reports for them.
std::vector<std::string> names(const std::vector<double>& tones) {
  std::vector<std::string> out;
  for (double f : tones) out.push_back(tone_piece(f).name);
  return out;
}

// Jingle 0 is the 200, 280, 220 figure played four times, 12 tones in all. Jingle 1 is 200, 280,
// 220, 280, 220.
const std::vector<double> kJingle0 = {200, 280, 220, 200, 280, 220, 200, 280, 220, 200, 280, 220};
const std::vector<double> kJingle1 = {200, 280, 220, 280, 220};

// These are the pieces pieces_heard can tell apart here: the three jingle tones and the five
// melody notes.
std::vector<SoundPiece> store_sounds() {
  std::vector<SoundPiece> pieces = {tone_piece(200), tone_piece(280), tone_piece(220)};
  for (const char* note : {"o3g", "o3c", "o3b", "o3f", "o3a"}) pieces.push_back(melody_piece(note));
  return pieces;
}

// The heard pieces with each run of jingle tones named "jingle 0" or "jingle 1".
std::vector<std::string> with_jingles_named(const std::vector<std::string>& heard) {
  const std::vector<std::string> j0 = names(kJingle0);
  const std::vector<std::string> j1 = names(kJingle1);
  std::vector<std::string> out;
  // Matching is greedy and tries jingle 0 first. The two jingles part at their fourth tone (200
  // against 280), and a tone that starts neither run is kept under its own name.
  for (std::size_t i = 0; i < heard.size();) {
    const auto starts_with = [&](const std::vector<std::string>& j) {
      return i + j.size() <= heard.size() && std::equal(j.begin(), j.end(), heard.begin() + static_cast<long>(i));
    };
    if (starts_with(j0)) {
      out.push_back("jingle 0");
      i += j0.size();
    } else if (starts_with(j1)) {
      out.push_back("jingle 1");
      i += j1.size();
    } else {
      out.push_back(heard[i++]);
    }
  }
  return out;
}

TEST(Store, EveryRedrawPlaysItsPagesJingle) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    // With no iron in stock, 'a' gives the silent redraw.
    game.state().ironStock = 0;
    // A silent redraw ("a" with no iron), a refusal ("g", whose wait "x" ends, with "a"
    // typed right after it), the page switch, a purchase on page 1 ("a"), then melody notes
    // until space deploys.
    type_ahead(layer, "ag");
    host.press_when_shown("you can't afford plutonium lazer element", HeadlessHost::char_key('x'));
    host.press_when_shown("you can't afford plutonium lazer element", HeadlessHost::char_key('a'));
    // The space comes at 3000 ms, after every other key has been handled.
    host.press_at_ms(3000, HeadlessHost::char_key(' '));
    Label next = Label::L100;
    while (next == Label::L100) next = game.step(next);
    EXPECT_EQ(next, Label::L300);
    // Time is advanced so the last sounds are played and recorded before they are read back.
    host.advance_us(3'000'000);
    // The five redraws are the first draw, the silent redraw, the redraw after the refusal, the
    // page switch and the purchase on page 1. The silent redraw and the refusal's redraw play the
    // jingle too.
    const std::vector<std::string> expected = {"jingle 0", "jingle 0", "jingle 0", "jingle 1", "jingle 1"};
    std::vector<std::string> heard = with_jingles_named(pieces_heard(host.played(), store_sounds()));
    // Melody notes came while the store waited for the space.
    while (!heard.empty() && heard.back().rfind("o3", 0) == 0) heard.pop_back();
    EXPECT_EQ(heard, expected);
  });
}

// The melody's cycle, with no key pressed, and the store's pace of about two polls a second.
TEST(Store, MelodyCyclesAndPacesTheStoreToTwoPollsASecond) {
  HeadlessHost host;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    const std::uint64_t polls = layer.keyboard().polls();
    const std::uint64_t start_us = host.now_us();
    // No key comes for 20 seconds, so the melody keeps playing until the space.
    host.press_at_ms(start_us / 1000 + 20'000, HeadlessHost::char_key(' '));
    EXPECT_EQ(game.step(Label::L100), Label::L300);
    const double seconds = static_cast<double>(host.now_us() - start_us) / 1e6;
    // At two polls a second, about 40 polls fall within the 20 seconds.
    const double rate = static_cast<double>(layer.keyboard().polls() - polls) / seconds;
    EXPECT_NEAR(rate, 2.0, 0.15) << "polls a second over " << seconds << " s";

    host.advance_us(2'000'000);
    const std::vector<std::string> heard = with_jingles_named(pieces_heard(host.played(), store_sounds()));
    const std::array<const char*, 14> cycle = {"o3g", "o3g", "o3c", "o3b", "o3b", "o3c", "o3f",
                                               "o3f", "o3f", "o3f", "o3b", "o3b", "o3a", "o3a"};
    // Thirty pieces after the jingle cover more than two whole cycles of 14, so the wrap back to
    // "o3g" is checked.
    ASSERT_GE(heard.size(), 30u);
    EXPECT_EQ(heard[0], "jingle 0");
    for (std::size_t i = 1; i < heard.size(); ++i) {
      // Piece i after the jingle is note (i - 1) mod 14 of the cycle. Piece 15 gives 14 mod 14 =
      // 0, so it is "o3g" again.
      EXPECT_EQ(heard[i], cycle[(i - 1) % cycle.size()]) << "note " << i;
    }
  });
}

}  // namespace
