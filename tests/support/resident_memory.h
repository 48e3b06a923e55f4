// The test process's peak resident memory, measured from a point a test chooses, so that a
// memory bound holds for what that test did, not for whatever ran before it in the process.
#pragma once

namespace testing_support {

// Starts a new peak at the memory resident now (Linux: /proc/self/clear_refs).
void reset_peak_resident();
// The peak resident memory since the last reset (or the process's start), in MB.
long long peak_resident_mb();

}  // namespace testing_support
