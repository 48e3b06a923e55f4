// The floating-point-exception handler and the watcher thread that shows the critical error.
#include "platform/critical_error.h"

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/host.h"

namespace platform {
namespace {

std::atomic<Host*> g_host{nullptr};
sem_t g_raised;

void watch_for_critical_error() {
  while (sem_wait(&g_raised) != 0 && errno == EINTR) {
  }
  if (Host* host = g_host.load()) host->show_ok("Critical Error", "Division by zero");
  std::_Exit(0);
}

extern "C" void on_floating_point_exception(int) {
  sem_post(&g_raised);
  // Every signal is blocked while the handler runs, so this thread sleeps until the
  // watcher ends the process.
  for (;;) pause();
}

}  // namespace

void install_critical_error_handler(Host& host) {
  g_host.store(&host);
  static std::once_flag once;
  std::call_once(once, [] {
    sem_init(&g_raised, 0, 0);
    std::thread(watch_for_critical_error).detach();
    struct sigaction action {};
    action.sa_handler = on_floating_point_exception;
    sigfillset(&action.sa_mask);
    sigaction(SIGFPE, &action, nullptr);
  });
}

}  // namespace platform
