#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" play
cmake -S "$root" -B "$root/build/play" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVX_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build/play" -j"$(nproc)" --target vx208
exec "$root/build/play/game/vx208"
