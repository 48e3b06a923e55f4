// The game's routine as one object: the game state (every variable, once for the whole
// run) and the routine's units, one per line label, each running its statements in order
// and returning the label the routine goes on at. `run` is the whole game; `start_up` and
// `step` let a caller run single units on a state it can inspect.
//
// Each unit is defined in the file of its stage; the steps that a unit calls belong to
// the file of the stage that owns them (brown enemies, Mars, hostile ship, ...).
#pragma once

#include <cstdint>
#include <optional>

#include "game/brown_slots.h"
#include "game/extended.h"
#include "game/game_state.h"
#include "game/labels.h"
#include "platform/layer.h"

namespace game {

struct StoreItem;
struct StorePageTable;

// The player's two weapons: which kill runs (a laser kill scores and leaves a gem) and
// whose rates a material credit pays.
enum class Weapon : std::uint8_t { shot, laser };

class Game : private GameState {
 public:
  explicit Game(platform::Layer& layer) : layer_(layer) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  GameState& state() { return *this; }
  const GameState& state() const { return *this; }

  // The whole game: start-up, then unit after unit from label 10 until the program ends
  // (the layer stops the game thread; this never returns).
  [[noreturn]] void run();

  // Start-up: the statements before label 10 (startup.cpp).
  void start_up();

  // Runs the unit that begins at `label` and returns the label where the routine goes on.
  Label step(Label label);

  // --- The units, in the order of their labels in the routine ---
  Label label_10();     // intro (intro.cpp)
  Label label_100();    // store (store.cpp)
  Label label_300();    // deployment (deployment.cpp)
  Label label_1000();   // battle frame with spawn step (battle_frame.cpp)
  Label label_1100();   // spawn step of slot B (battle_frame.cpp)
  Label label_1200();   // spawn step of slot C (battle_frame.cpp)
  Label label_1300();   // end of the spawn step (battle_frame.cpp)
  Label label_2000();   // battle frame without spawn step (battle_frame.cpp)
  Label label_2120();   // hostile laser: aim step (hostile_laser.cpp)
  Label label_2130();   // hostile laser: track step (hostile_laser.cpp)
  Label label_2110();   // hostile laser: shot step and dispatch; machine gun (hostile_laser.cpp)
  Label label_2020();   // the player's shot section (player_shot.cpp)
  Label label_2360();   // shot kill block, slot A (brown_kills.cpp)
  Label label_1710();   // its end
  Label label_2370();   // shot kill block, slot B
  Label label_1720();   // its end
  Label label_2380();   // shot kill block, slot C
  Label label_1730();   // its end
  Label label_2010();   // nuke blast, laser, ship, victory test, key loop head (battle_frame.cpp)
  Label label_1711();   // end of slot A's laser kill block (brown_kills.cpp)
  Label label_1721();   // end of slot B's laser kill block
  Label label_1731();   // end of slot C's laser kill block
  Label label_4444();   // one pass of the key loop (key_loop.cpp)
  Label label_2500();   // end-of-frame choice (battle_frame.cpp)
  Label label_5000();   // unit lost (battle_end.cpp)
  Label label_6000();   // victory (battle_end.cpp)
  Label label_9000();   // defeat (battle_end.cpp)
  Label label_10000();  // high-score stage (high_score_file.cpp)
  Label label_15000();  // score table and the end of the program (high_score_table.cpp)

  // --- Steps of the battle frame, in the frame's order ---
  void acid_mark();                                          // battle_frame.cpp
  void status_row_1();                                       // status_rows.cpp
  void status_row_2();                                       // status_rows.cpp
  void message_row();                                        // status_rows.cpp
  void message_timer();                                      // status_rows.cpp
  Label spawn_step(const BrownSlot& slot);                   // brown_enemies.cpp
  std::optional<Label> crossing_step(const BrownSlot& slot); // brown_enemies.cpp
  void mars_step();                                          // mars_pass.cpp
  Label hostile_section();                                   // hostile_ship.cpp
  // The hostile ship's deletion; `points` for a deletion that scores (and lifts the acid).
  void delete_hostile_ship(std::optional<Ext> points);       // hostile_ship.cpp
  // The hostile laser's level test, at the end of the hostile section: on to label 2110
  // (not level) or 2120 (level).
  Label level_test();                                        // hostile_laser.cpp
  Label machine_gun_section();                               // hostile_mgun.cpp
  Label shot_kill_block(const BrownSlot& slot);              // brown_kills.cpp
  // The laser kill of a slot; returns the slot's end label (1711, 1721 or 1731), which
  // goes on at label 1000.
  Label laser_kill_block(const BrownSlot& slot);             // brown_kills.cpp
  // The pending material turned into stock (with its status text) or money, at the rates
  // of the section that runs it.
  void material_credit(Weapon rates);                        // brown_kills.cpp
  Label brown_kill(const BrownSlot& slot, Weapon weapon);    // brown_kills.cpp: both kill blocks' steps
  // Steps of the player's shot section (player_shot.cpp).
  void choose_shot_kind();
  void draw_shot();
  void shot_on_hostile_ship();
  void shot_at_left_edge();
  void nuke_blast();                                         // nuke_blast.cpp
  std::optional<Label> player_laser_section();               // player_laser.cpp
  // The four laser patterns that both lasers draw (laser_patterns.cpp): the pattern a
  // material text chooses (kept when none matches), and its drawing from the head point.
  void choose_laser_pattern(const std::string& material, float& pattern);
  void draw_laser_pattern(float pattern, float headX, float headY);
  void player_ship_step();                                   // ship_sprite.cpp
  Label key_loop_head();                                     // key_loop.cpp
  Label game_pause();                                        // key_loop.cpp

  // --- Steps of the store (store.cpp) ---
  void store_header();
  void draw_store_page(const StorePageTable& page);
  void store_jingle(const StorePageTable& page);
  Label store_loop(const StorePageTable& page);
  void store_melody_step();
  Label refusal(const StoreItem& item);
  void purchase(const StoreItem& item);

  // --- Deployment's pictures (ship_sprite.cpp) ---
  void write_ship_sprite();
  void draw_ship(float x, float y);  // the ship picture: the player's ship and the hostile VX-208
  void write_enemy_sprite();

  // --- The insertion block of a place 1 to 8 in the high scores (high_score_file.cpp) ---
  // `write_back` is false when the table could not be read: the file is then left alone.
  Label insertion_block(std::size_t place, bool write_back);

 private:
  // A random draw's second statement: the next value times the range, rounded to single
  // precision, then its integer part. The statement before reseeds from the clock.
  float random_whole(Ext range);
  // A number as a PRINT item: its text form and one space.
  static std::string printed(float value) { return platform::Layer::printed_number(value); }

  platform::Layer& layer_;
};

}  // namespace game
