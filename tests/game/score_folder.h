// The game's score file in a test: a fresh temporary folder made the current folder while
// it lives (the game opens "high score.dat" without a folder), the previous current folder
// restored afterwards; and the file's bytes built from and read back as entries.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "tests/support/temp_folder.h"

namespace game_testing {

using Bytes = std::vector<std::uint8_t>;
using ScoreTable = std::array<game::ScoreEntry, 8>;

inline constexpr std::size_t kFullScoreFile = 159;

// The 0-based offset of the first code of entry `index` (0 to 7); fields are 4 bytes apart.
constexpr std::size_t entry_offset(std::size_t index) { return 3 + 20 * index; }

class ScoreFolder {
 public:
  ScoreFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
  ~ScoreFolder() { std::filesystem::current_path(previous_); }
  ScoreFolder(const ScoreFolder&) = delete;
  ScoreFolder& operator=(const ScoreFolder&) = delete;

  std::string file() const { return folder_ / "high score.dat"; }
  bool exists() const { return std::filesystem::exists(file()); }
  Bytes bytes() const {
    std::ifstream in(file(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void write(const Bytes& bytes) const {
    std::ofstream out(file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  testing_support::TempFolder folder_;
  std::filesystem::path previous_;
};

inline void put_float(Bytes& bytes, std::size_t offset, float value) {
  const auto word = std::bit_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(word >> (8 * i));
}

// `bytes` (at least 159 long) with the table's 32 fields written over them, little-endian.
inline Bytes with_table(Bytes bytes, const ScoreTable& table) {
  for (std::size_t e = 0; e < table.size(); ++e) {
    const float fields[4] = {table[e].firstCode, table[e].secondCode, table[e].thirdCode, table[e].entryScore};
    for (std::size_t f = 0; f < 4; ++f) put_float(bytes, entry_offset(e) + 4 * f, fields[f]);
  }
  return bytes;
}

// A whole file of the table, every byte the game never uses set to `filler`.
inline Bytes score_file(const ScoreTable& table, std::uint8_t filler = 0) {
  return with_table(Bytes(kFullScoreFile, filler), table);
}

// Equal bytes; on a mismatch the first differing offset, or the sizes.
inline ::testing::AssertionResult same_bytes(const Bytes& got, const Bytes& want) {
  for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
    if (got[i] != want[i]) {
      return ::testing::AssertionFailure() << "byte offset " << i << " is " << int{got[i]} << ", expected "
                                           << int{want[i]};
    }
  }
  if (got.size() != want.size()) {
    return ::testing::AssertionFailure() << "file is " << got.size() << " bytes, expected " << want.size();
  }
  return ::testing::AssertionSuccess();
}

// The table as a readable list, for messages.
inline std::string table_text(const ScoreTable& table) {
  std::string text;
  for (const game::ScoreEntry& e : table) {
    text += "[" + std::to_string(e.firstCode) + " " + std::to_string(e.secondCode) + " " +
            std::to_string(e.thirdCode) + " " + std::to_string(e.entryScore) + "] ";
  }
  return text;
}

}  // namespace game_testing
