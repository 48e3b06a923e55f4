#!/usr/bin/env bash
# Builds and runs the whole test suite: a normal build, an AddressSanitizer and
# UndefinedBehaviorSanitizer build, and a ThreadSanitizer build of the threaded tests.
# Window tests run under Xvfb when there is no display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" test
jobs=$(nproc)

xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    break
  done
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
fi

build() {  # name, extra cmake arguments... [-- targets...]
  local dir="$root/build/$1"; shift
  local args=() targets=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do args+=("$1"); shift; done
  [ $# -gt 0 ] && shift && targets=(--target "$@")
  echo "== build: $(basename "$dir") ($((SECONDS / 60)) min in) =="
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${args[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs" "${targets[@]}"
}

run() {  # name, ctest arguments...
  local dir="$root/build/$1"; shift
  echo "== tests: $(basename "$dir") =="
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300 "$@"
}

build normal
run normal

build asan -DVX_SANITIZE=address,undefined -DVX_BENCHMARKS=OFF
# Mesa's OpenGL driver leaks by design; the window tests turn leak checks off.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run asan

# Only the threaded parts run under ThreadSanitizer, so only their programs are built.
build tsan -DVX_SANITIZE=thread -DVX_BENCHMARKS=OFF -- thread_tests host_tests host_probe
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run tsan -L threads
echo "== all tests done in $((SECONDS / 60)) min =="
