#!/usr/bin/env bash
# Sets up, builds and runs every test tier (under Xvfb where a display is needed):
# the fuzz targets for a minute, then unit, GUI and end-to-end tests.
#   ./test.sh [ctest arguments]   the normal run
#   ./test.sh --asan [ctest ...]  unit, GUI and end-to-end tests built with
#                                 AddressSanitizer and LeakSanitizer (build-asan/)
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup-deps.sh

build=build
# Line tables are all the tests' reports need (sanitizer stacks name file and line);
# full debug info would cost a fifth more compile time.
options=(-DTARVEX_BENCHMARKS=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
selection=()
if [ "${1:-}" = "--asan" ]; then
  shift
  # Of the end-to-end modules, those whose paths no unit test walks; drawing, the
  # sheet tool, the document's gestures and lanes (their files, traces and saving
  # run in the unit tests here) stay out to keep CI short. Arguments replace this
  # choice.
  [ "$#" -gt 0 ] || selection=(-E "^e2e_(document|view_options|screenshot|view|base_scene|plan|measure|lanes|export3d|publish)$")
  build=build-asan
  # gcc warns falsely about the standard library with sanitizers on: no -Werror here.
  options=(-DTARVEX_SANITIZE=ON -DTARVEX_WERROR=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
  export ASAN_OPTIONS="detect_leaks=1:detect_odr_violation=0"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  # The e2e harness reads the program's reports: leaks count when they pass
  # through the program's own sources (plug-ins unloaded at exit cannot be named).
  export TARVEX_SANITIZED=1
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  ./scripts/fuzz.sh 60
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_WERROR=ON -DTARVEX_TESTS=ON \
  "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
source scripts/xvfb.sh
start_xvfb
trap stop_xvfb EXIT

ctest --test-dir "$build" --output-on-failure "${selection[@]}" "$@"
