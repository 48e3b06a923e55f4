#include "platform/real_host/stop_signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace platform {
namespace {

sigset_t stop_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

StopSignals::StopSignals() {
  const sigset_t set = stop_signal_set();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignals::~StopSignals() {
  if (!thread_.joinable()) return;
  ending_.store(true, std::memory_order_release);
  // Wakes the taking thread with one of its own signals, aimed at it alone.
  pthread_kill(thread_.native_handle(), SIGHUP);
  thread_.join();
}

void StopSignals::start(std::function<void()> close_request) {
  close_request_ = std::move(close_request);
  thread_ = std::thread([this] { take_signals(); });
}

void StopSignals::take_signals() {
  const sigset_t set = stop_signal_set();
  bool requested = false;
  for (;;) {
    int signal_number = 0;
    if (sigwait(&set, &signal_number) != 0) continue;
    if (ending_.load(std::memory_order_acquire)) return;
    if (requested) _exit(128 + signal_number);  // the program did not end after the first
    requested = true;
    close_request_();
  }
}

}  // namespace platform
