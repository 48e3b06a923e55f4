// The critical error: a floating-point-exception signal on any thread (in practice an
// integer division by zero; the game's own statements never divide) ends the program with
// the OK box "Division by zero" captioned "Critical Error" and exit code 0.
//
// Whoever runs the game installs it once, on the game thread, before the routine's first
// statement, next to Layer::prepare_game_thread (the real host's run does). HeadlessHost::run
// does not, so that a fault inside a test stays a crash instead of a quiet exit code 0.
//
// The signal handler does only async-signal-safe work: it wakes a watcher thread made at
// installation (sem_post) and then blocks its own thread for good, so the faulting
// instruction is never run again. The watcher shows the box through `Host::show_ok`, on
// its own thread while the game thread stays frozen, then ends the process at once
// (files are written through plain descriptors, so nothing waits in a buffer).
#pragma once

namespace platform {

class Host;

// Installs the handler (again: only the host changes); `host` must outlive the game.
void install_critical_error_handler(Host& host);

}  // namespace platform
