// Binary file access at byte positions, by file number, for the game's score file.
// Errors are raised on the runtime (their numbers as the game expects them); a read past
// the end of the file yields zero bytes and no error.
#pragma once

#include <array>
#include <cstdint>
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
  // else writing only, creating a missing file and truncating nothing.
  void open_file(const std::string& name, int number);
  // Reads 4 bytes at 1-based `position` into `value`; bytes past the end are zero.
  void get_file_bytes(int number, std::int64_t position, float& value);
  void put_file_bytes(int number, std::int64_t position, float value);
  void close_all();

 private:
  struct Entry {
    int fd = -1;
    bool can_read = false;
    bool can_write = false;
  };
  Entry* entry(int number);

  Runtime& runtime_;
  std::array<Entry, kMaxFiles> entries_{};
};

}  // namespace platform
