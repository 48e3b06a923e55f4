#!/usr/bin/env bash
# Builds and runs the whole test suite: a normal build, an AddressSanitizer and
# UndefinedBehaviorSanitizer build, a ThreadSanitizer build of the threaded tests, and a
# short fuzzing run of the melody reader (clang).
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
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_WERROR=ON "${args[@]}" >/dev/null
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

# The melody reader under libFuzzer (clang, ASan, UBSan) for 30 seconds: a crash, a failed
# check, an allocation above 64 MB or a unit over 10 s fails the run, and the input that did
# it is left in build/fuzz/. New inputs go to a temporary folder; the seed corpus in the tree
# is only read.
build fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DVX_FUZZ=ON -DVX_REAL_HOST=OFF -DVX_BENCHMARKS=OFF -DBUILD_TESTING=OFF -- melody_fuzz
echo "== fuzz: melody reader =="
fuzz_corpus=$(mktemp -d)
fuzz_status=0
"$root/build/fuzz/tests/fuzz/melody_fuzz" -max_total_time=30 -timeout=10 -malloc_limit_mb=64 -rss_limit_mb=1024 \
  -print_final_stats=1 -artifact_prefix="$root/build/fuzz/" -dict="$root/tests/fuzz/melody.dict" \
  "$fuzz_corpus" "$root/tests/fuzz/melody_corpus" >"$fuzz_corpus.log" 2>&1 || fuzz_status=$?
tail -n 12 "$fuzz_corpus.log"
rm -rf "$fuzz_corpus" "$fuzz_corpus.log"
[ "$fuzz_status" -eq 0 ] || { echo "fuzzing the melody reader failed ($fuzz_status)"; exit 1; }
echo "== all tests done in $((SECONDS / 60)) min =="
