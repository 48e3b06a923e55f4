// The runtime: the attention, hold and stop flags, the pending runtime error, and the
// per-statement check that the game runs between two statements.
//
// The flags are atomic words: the window thread and the main-loop thread raise them, the
// game thread tests the attention flag after every statement with one relaxed load.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace platform {

class Host;

// Runtime error numbers the game can meet.
enum ErrorNumber : int {
  kIllegalFunctionCall = 5,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kBadRecordNumber = 63,  // a file position below 1; the game never passes one
  kBadFileName = 64,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
  kInvalidHandle = 258,
};

// The message of an error number; "Unprintable error" for a number without one.
const char* error_message(int number);

// Thrown on the game thread when it stops for good (stop flag seen, No in the error dialog,
// or the end of the program). The game's routine never catches it; whoever runs the routine
// does, then closes files and audio and ends with `exit_code`.
struct GameStopped {
  int exit_code = 0;
};

class Runtime {
 public:
  explicit Runtime(Host& host) : host_(host) {}

  // --- Flags (any thread) ---
  bool attention() const { return attention_.load(std::memory_order_relaxed); }
  void request_hold();
  void clear_hold() { hold_.store(false, std::memory_order_relaxed); }
  bool held() const { return hold_.load(std::memory_order_relaxed); }
  void request_stop();
  bool stopping() const { return stop_.load(std::memory_order_relaxed); }

  // --- Errors (game thread) ---
  // Records `number` as pending unless an error is pending already; raises attention.
  void raise_error(int number);
  bool error_pending() const { return pending_error_ != 0; }
  int pending_error() const { return pending_error_; }

  // --- The per-statement check (game thread) ---
  // Called after every statement; costs one relaxed load while nothing needs attention.
  void after_statement(unsigned line) {
    if (attention()) check_statement_events(line);
  }
  // Lowers attention; waits out a hold; stops for good (throws GameStopped) on a stop;
  // shows the error dialog for a pending error (Yes clears it, No stops).
  void check_statement_events(unsigned line);
  // The same check run inside the layer's waits: a hold or a stop takes effect there. A
  // pending error is left for the check after the statement, which knows its line.
  void check_in_wait();

  // An unbroken run of statements (the score file's write-back): while it is on, a hold
  // or a stop waits for the first check after it ends, so that the run is never cut
  // between two of its statements. Pending errors are still shown at each check, and No
  // still stops at once. Game thread only.
  void set_unbroken(bool on) { unbroken_ = on; }
  bool unbroken() const { return unbroken_; }

  // Stops the game thread for good at once (end of program).
  [[noreturn]] void stop_now(int exit_code = 0);

  // The error dialog's caption and text for an error number and line.
  static std::string dialog_caption(int number);
  static std::string dialog_text(int number, unsigned line);

 private:
  Host& host_;
  std::atomic<bool> attention_{false};
  std::atomic<bool> hold_{false};
  std::atomic<bool> stop_{false};
  int pending_error_ = 0;  // game thread only
  bool unbroken_ = false;  // game thread only

  void wait_out_hold_or_stop();
  // wait_out_hold_or_stop, or in an unbroken run attention kept raised for a hold or a
  // stop, so that the first check after the run acts on it.
  void hold_or_stop_unless_unbroken();
};

}  // namespace platform
