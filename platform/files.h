// Binary file access at byte positions, by file number (1 to 15), for the game's score
// file. Errors are raised on the runtime (their numbers as the game expects them); a read
// past the end of the file yields zero bytes and no error. Closing flushes what was
// written to stable storage first. Game thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class Runtime;

class FileTable {
 public:
  static constexpr int kMaxFiles = 16;

  explicit FileTable(Runtime& runtime) : runtime_(runtime) {}
  ~FileTable() { close_all(); }
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  // Opens `name` in binary mode as `number`, for reading and writing, else reading only,
  // else writing only, creating a missing file and truncating nothing. Errors: 52 for a
  // number outside 1-15, 55 when it is in use, 64 for a name holding a NUL byte, else the
  // reason of the last attempt: 70, 76, 68, or 53 for any other.
  void open_file(const std::string& name, int number);
  // Reads 4 bytes (least significant first) at 1-based `position` into `value`; bytes past
  // the end are zero. Errors (`value` unchanged): 52 not open, 75 no read access or a
  // failed read, 70 an access violation, 63 a position below 1. Returns false when it
  // raised one.
  bool get_file_bytes(int number, std::int64_t position, float& value);
  // Writes the 4 bytes of `value` at 1-based `position`, growing the file as needed.
  // Errors: as for reading, with 75 also for a short write.
  void put_file_bytes(int number, std::int64_t position, float value);
  // Flushes every file open for writing to stable storage, then closes every open file;
  // the numbers become free again.
  void close_all();

  // Called after every write that succeeded: lets a test act between two writes (a close
  // request, a hold) exactly where it wants, without timing.
  void on_write(std::function<void()> observer) { write_observer_ = std::move(observer); }

 private:
  struct Entry {
    int fd = -1;
    bool can_read = false;
    bool can_write = false;
  };
  Entry* entry(int number);
  // The open file `number` if it allows the transfer (`access`) at `position`; else
  // raises the error a read or write meets first and returns nullptr.
  const Entry* usable(int number, bool Entry::*access, std::int64_t position);

  Runtime& runtime_;
  std::array<Entry, kMaxFiles> entries_{};
  std::function<void()> write_observer_;
};

}  // namespace platform
