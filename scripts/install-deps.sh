#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, once, without prompts.
# Usage: install-deps.sh [play|test]
set -euo pipefail

packages=(build-essential cmake pkg-config zlib1g-dev freeglut3-dev libglew-dev libopenal-dev libx11-dev console-data)
if [ "${1:-play}" = test ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick sox xauth clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
