// The high-score stage (label 10000): the score file "high score.dat" read into the table
// of eight entries, the test whether the score enters it and at which place, and the
// insertion block of that place: the prompt and the typed initials, the entries below
// moved down, the new entry set, and the entries from the place down written back.
//
// Every single read, move, code assignment and write is a statement of its own, so a
// failing one is reported and passed over on its own. The file stays open as number 1
// until the end of the program closes it.
//
// The write-back never leaves a mixed file: it runs whole once begun, and it is left out
// when any read of the table failed (a file open for writing only, or not open at all).
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/game_routine.h"
#include "game/statements.h"

namespace game {

// This file's page of the routine's text: its statements are numbered from 20000.
constexpr unsigned kSourcePage = 20;
namespace {

constexpr const char* kScoreFileName = "high score.dat";
constexpr int kScoreFile = 1;
constexpr std::size_t kEntries = 8;

// The fields of an entry in file order; the first three are the initials' codes.
constexpr std::array<float ScoreEntry::*, 4> kFields = {&ScoreEntry::firstCode, &ScoreEntry::secondCode,
                                                        &ScoreEntry::thirdCode, &ScoreEntry::entryScore};
constexpr std::size_t kInitials = 3;

// The 1-based byte position of every field, entry by entry: entries lie 20 bytes apart,
// their four fields contiguous, so 4 bytes after each entry but the last are never used.
constexpr std::array<std::array<std::int64_t, 4>, kEntries> kFieldPositions = {{
    {4, 8, 12, 16},
    {24, 28, 32, 36},
    {44, 48, 52, 56},
    {64, 68, 72, 76},
    {84, 88, 92, 96},
    {104, 108, 112, 116},
    {124, 128, 132, 136},
    {144, 148, 152, 156},
}};

}  // namespace

Label Game::label_10000() {
  LABEL();
  // The screen is not cleared: the victory or defeat text stays above the prompt.
  STMT(layer_.open_file(kScoreFileName, kScoreFile));
  // A table that could not be read is not the file's table: writing it back would replace
  // the stored entries with zeros.
  bool table_read = true;
  for (std::size_t entry = 0; entry < kEntries; ++entry) {
    for (std::size_t field = 0; field < kFields.size(); ++field) {
      STMT(table_read = layer_.get_file_bytes(kScoreFile, kFieldPositions[entry][field],
                                              scoreTable[entry].*kFields[field]) &&
                        table_read);
    }
  }
  if (TEST(!(score > scoreTable[kEntries - 1].entryScore))) JUMP(Label::L15000);
  // The place: below the first of entries 7 to 2 whose score is not beaten; the file's
  // order is trusted, nothing is sorted. Only at the top does an equal score go above.
  for (std::size_t entry = kEntries - 1; entry >= 2; --entry) {
    if (TEST(!(score > scoreTable[entry - 1].entryScore))) return insertion_block(entry + 1, table_read);
  }
  if (TEST(score >= scoreTable[0].entryScore)) return insertion_block(1, table_read);
  return insertion_block(2, table_read);
}

// One block serves all eight places: they differ only in the place, so in the entries
// moved down and the entries written back.
Label Game::insertion_block(std::size_t place, bool write_back) {
  const std::size_t at = place - 1;  // the new entry's index
  // One input statement: its prompt, "? " and the typed line. Keys already waiting in the
  // type-ahead buffer are typed first.
  STMT(layer_.screen().print_text("New high score! Enter intials (3 letters):", false);
       layer_.screen().print_text("? ", false); layer_.input_line_into_variables(initials));
  for (std::size_t entry = kEntries - 1; entry > at; --entry) {
    for (float ScoreEntry::*field : kFields) STMT(scoreTable[entry].*field = scoreTable[entry - 1].*field);
  }
  // A missing character raises "Illegal function call" and leaves the code 0.
  for (std::size_t initial = 0; initial < kInitials; ++initial) {
    STMT(scoreTable[at].*kFields[initial] = static_cast<float>(layer_.character_code_of(
             platform::substring(initials, static_cast<std::int64_t>(initial) + 1, 1))));
  }
  STMT(scoreTable[at].entryScore = score);
  if (write_back) {
    // Written in place, field by field: once the first write is made the rest follow with
    // no stop or hold between them, else the file would hold neither the old table nor the
    // new one. The check after the last write acts on what came meanwhile.
    for (std::size_t entry = at; entry < kEntries; ++entry) {
      for (std::size_t field = 0; field < kFields.size(); ++field) {
        const bool last = entry == kEntries - 1 && field == kFields.size() - 1;
        STMT(layer_.put_file_bytes(kScoreFile, kFieldPositions[entry][field], scoreTable[entry].*kFields[field]);
             layer_.runtime().set_unbroken(!last));
      }
    }
  }
  JUMP(Label::L15000);
}

}  // namespace game
