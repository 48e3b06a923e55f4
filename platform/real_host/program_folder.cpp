/*
 * Reads the program's path through the link, enters its parent folder, and reports the file name;
 * on failure it tries the folder of argv0 and builds a single line telling which folder is used.
 */
#include "platform/real_host/program_folder.h"

#include <filesystem>
#include <system_error>

namespace platform {

ProgramFolder enter_program_folder(const char* self_link, const char* argv0) {
  namespace fs = std::filesystem;
  const fs::path started_as = argv0 != nullptr ? fs::path(argv0) : fs::path();
  // The name starts as argv0's file name, or "vx208" without one, and is replaced by the link's
  // file name once the link reads.
  ProgramFolder result{started_as.empty() ? "vx208" : started_as.filename().string(), {}};
  std::error_code error;
  const fs::path program = fs::read_symlink(self_link, error);
  std::string failure;
  if (error) {
    failure = "cannot read the program's own path (" + error.message() + ")";
  } else {
    result.program_name = program.filename().string();
    fs::current_path(program.parent_path(), error);
    // On success the message stays empty.
    if (!error) return result;
    failure = "cannot enter the program's folder " + program.parent_path().string() + " (" + error.message() + ")";
  }
  const fs::path fallback = started_as.parent_path();
  std::error_code fallback_error;
  // A bare argv0 such as "vx208" has an empty parent, so no change is tried and the second message
  // is chosen.
  if (!fallback.empty()) fs::current_path(fallback, fallback_error);
  if (!fallback.empty() && !fallback_error) {
    result.message = result.program_name + ": " + failure + "; using the folder " + fallback.string() + " instead";
  } else {
    result.message = result.program_name + ": " + failure + "; the files stay in the folder it was started from";
  }
  return result;
}

}  // namespace platform
