// A run of the window tests' probe program (tests/host/probe) as a child process: its
// standard output read line by line with time limits, its standard error kept in a file,
// its exit code. The child is killed when the object goes, if it still runs.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace host_test {

class ProbeProcess {
 public:
  // `environment` changes: "NAME=value" sets, "-NAME" removes. The default test
  // environment selects OpenAL Soft's null output (ALSOFT_DRIVERS=null). `ignored_signals`
  // start ignored in the child, as under nohup.
  explicit ProbeProcess(const std::string& scenario, const std::vector<std::string>& environment = {},
                        const std::vector<int>& ignored_signals = {});
  ~ProbeProcess();
  ProbeProcess(const ProbeProcess&) = delete;
  ProbeProcess& operator=(const ProbeProcess&) = delete;

  // The next line of output within `seconds`; nullopt on time-out or end of output.
  std::optional<std::string> next_line(double seconds);
  // Reads lines until one starts with `prefix`; the line, or nullopt after `seconds`.
  std::optional<std::string> wait_for(const std::string& prefix, double seconds);
  // Lines starting with `prefix` that arrive within `seconds` (all lines are read).
  std::vector<std::string> collect(const std::string& prefix, double seconds);

  // The exit code once the child has ended within `seconds`; 128 + signal number when a
  // signal ended it; nullopt while it still runs.
  std::optional<int> wait_exit(double seconds);
  pid_t pid() const { return pid_; }
  // Everything read from standard output, and the standard error so far (for messages).
  std::string transcript() const;
  std::string error_output() const;

 private:
  bool fill(double seconds);

  pid_t pid_ = -1;
  int out_fd_ = -1;
  std::string error_path_;
  std::string buffer_;
  std::vector<std::string> lines_read_;
  std::optional<int> exit_code_;
};

// The folder that holds the probe program.
std::string probe_folder();

}  // namespace host_test
