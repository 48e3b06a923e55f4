// The high-score stage and the score table screen: the place a score takes (ties, an
// unsorted file), the entries moved and written back byte for byte, a missing, short or
// longer file, a file open for reading only, for writing only or not at all, the typed
// initials and their error dialogs, a close at the prompt, a close or a hold between two
// writes of the write-back; the table's rows, rounded and out-of-range codes, and the end
// prompt that discards keys typed before it.
//
// Every test runs in its own temporary current folder (ScoreFolder).
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/game_harness.h"
#include "tests/game/score_folder.h"
#include "tests/support/page_check.h"

namespace {

using namespace game_testing;
using game::ScoreEntry;
using platform::DialogAnswer;
using platform::RecordedDialog;
using testing_support::row_shows;

const std::string kPrompt = "New high score! Enter intials (3 letters):? ";

// In a typed key script, this stands for a key that types no character (up arrow).
constexpr char kExtendedKey = '\x01';

void press_keys(platform::Layer& layer, std::string_view keys) {
  for (char c : keys) {
    platform::KeyEvent event = HeadlessHost::char_key(c);
    if (c == kExtendedKey) event = platform::KeyEvent{platform::Key::up};
    layer.keyboard().key_down(event);
  }
}

// While it lives, permission bits count for this process even when it runs as root, so a
// file without write permission opens for reading only.
class Unprivileged {
 public:
  Unprivileged() : switched_(::geteuid() == 0 && ::seteuid(65534) == 0) {}
  ~Unprivileged() {
    if (switched_ && ::seteuid(0) != 0) std::abort();
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;

 private:
  bool switched_;
};

// A table whose entry e has the codes of 'A' + e, 'a' + e, '0' + e and the given score.
ScoreTable table_of(const std::array<float, 8>& scores) {
  ScoreTable table{};
  for (std::size_t e = 0; e < table.size(); ++e) {
    const auto n = static_cast<float>(e);
    table[e] = {65 + n, 97 + n, 48 + n, scores[e]};
  }
  return table;
}

// `table` with `entry` inserted at `place` (1-based) and the last entry dropped.
ScoreTable inserted(ScoreTable table, std::size_t place, const ScoreEntry& entry) {
  for (std::size_t e = table.size() - 1; e >= place; --e) table[e] = table[e - 1];
  table[place - 1] = entry;
  return table;
}

// What one run of the score-file stage left.
struct StageRun {
  Label next = Label::L10;
  ScoreTable table{};
  std::string promptRow;  // row 3, where the victory text leaves the cursor
  std::size_t keysLeft = 0;
  std::vector<RecordedDialog> dialogs;
};

StageRun run_score_stage(float score, std::string_view keys, bool read_only = false) {
  HeadlessHost host;
  StageRun run;
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    layer.locate_cursor(3, 1);
    game.state().score = score;
    press_keys(layer, keys);
    if (read_only) {
      const Unprivileged nobody;
      run.next = game.step(Label::L10000);
    } else {
      run.next = game.step(Label::L10000);
    }
    run.table = game.state().scoreTable;
    run.promptRow = row_text(layer, 3);
    run.keysLeft = static_cast<std::size_t>(layer.keyboard().ring().size());
  });
  run.dialogs = host.dialogs();
  return run;
}

