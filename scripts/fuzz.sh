#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each on a copy of its seed corpus for
# SECONDS (default 60), all at once; fails on any crash, hang (5 s per input)
# or memory past 512 MiB.  A long run: ./scripts/fuzz.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

CXX=clang++ cmake -S . -B build-fuzz -DTARVEX_FUZZ=ON -DTARVEX_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_kit_info fuzz_field_reader fuzz_kit_load \
  fuzz_model_import fuzz_lanes_file fuzz_package_reader fuzz_bunker_table fuzz_exchange_readers

# The address sanitizer keeps freed memory in quarantine, 256 MiB by default: a
# fast target fills it within a minute and its whole process nears the limit
# without any input asking for much. A smaller quarantine still catches a use
# after free of what the same input freed.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=64"

work="$(mktemp -d)"
targets=(kit_info field_reader kit_load model_import lanes_file package_reader bunker_table
  exchange_readers)
pids=()
for target in "${targets[@]}"; do
  cp -r "fuzz/corpus/$target" "$work/$target"
  # Assimp leaks on some broken files: its leaks, not ours.
  environment=()
  [ "$target" != model_import ] ||
    environment=(env "LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0")
  # Absolute paths, as every part of the program takes them.
  "${environment[@]}" build-fuzz/fuzz/"fuzz_$target" "$work/$target" -max_total_time="$seconds" -timeout=5 \
    -rss_limit_mb=512 -print_final_stats=1 -artifact_prefix="$work/$target-" \
    >"$work/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$')
    coverage=$(grep -o 'cov: [0-9]*' "$work/$target.log" | tail -n 1)
    echo "fuzz_$target: ${runs:-?} inputs in ${seconds} s, $coverage, no failure"
  else
    failed=1
    echo "fuzz_$target FAILED:"
    tail -n 40 "$work/$target.log"
    for artifact in "$work/$target"-*; do
      [ -e "$artifact" ] && { echo "input $artifact:"; od -A x -t x1z "$artifact" | head -n 40; }
    done
  fi
done
rm -rf "$work"
exit "$failed"
