// Start-up: the program's folder becomes the current folder, so that the game's files
// (the score file) lie beside the program wherever it was started from.
#pragma once

#include <string>

namespace platform {

struct ProgramFolder {
  std::string program_name;  // the program's file name, for messages
  std::string message;       // one line for stderr when the folder could not be entered; else empty
};

// Reads the program's path from `self_link` (/proc/self/exe) and enters its folder. When
// the path cannot be read or the folder entered, falls back to the folder of `argv0` when
// it names one; otherwise the current folder stays, and the message says which.
ProgramFolder enter_program_folder(const char* self_link, const char* argv0);

}  // namespace platform
