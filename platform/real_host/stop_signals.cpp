#include "platform/real_host/stop_signals.h"

#include <pthread.h>
#include <unistd.h>

namespace platform {
namespace {

bool ignored_at_start(int signal_number) {
  struct sigaction current {};
  if (sigaction(signal_number, nullptr, &current) != 0) return false;
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

StopSignals::StopSignals() {
  sigemptyset(&taken_);
  // A blocked signal is kept pending even when ignored, and sigwait would take it: the
  // ignored ones are left out of the block.
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    if (ignored_at_start(signal_number)) continue;
    sigaddset(&taken_, signal_number);
    if (wake_signal_ == 0) wake_signal_ = signal_number;
  }
  pthread_sigmask(SIG_BLOCK, &taken_, nullptr);
}

StopSignals::~StopSignals() {
  if (!thread_.joinable()) return;
  ending_.store(true, std::memory_order_release);
  // Wakes the taking thread with one of its own signals, aimed at it alone.
  pthread_kill(thread_.native_handle(), wake_signal_);
  thread_.join();
}

void StopSignals::start(std::function<void()> close_request) {
  if (wake_signal_ == 0) return;
  close_request_ = std::move(close_request);
  thread_ = std::thread([this] { take_signals(); });
}

void StopSignals::take_signals() {
  bool requested = false;
  for (;;) {
    int signal_number = 0;
    if (sigwait(&taken_, &signal_number) != 0) continue;
    if (ending_.load(std::memory_order_acquire)) return;
    if (requested) _exit(128 + signal_number);  // the program did not end after the first
    requested = true;
    close_request_();
  }
}

}  // namespace platform
