// The Mars Base store (label 100): the header, the page drawn from its table, the page's
// jingle, and the store loop, which polls once per note of the store melody and makes
// the page's tests in their fixed order. Every action but deploying redraws the store
// from label 100.
#include <array>
#include <string_view>

#include "game/game_routine.h"
#include "game/statements.h"
#include "game/store_catalogue.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 3000.
constexpr unsigned kSourcePage = 3;
namespace {

// The melody's note after each step 1 to 13; step 14 keeps "o3a" and starts again at 0.
constexpr std::array<std::string_view, 13> kStoreMelody = {
    "o3g", "o3g", "o3c", "o3b", "o3b", "o3c", "o3f", "o3f", "o3f", "o3f", "o3b", "o3b", "o3a"};
constexpr float kMelodyCycle = 14;

std::string_view key_of(const StoreItem& item) { return {&item.key, 1}; }

}  // namespace

Label Game::label_100() {
  LABEL();
  store_header();
  for (int page = 0; page <= 1; ++page) {
    if (TEST(storePage == static_cast<float>(page))) {
      const StorePageTable& table = store_page_table(page);
      draw_store_page(table);
      store_jingle(table);
      return store_loop(table);
    }
  }
  return Label::L300;  // `storePage` is always 0 or 1: the routine never runs on past the store
}

void Game::store_header() {
  STMT(layer_.clear_screen());
  STMT(layer_.print({printed(units), "good VX-208 units are left"}));
  STMT(layer_.print({"Mars Base store. press space to deploy unit | money:", printed(money), "$"}));
}

void Game::draw_store_page(const StorePageTable& page) {
  for (const StoreLine& line : page.lines) {
    const StoreItem* item = line.item;
    if (item == nullptr) {
      STMT(layer_.print({line.text}));
    } else if (item->stock == nullptr) {
      STMT(layer_.print({item->menuText}));
    } else {
      STMT(layer_.print({item->menuText, printed(this->*item->stock), item->menuTextAfterStock}));
    }
  }
}

void Game::store_jingle(const StorePageTable& page) {
  for (float frequency : page.jingle) STMT(layer_.play_tone(frequency, 1));
}

Label Game::store_loop(const StorePageTable& page) {
  for (;;) {
    STMT(keyPressed = layer_.read_key());
    // The guards, item by item: an empty stock redraws silently, too little money refuses.
    for (const StoreItem& item : page.items) {
      if (item.stock != nullptr && TEST(keyPressed == key_of(item) && this->*item.stock == 0)) JUMP(Label::L100);
      if (!item.refusal.empty() && TEST(keyPressed == key_of(item) && money < item.price)) return refusal(item);
    }
    for (const StoreItem& item : page.items) {
      if (TEST(keyPressed == key_of(item))) {
        purchase(item);
        JUMP(Label::L100);
      }
    }
    if (TEST(keyPressed == "x")) {
      STMT(storePage = page.otherPage);
      JUMP(Label::L100);
    }
    if (TEST(keyPressed == " ")) JUMP(Label::L300);
    store_melody_step();
  }
}

void Game::purchase(const StoreItem& item) {
  if (item.text.variable != nullptr) STMT(this->*item.text.variable = item.text.value);
  for (const NumberSetting& setting : item.numbers) {
    if (setting.variable != nullptr) STMT(this->*setting.variable = setting.value);
  }
  if (item.price != 0) STMT(money = stored(money - static_cast<Ext>(item.price)));
  if (item.stock != nullptr) STMT(this->*item.stock = stored(this->*item.stock - 1.0L));
}

// The refusal stays below the menu until a key is pressed; that key stays in the
// type-ahead buffer and is acted on after the redraw.
Label Game::refusal(const StoreItem& item) {
  STMT(layer_.print({item.refusal}));
  STMT(layer_.wait_for_key_or_seconds());
  JUMP(Label::L100);
}

// One note per pass: the note holds the loop while it plays, which paces the polls.
void Game::store_melody_step() {
  STMT(musicStep = stored(musicStep + 1.0L));
  for (std::size_t step = 1; step <= kStoreMelody.size(); ++step) {
    if (TEST(musicStep == static_cast<float>(step))) STMT(musicNote = kStoreMelody[step - 1]);
  }
  if (TEST(musicStep == kMelodyCycle)) STMT(musicStep = 0);
  STMT(layer_.play_melody(musicNote));
}

}  // namespace game
