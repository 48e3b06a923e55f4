/*
 * Runs the probe program as a child process and reads its output under time limits. The
 * constructor builds the child's environment, sends its standard output into a non-blocking pipe
 * and its standard error into a temporary file, then forks and execs. Output flows from fill,
 * which appends raw chunks to buffer_, through next_line, which cuts whole lines and records them
 * in lines_read_, to wait_for and collect, which filter lines by prefix. wait_exit reaps the child
 * once and caches the code in exit_code_, which the destructor checks to decide whether it must
 * still kill the child.
 */
#include "tests/host/probe_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// The parent's own environment, copied as the base of the child's.
extern char** environ;

namespace host_test {
namespace {

using Clock = std::chrono::steady_clock;

// Applies the fixed defaults first, then the caller's changes in order, so a later entry replaces
// an earlier one: "ALSOFT_DRIVERS=no-such-backend" removes "ALSOFT_DRIVERS=null" and is appended
// in its place, and "-DISPLAY" removes every DISPLAY entry.
std::vector<std::string> make_environment(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  auto remove = [&env](const std::string& name) {
    // Matches "NAME=" rather than "NAME", so removing DISPLAY leaves a variable such as DISPLAY2
    // alone.
    std::erase_if(env, [&name](const std::string& entry) { return entry.compare(0, name.size() + 1, name + "=") == 0; });
  };
  // ThreadSanitizer builds: the children keep the options and skip the OpenGL driver's reports.
  const char* tsan = std::getenv("TSAN_OPTIONS");
  std::vector<std::string> all = {"ALSOFT_DRIVERS=null", std::string("TSAN_OPTIONS=") + (tsan ? tsan : "") +
                                                             " suppressions=" + VX_TSAN_SUPPRESSIONS};
  all.insert(all.end(), changes.begin(), changes.end());
  for (const std::string& change : all) {
    if (!change.empty() && change[0] == '-') {
      remove(change.substr(1));
    } else {
      // A change without '=' has npos as its end, so the whole entry is taken as the name to
      // remove before it is added unchanged.
      remove(change.substr(0, change.find('=')));
      env.push_back(change);
    }
  }
  return env;
}

}  // namespace

std::string probe_folder() { return std::filesystem::path(VX_HOST_PROBE).parent_path().string(); }

ProbeProcess::ProbeProcess(const std::string& scenario, const std::vector<std::string>& environment,
                           const std::vector<int>& ignored_signals) {
  // mkstemp replaces the Xs in place and opens the file; the path is kept for error_output and for
  // the destructor's unlink.
  char error_template[] = "/tmp/host_probe_stderr_XXXXXX";
  const int error_fd = mkstemp(error_template);
  error_path_ = error_template;
  int out[2];
  // On failure pid_ and out_fd_ stay -1, so next_line and wait_exit return nullopt and the
  // destructor kills nothing.
  if (pipe(out) != 0) return;

  // Everything the child needs is built before fork, so between fork and exec the child only
  // duplicates and closes descriptors and sets signal dispositions.
  const std::vector<std::string> env = make_environment(environment);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  std::string program = VX_HOST_PROBE;
  char* argv[] = {program.data(), const_cast<char*>(scenario.c_str()), nullptr};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // fork and exec, not posix_spawn, which can only reset signals to their default; the
  // child makes only async-signal-safe calls before exec.
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    dup2(error_fd, 2);
    close(out[0]);
    close(out[1]);
    close(error_fd);
    // Ignored dispositions survive execve, whereas installed handlers do not, so the program
    // starts with these signals already ignored.
    for (const int signal_number : ignored_signals) sigaction(signal_number, &ignore, nullptr);
    execve(program.c_str(), argv, envp.data());
    // Reached only when execve fails; _exit leaves the parent's copied buffers and destructors
    // untouched.
    _exit(127);
  }
  // Without closing the parent's write end, read would never return 0 and fill would never report
  // end of output.
  close(out[1]);
  close(error_fd);
  out_fd_ = out[0];
  // Non-blocking, so a read after poll cannot hang.
  fcntl(out_fd_, F_SETFL, O_NONBLOCK);
}

ProbeProcess::~ProbeProcess() {
  // A child already reaped by wait_exit is not signalled again; otherwise waitpid after the kill
  // leaves no zombie.
  if (pid_ > 0 && !exit_code_) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (out_fd_ >= 0) close(out_fd_);
  if (!error_path_.empty()) unlink(error_path_.c_str());
}

// Reads what is there, waiting at most `seconds` for something; false at end of output.
bool ProbeProcess::fill(double seconds) {
  pollfd fd{out_fd_, POLLIN, 0};
  // A time-out or poll error counts as no data yet, not as end of output; a limit under a
  // millisecond truncates to a poll that returns at once.
  if (poll(&fd, 1, static_cast<int>(seconds * 1000)) <= 0) return true;
  char chunk[4096];
  const ssize_t n = read(out_fd_, chunk, sizeof chunk);
  // Only 0 means end of output; a negative result such as EAGAIN just retries.
  if (n == 0) return false;
  if (n > 0) buffer_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::optional<std::string> ProbeProcess::next_line(double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const std::size_t newline = buffer_.find('\n');
    // Buffered lines are returned even after the deadline, before anything is read.
    if (newline != std::string::npos) {
      std::string line = buffer_.substr(0, newline);
      buffer_.erase(0, newline + 1);
      lines_read_.push_back(line);
      return line;
    }
    // The remaining time goes to fill, so one poll never outlasts the deadline.
    const double left = std::chrono::duration<double>(end - Clock::now()).count();
    if (left <= 0 || out_fd_ < 0) return std::nullopt;
    if (!fill(left)) return std::nullopt;
  }
}

std::optional<std::string> ProbeProcess::wait_for(const std::string& prefix, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const double left = std::chrono::duration<double>(end - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    const std::optional<std::string> line = next_line(left);
    if (!line) return std::nullopt;
    // Non-matching lines are consumed, though transcript still shows them.
    if (line->compare(0, prefix.size(), prefix) == 0) return line;
  }
}

std::vector<std::string> ProbeProcess::collect(const std::string& prefix, double seconds) {
  std::vector<std::string> found;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const double left = std::chrono::duration<double>(end - Clock::now()).count();
    if (left <= 0) return found;
    const std::optional<std::string> line = next_line(left);
    // At end of output next_line returns at once, so the short sleep keeps the loop from spinning
    // while the child lingers; collect ends early only once the child has exited.
    if (!line) {
      if (Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (wait_exit(0)) return found;
      continue;
    }
    if (line->compare(0, prefix.size(), prefix) == 0) found.push_back(*line);
  }
}

std::optional<int> ProbeProcess::wait_exit(double seconds) {
  if (exit_code_) return exit_code_;
  if (pid_ <= 0) return std::nullopt;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      // A child ended by SIGKILL reports 128 + 9 = 137; caching matters because a reaped child
      // cannot be waited for again.
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exit_code_;
    }
    // With seconds 0, waitpid is checked exactly once.
    if (Clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string ProbeProcess::transcript() const {
  std::string all;
  for (const std::string& line : lines_read_) all += line + "\n";
  // buffer_ still holds any last line that had no newline.
  return all + buffer_;
}

std::string ProbeProcess::error_output() const {
  // Reads the child's standard error as far as it has been written so far.
  std::ifstream in(error_path_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace host_test