::testing::AssertionResult all_dialogs_are(const std::vector<RecordedDialog>& dialogs, std::size_t count,
                                           int error) {
  if (dialogs.size() != count) {
    return ::testing::AssertionFailure() << dialogs.size() << " dialogs, expected " << count;
  }
  const std::string caption = "Unhandled Error #" + std::to_string(error);
  for (std::size_t i = 0; i < dialogs.size(); ++i) {
    if (dialogs[i].caption != caption) {
      return ::testing::AssertionFailure() << "dialog " << i << " is \"" << dialogs[i].caption << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

constexpr std::array<float, 8> kRanked = {80, 70, 60, 50, 40, 30, 20, 10};
constexpr std::array<float, 8> kUnsorted = {50, 90, 10, 70, 20, 60, 30, 40};

// Each case runs twice: on a writable file (the entries from the place down are written,
// nothing else: the bytes the game never uses hold 0xA5) and on a file open for reading
// only (one dialog per write tells how many fields the block writes; the file keeps its
// table while the stage's table shows the insertion).
TEST(HighScoreFile, ScoreTakesItsPlaceAndTheEntriesFromThereDownAreWritten) {
  struct Case {
    const char* what;
    std::array<float, 8> scores;
    float score;
    std::size_t place;  // 0: does not enter
  };
  const Case cases[] = {
      {"above the best", kRanked, 100, 1},
      {"equal to the best", kRanked, 80, 1},
      {"between entries 1 and 2", kRanked, 75, 2},
      {"equal to entry 2", kRanked, 70, 3},
      {"equal to entry 4", kRanked, 50, 5},
      {"between entries 5 and 6", kRanked, 35, 6},
      {"between entries 6 and 7", kRanked, 25, 7},
      {"equal to entry 7", kRanked, 20, 8},
      {"between entries 7 and 8", kRanked, 15, 8},
      {"equal to entry 8", kRanked, 10, 0},
      {"below entry 8", kRanked, 5, 0},
      {"unsorted: first of 7 to 2 not beaten is entry 6", kUnsorted, 45, 7},
      {"unsorted: first of 7 to 2 not beaten is entry 2", kUnsorted, 85, 3},
      {"unsorted: all of 7 to 2 beaten, not below entry 1", kUnsorted, 95, 1},
  };
  for (const Case& c : cases) {
    for (const bool read_only : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (read_only ? ", file read-only" : ""));
      const ScoreFolder folder;
      const ScoreTable table = table_of(c.scores);
      const Bytes before = score_file(table, 0xA5);
      folder.write(before);
      if (read_only) {
        ASSERT_EQ(::chmod(folder.file().c_str(), 0444), 0);
      }

      const StageRun run = run_score_stage(c.score, "XYZ\r", read_only);
      EXPECT_EQ(label_number(run.next), 15000);
      if (c.place == 0) {
        EXPECT_EQ(run.table, table) << table_text(run.table);
        EXPECT_EQ(run.promptRow, whole_row("")) << "no prompt";
        EXPECT_EQ(run.keysLeft, 4u) << "no key was read";
        EXPECT_TRUE(run.dialogs.empty());
        EXPECT_TRUE(same_bytes(folder.bytes(), before));
        continue;
      }
      const ScoreTable want = inserted(table, c.place, {88, 89, 90, c.score});
      EXPECT_EQ(run.table, want) << table_text(run.table);
      EXPECT_EQ(run.promptRow, whole_row(kPrompt + "XYZ"));
      EXPECT_EQ(run.keysLeft, 0u);
      if (read_only) {
        EXPECT_TRUE(all_dialogs_are(run.dialogs, 4 * (9 - c.place), 75));
        EXPECT_TRUE(same_bytes(folder.bytes(), before));
      } else {
        EXPECT_TRUE(run.dialogs.empty());
        EXPECT_TRUE(same_bytes(folder.bytes(), with_table(before, want)));
      }
    }
  }
}

TEST(HighScoreFile, MissingFileIsCreatedAndFilledOnlyWhenTheScoreEnters) {
  {
    const ScoreFolder folder;
    const StageRun run = run_score_stage(5, "ABC\r");
    ScoreTable want{};
    want[0] = {65, 66, 67, 5};
    EXPECT_EQ(run.table, want) << table_text(run.table);
    EXPECT_TRUE(same_bytes(folder.bytes(), score_file(want))) << "159 bytes, the new entry first, zeros elsewhere";
    EXPECT_TRUE(run.dialogs.empty());
  }
  {
    const ScoreFolder folder;
    const StageRun run = run_score_stage(0, "ABC\r");
    EXPECT_EQ(label_number(run.next), 15000);
    EXPECT_TRUE(folder.exists());
    EXPECT_TRUE(same_bytes(folder.bytes(), {})) << "created empty and left empty";
    EXPECT_EQ(run.promptRow, whole_row("")) << "no prompt";
    EXPECT_EQ(run.keysLeft, 4u);
  }
}

// A short file reads zero bytes past its end (a cut field keeps its bytes as low-order
// bytes); the insertion writes from its place down and so makes the file whole. A longer
// file's bytes from offset 159 on are never touched.
TEST(HighScoreFile, ShortAndLongerFiles) {
  {
    const ScoreFolder folder;
    ScoreTable stored{};
    stored[0] = {83, 72, 79, 100};
    Bytes bytes = score_file(stored, 0xA5);
    put_float(bytes, entry_offset(1), 82);
    put_float(bytes, entry_offset(1) + 4, std::bit_cast<float>(0x77800000u));
    bytes.resize(entry_offset(1) + 7);  // entry 2's second code cut after 3 of its 4 bytes
    folder.write(bytes);

    const StageRun run = run_score_stage(5, "NEW\r");
    ScoreTable want = stored;
    want[1] = {78, 69, 87, 5};  // 5 > 0 everywhere below, less than 100: place 2
    want[2] = {82, std::bit_cast<float>(0x00800000u), 0, 0};
    EXPECT_EQ(run.table, want) << table_text(run.table);
    Bytes whole = bytes;
    whole.resize(kFullScoreFile, 0);
    EXPECT_TRUE(same_bytes(folder.bytes(), with_table(whole, want)));
  }
  {
    const ScoreFolder folder;
    const ScoreTable table = table_of(kRanked);
    Bytes bytes = score_file(table, 0xA5);
    for (int i = 0; i < 41; ++i) bytes.push_back(static_cast<std::uint8_t>(0xC0 + i));
    folder.write(bytes);
    const StageRun run = run_score_stage(99, "TOP\r");
    const ScoreTable want = inserted(table, 1, {84, 79, 80, 99});
    EXPECT_EQ(run.table, want) << table_text(run.table);
    EXPECT_TRUE(same_bytes(folder.bytes(), with_table(bytes, want)));
  }
}

// The initials as typed (keys waiting in the type-ahead buffer are typed first): each
// missing character is one "Illegal function call" dialog and a code of 0.
TEST(HighScoreFile, TypedInitialsGiveTheCodesAndMissingOnesADialogEach) {
  struct Case {
    const char* keys;
    std::array<float, 3> codes;
    std::size_t dialogs;
    std::size_t keysLeft;
  };
  const Case cases[] = {
      {"AB\r", {65, 66, 0}, 1, 0},
      {"\r", {0, 0, 0}, 3, 0},
      {"ABCDE\r", {65, 66, 67}, 0, 0},
      {"A,B\r", {65, 66, 0}, 1, 0},            // the comma is refused
      {"\"A,B\"\r", {65, 44, 66}, 0, 0},       // a quoted value keeps it
      {"a1 \r", {97, 49, 32}, 0, 0},           // stored as typed
      {"XY\rZ", {88, 89, 0}, 1, 1},            // an Enter among the waiting keys ends the line
      {"X\x01Y\r", {88, 89, 0}, 1, 0},         // an extended key is skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
    const ScoreFolder folder;
    const StageRun run = run_score_stage(7, c.keys);
    ScoreTable want{};
    want[0] = {c.codes[0], c.codes[1], c.codes[2], 7};
    EXPECT_EQ(run.table, want) << table_text(run.table);
    EXPECT_TRUE(same_bytes(folder.bytes(), score_file(want)));
    EXPECT_TRUE(all_dialogs_are(run.dialogs, c.dialogs, 5));
    for (const RecordedDialog& d : run.dialogs) {
      EXPECT_NE(d.text.find("Illegal function call"), std::string::npos) << d.text;
    }
    EXPECT_EQ(run.keysLeft, c.keysLeft);
  }
}

// No in the dialog of a missing initial, and a close request at the prompt: the program
// ends before anything is written.
TEST(HighScoreFile, EndingAtTheInitialsWritesNothing) {
  {
    const ScoreFolder folder;
    HeadlessHost host;
    host.answer_next(DialogAnswer::no);
    Game game(host.layer());
    const int exit_code = host.run([&](platform::Layer& layer) {
      game.start_up();
      game.state().score = 7;
      press_keys(layer, "AB\r");
      game.step(Label::L10000);
      ADD_FAILURE() << "the stage went on after No";
    });
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(host.dialogs().size(), 1u);
    EXPECT_TRUE(same_bytes(folder.bytes(), {}));
    EXPECT_EQ(game.state().scoreTable[0].firstCode, 65) << "the codes before the failing one were set";
  }
  {
    const ScoreFolder folder;
    const Bytes before = score_file(table_of(kRanked), 0xA5);
    folder.write(before);
    HeadlessHost host;
    const int exit_code = host.run([&](platform::Layer&) {
      Game game(host.layer());
      game.start_up();
      game.state().score = 100;
      host.set_time_limit_ms(host.now_us() / 1000 + 500);  // the window closed while the line is typed
      game.step(Label::L10000);
      ADD_FAILURE() << "the stage went on after the close request";
    });
    EXPECT_EQ(exit_code, 0);
    EXPECT_TRUE(host.dialogs().empty());
    EXPECT_TRUE(same_bytes(folder.bytes(), before));
  }
}

// Place 1, 2 and 8 of a full ranked table, and a close request right after each write of
// the write-back: the write-back still runs to its last write, the program ends at the
// check after it, and the file holds the new table, byte for byte.
TEST(HighScoreFile, CloseRequestBetweenTwoWritesLeavesTheNewTable) {
  struct Case {
    float score;
    std::size_t place;
  };
  const Case cases[] = {{100, 1}, {75, 2}, {15, 8}};
  for (const Case& c : cases) {
    const std::size_t writes = 4 * (9 - c.place);
    for (std::size_t stop_after = 1; stop_after <= writes; ++stop_after) {
      SCOPED_TRACE("place " + std::to_string(c.place) + ", close request after write " + std::to_string(stop_after));
      const ScoreFolder folder;
      const ScoreTable table = table_of(kRanked);
      const Bytes before = score_file(table, 0xA5);
      folder.write(before);
      HeadlessHost host;
      std::size_t written = 0;
      host.layer().files().on_write([&] {
        if (++written == stop_after) host.layer().runtime().request_stop();
      });
      Game game(host.layer());
      const int exit_code = host.run([&](platform::Layer& layer) {
        game.start_up();
        game.state().score = c.score;
        press_keys(layer, "XYZ\r");
        game.step(Label::L10000);
        ADD_FAILURE() << "the stage went on after the close request";
      });
      EXPECT_EQ(exit_code, 0);
      EXPECT_EQ(written, writes);
      EXPECT_TRUE(same_bytes(folder.bytes(), with_table(before, inserted(table, c.place, {88, 89, 90, c.score}))));
    }
  }
}

// A hold (Pause) raised after the first write waits until the write-back is done: no
// virtual time passes between the writes; the hold takes effect after the last one and
// ends at the next key.
TEST(HighScoreFile, HoldDuringTheWriteBackWaitsForItsEnd) {
  const ScoreFolder folder;
  const Bytes before = score_file(table_of(kRanked), 0xA5);
  folder.write(before);
  HeadlessHost host;
  std::vector<std::uint64_t> write_us;
  host.layer().files().on_write([&] {
    write_us.push_back(host.now_us());
    if (write_us.size() == 1) {
      host.layer().runtime().request_hold();
      host.press_at_ms(host.now_us() / 1000 + 300, HeadlessHost::char_key('k'));
    }
  });
  run_with_game(host, [&](Game& game, platform::Layer& layer) {
    game.state().score = 100;
    press_keys(layer, "XYZ\r");
    EXPECT_EQ(label_number(game.step(Label::L10000)), 15000);
    EXPECT_FALSE(layer.runtime().held());
  });
  ASSERT_EQ(write_us.size(), 32u);
  EXPECT_EQ(write_us.back(), write_us.front()) << "the hold took effect inside the write-back";
  EXPECT_GE(host.now_us() - write_us.back(), 300'000u) << "the hold did not take effect after it";
  EXPECT_TRUE(same_bytes(folder.bytes(), with_table(before, inserted(table_of(kRanked), 1, {88, 89, 90, 100}))));
}

// What a run of the stage in a child process reported: the table, the dialogs' captions.
struct ChildReport {
  bool finished = false;
  ScoreTable table{};
  std::vector<std::string> captions;
};

// Runs the stage with `score` and `keys` in a child process that, where the tests run as
// root, has given up root for "nobody", so permission bits count; nullopt when it cannot.
std::optional<ChildReport> run_score_stage_unprivileged(float score, std::string_view keys) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return std::nullopt;
  constexpr int kCannotDrop = 77;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(kCannotDrop);
    const StageRun run = run_score_stage(score, keys);
    std::string report = run.next == Label::L15000 ? "1" : "0";
    for (const ScoreEntry& e : run.table) {
      for (const float field : {e.firstCode, e.secondCode, e.thirdCode, e.entryScore}) {
        report += " " + std::to_string(std::bit_cast<std::uint32_t>(field));
      }
    }
    for (const RecordedDialog& d : run.dialogs) report += "\n" + d.caption;
    const bool sent = ::write(pipe_fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipe_fds[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
    report.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  ChildReport parsed;
  std::size_t at = 0;
  auto next_line = [&] {
    const std::size_t end = std::min(report.find('\n', at), report.size());
    std::string line = report.substr(at, end - at);
    at = end + 1;
    return line;
  };
  std::istringstream fields(next_line());
  int finished = 0;
  fields >> finished;
  parsed.finished = finished == 1;
  for (ScoreEntry& e : parsed.table) {
    for (float* field : {&e.firstCode, &e.secondCode, &e.thirdCode, &e.entryScore}) {
      std::uint32_t bits = 0;
      fields >> bits;
      *field = std::bit_cast<float>(bits);
    }
  }
  while (at < report.size()) parsed.captions.push_back(next_line());
  return parsed;
}

// A file open for writing only: every read raises 75, the prompt and the initials go on
// and the table shows the new entry above seven of 0, but the file keeps its bytes.
TEST(HighScoreFile, FileThatCannotBeReadIsNotWritten) {
  const ScoreFolder folder;
  const Bytes before = score_file(table_of(kRanked), 0xA5);
  folder.write(before);
  ASSERT_EQ(::chmod(folder.file().c_str(), 0222), 0);
  const std::optional<ChildReport> run = run_score_stage_unprivileged(5, "XYZ\r");
  if (!run) GTEST_SKIP() << "cannot run the stage as an unprivileged user (needs root's setuid or a non-root user)";
  EXPECT_TRUE(run->finished);
  ScoreTable want{};
  want[0] = {88, 89, 90, 5};
  EXPECT_EQ(run->table, want) << table_text(run->table);
  EXPECT_EQ(run->captions, std::vector<std::string>(32, "Unhandled Error #75")) << "one per read, none for writes";
  ASSERT_EQ(::chmod(folder.file().c_str(), 0644), 0);
  EXPECT_TRUE(same_bytes(folder.bytes(), before));
}

// A file that cannot be opened at all: its opening error, one dialog for each of the 32
// reads, the prompt and the new entry on the screen, and no attempt to write.
TEST(HighScoreFile, FileThatCannotBeOpenedShowsItsErrorsButNoWriteErrors) {
  const ScoreFolder folder;
  std::filesystem::create_symlink("no such folder/high score.dat", folder.file());
  const StageRun run = run_score_stage(5, "XYZ\r");
  EXPECT_EQ(label_number(run.next), 15000);
  ScoreTable want{};
  want[0] = {88, 89, 90, 5};
  EXPECT_EQ(run.table, want) << table_text(run.table);
  EXPECT_EQ(run.promptRow, whole_row(kPrompt + "XYZ"));
  ASSERT_FALSE(run.dialogs.empty());
  EXPECT_EQ(run.dialogs[0].caption, "Unhandled Error #76");
  EXPECT_TRUE(all_dialogs_are({run.dialogs.begin() + 1, run.dialogs.end()}, 32, 52));
}

// --- The score table screen ---

struct TableRun {
  int exitCode = -1;
  std::uint64_t waitedUs = 0;  // from the stage's start to the end of the program
};

// Runs label 15000 on `table`; `before` may type keys or script presses first.
TableRun show_table(HeadlessHost& host, const ScoreTable& table,
                    const std::function<void(platform::Layer&)>& before = {}) {
  TableRun run;
  std::uint64_t start = 0;
  Game game(host.layer());
  run.exitCode = host.run([&](platform::Layer& layer) {
    game.start_up();
    game.state().scoreTable = table;
    layer.print({"text that the table clears"});
    if (before) before(layer);
    start = host.now_us();
    game.step(Label::L15000);
    ADD_FAILURE() << "the end of the program returned";
  });
  run.waitedUs = host.now_us() - start;
  return run;
}

std::string score_row(int rank, std::string letters, const std::string& score) {
  return "#" + std::to_string(rank) + " " + letters + " score : " + score;
}

TEST(ScoreTable, TableOfAnEmptyFileShowsEightBlankEntriesThenThePrompt) {
  HeadlessHost host;
  const TableRun run = show_table(host, ScoreTable{}, [&](platform::Layer&) {
    host.press_at_ms(host.now_us() / 1000 + 300, HeadlessHost::char_key('k'));
  });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(host.dialogs().empty());
  const platform::Page& page = host.layer().screen().page();
  EXPECT_TRUE(row_shows(page, 1, "High Scores"));
  EXPECT_TRUE(row_shows(page, 2, std::string(48, '-')));
  for (int rank = 1; rank <= 8; ++rank) {
    EXPECT_TRUE(row_shows(page, 2 + rank, score_row(rank, std::string(3, '\0'), " 0 "))) << "rank " << rank;
  }
  EXPECT_TRUE(row_shows(page, 11, std::string(48, '=')));
  for (int row = 12; row <= 24; ++row) EXPECT_TRUE(row_shows(page, row, "")) << "row " << row;
  EXPECT_TRUE(row_shows(page, 25, "Press any key to continue"));
}

// Codes are rounded to the nearest whole number, ties to even; one outside 0-255 is one
// dialog, and its letter is left out of the row.
TEST(ScoreTable, CodesAreRoundedAndOutOfRangeOnesLeaveTheirLetterOut) {
  ScoreTable table{};
  table[0] = {65.5F, 66.5F, 256, 1234};
  table[1] = {-1, 67, 68, 99};
  table[2] = {97.4F, 122, 48, 1.5F};
  HeadlessHost host;
  const TableRun run = show_table(host, table, [&](platform::Layer&) {
    host.press_at_ms(host.now_us() / 1000 + 300, HeadlessHost::char_key('k'));
  });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(all_dialogs_are(host.dialogs(), 2, 5));
  const platform::Page& page = host.layer().screen().page();
  EXPECT_TRUE(row_shows(page, 3, score_row(1, "BB", " 1234 ")));
  EXPECT_TRUE(row_shows(page, 4, score_row(2, "CD", " 99 ")));
  EXPECT_TRUE(row_shows(page, 5, score_row(3, "az0", " 1.5 ")));
  EXPECT_TRUE(row_shows(page, 6, score_row(4, std::string(3, '\0'), " 0 ")));
}

TEST(ScoreTable, KeyPressedWhileTheTableIsDrawnIsDiscarded) {
  HeadlessHost host;
  const TableRun run = show_table(host, ScoreTable{}, [&](platform::Layer& layer) {
    type_ahead(layer, "q");
    host.press_at_ms(host.now_us() / 1000 + 2000, HeadlessHost::char_key('k'));
  });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_GE(run.waitedUs, 2'000'000u) << "the key typed before the prompt ended the program";
  EXPECT_LT(run.waitedUs, 2'200'000u);
  EXPECT_TRUE(host.script_done());
}

}  // namespace
