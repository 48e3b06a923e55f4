#include "platform/runtime.h"

#include <cstdio>

#include "platform/host.h"

namespace platform {

const char* error_message(int number) {
  switch (number) {
    case kIllegalFunctionCall: return "Illegal function call";
    case kBadFileNameOrNumber: return "Bad file name or number";
    case kFileNotFound: return "File not found";
    case kBadFileMode: return "Bad file mode";
    case kFileAlreadyOpen: return "File already open";
    case kBadRecordNumber: return "Bad record number";
    case kBadFileName: return "Bad file name";
    case kDeviceUnavailable: return "Device unavailable";
    case kPermissionDenied: return "Permission denied";
    case kPathFileAccessError: return "Path/File access error";
    case kPathNotFound: return "Path not found";
    case kInvalidHandle: return "Invalid handle";
    default: return "Unprintable error";
  }
}

void Runtime::request_hold() {
  hold_.store(true);
  attention_.store(true);
}

void Runtime::request_stop() {
  stop_.store(true);
  attention_.store(true);
}

void Runtime::raise_error(int number) {
  if (pending_error_ == 0) pending_error_ = number;
  attention_.store(true);
}

void Runtime::wait_out_hold_or_stop() {
  while (held() || stopping()) {
    if (stopping()) throw GameStopped{0};
    host_.sleep_ms(10);
  }
}

void Runtime::hold_or_stop_unless_unbroken() {
  if (!unbroken_) {
    wait_out_hold_or_stop();
  } else if (held() || stopping()) {
    attention_.store(true);
  }
}

void Runtime::check_statement_events(unsigned line) {
  // The fast test read attention relaxed; this acquire read pairs with the store that
  // raised it, so the hold or stop flag set before that store is seen here.
  (void)attention_.load(std::memory_order_acquire);
  attention_.store(false);
  hold_or_stop_unless_unbroken();
  if (pending_error_ != 0) {
    const int number = pending_error_;
    if (host_.ask_yes_no(dialog_caption(number), dialog_text(number, line)) == DialogAnswer::no) {
      stop_now(0);
    }
    pending_error_ = 0;
  }
  // Timed and key events would be dispatched here; the game registers none.
}

void Runtime::check_in_wait() {
  if (!attention_.load(std::memory_order_acquire)) return;  // as in check_statement_events
  if (pending_error_ == 0) attention_.store(false);
  hold_or_stop_unless_unbroken();
}

void Runtime::stop_now(int exit_code) {
  request_stop();
  unbroken_ = false;  // No in a dialog inside an unbroken run ends the run with the game
  throw GameStopped{exit_code};
}

std::string Runtime::dialog_caption(int number) {
  char caption[64];
  std::snprintf(caption, sizeof caption, "%s%u", "Unhandled Error #", static_cast<unsigned>(number));
  return caption;
}

std::string Runtime::dialog_text(int number, unsigned line) {
  char text[256];
  std::snprintf(text, sizeof text, "Line: %u (in %s)\n%s%s", line, "main module", error_message(number),
                "\nContinue?");
  return text;
}

}  // namespace platform
