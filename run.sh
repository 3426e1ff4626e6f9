#!/usr/bin/env bash
# Sets up, builds and starts the editor: ./run.sh [layout.field | package.tvp | kit.tvk]
set -euo pipefail
caller=$(pwd)
cd "$(dirname "$0")"

if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no X display (DISPLAY is not set); run it inside an X session or with xvfb-run" >&2
  exit 1
fi

./scripts/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

arguments=()
# The program works from its own folder, so hand it the path as the caller meant it.
[ "$#" -gt 0 ] && arguments=("$(cd "$caller" && realpath -m -- "$1")")
cd build/stage/bin
exec ./tarvex "${arguments[@]}"
