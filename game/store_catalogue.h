// The Mars Base store's catalogue: for each page, the items in the order of its tests
// (menu line, price, guards, refusal text, what a purchase sets), the lines drawn from
// row 3 on, the page's jingle and the page that "x" switches to. The store loop
// (store.cpp) walks these tables; nothing in them changes during a game.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/game_state.h"

namespace game {

struct NumberSetting {
  float GameState::*variable = nullptr;  // nullptr: an unused setting
  float value = 0;
};

struct TextSetting {
  std::string GameState::*variable = nullptr;  // nullptr: the item sets no text
  std::string_view value;
};

struct StoreItem {
  char key;
  // The menu line: a single text, or for a laser element the text before its stock,
  // the stock as a printed number and the text after it. Empty for an unlisted item.
  std::string_view menuText;
  float GameState::*stock;  // nullptr: no stock, no stock guard
  std::string_view menuTextAfterStock;
  float price;               // taken from `money` by a purchase; 0: free
  std::string_view refusal;  // shown when `money` is below the price; empty: no money guard
  TextSetting text;          // what a purchase sets, in this order: the text,
  std::array<NumberSetting, 2> numbers;  // then the numbers, then money and stock
};

// A line of a drawn page: a fixed text, or the menu line of an item.
struct StoreLine {
  std::string_view text;
  const StoreItem* item = nullptr;
};

struct StorePageTable {
  std::span<const StoreItem> items;  // in the order of the page's tests
  std::span<const StoreLine> lines;  // from row 3 down, one line each
  std::span<const float> jingle;     // tone frequencies in Hz, one tick each
  float otherPage;                   // `storePage` after "x"
};

// The table of store page 0 or 1.
const StorePageTable& store_page_table(int page);

}  // namespace game
