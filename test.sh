#!/usr/bin/env bash
# Sets up, builds and runs every test tier (under Xvfb where a display is needed).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_WERROR=ON -DTARVEX_TESTS=ON \
  -DTARVEX_BENCHMARKS=ON >/dev/null
cmake --build build -j"$(nproc)"

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
source scripts/xvfb.sh
start_xvfb
trap stop_xvfb EXIT

ctest --test-dir build --output-on-failure "$@"
