// SIGINT, SIGTERM and SIGHUP (Ctrl+C in a terminal, the desktop session logging out,
// `kill`) as close requests, so that the score file is closed as after the close button.
//
// No signal handler runs: the three signals are blocked in every thread of the process and
// one thread of their own takes them with sigwait, so no other thread's system call is
// ever interrupted by them and the taking thread may do any work. The first signal asks the
// program to end (the game thread stops at its next check); a second one ends the process
// at once with 128 plus the signal's number, as a shell reports a process a signal ended.
// One that is ignored when the program starts (nohup, a background job) stays ignored: it
// is neither blocked nor taken and its disposition is left as it is, so any child started
// from here inherits it ignored too.
#pragma once

#include <signal.h>

#include <atomic>
#include <functional>
#include <thread>

namespace platform {

class StopSignals {
 public:
  // Blocks the signals that are not ignored in the calling thread. Threads inherit the
  // block from the thread that starts them, so this must come before any other thread of
  // the process exists. Signals that arrive before `start` wait, pending.
  StopSignals();
  // Ends the taking thread; the signals stay blocked, so one that arrives later while the
  // process ends is left pending instead of killing it halfway.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Starts the thread that takes the signals; `close_request` runs on it for the first.
  // With all three ignored there is nothing to take and no thread.
  void start(std::function<void()> close_request);

 private:
  void take_signals();

  sigset_t taken_;
  int wake_signal_ = 0;  // one of the taken signals; 0 when none is taken
  std::function<void()> close_request_;
  std::atomic<bool> ending_{false};
  std::thread thread_;
};

}  // namespace platform
