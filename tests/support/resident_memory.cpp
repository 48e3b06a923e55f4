/*
 * Resets and reads this process's resident-memory high-water mark through Linux /proc files.
 */
#include "tests/support/resident_memory.h"

#include <fstream>
#include <string>

namespace testing_support {

void reset_peak_resident() {
  // Writing 5 to clear_refs resets the kernel's peak resident size to the current one.
  std::ofstream("/proc/self/clear_refs") << "5";
}

long long peak_resident_mb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // Dividing by 1024 truncates, so 1500 kB reads as 1 MB; -1 means no VmHWM line was found.
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) / 1024;  // in kB
  }
  return -1;
}

}  // namespace testing_support
