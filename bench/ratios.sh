#!/usr/bin/env bash
# Every ratio of the speed-at-scale goals beside its goal, one line each, each
# from medians of REPS repetitions (default 5) of a benchmark and its reference
# in the same run: frames, a drag step, memory per bunker (bench_frame), undo of
# a Mirror Field and writing a full layout (bench_headless), start to ready
# (start_to_ready.sh). Not part of ./test.sh: these are measurements, not tests.
# Usage: bench/ratios.sh [BUILD_DIR] [REPS]   (default build, 5)
# Under the current DISPLAY, or a private Xvfb when none is set.
set -u
BUILD=${1:-build}
REPS=${2:-5}
HERE=$(cd "$(dirname "$0")" && pwd)
for program in bench_frame bench_headless bare_engine_window; do
  [ -x "$BUILD/bench/$program" ] || { echo "no $BUILD/bench/$program (build with TARVEX_BENCHMARKS=ON)" >&2; exit 2; }
done
# shellcheck source=bench/session.sh
source "$HERE/session.sh"
ensure_display || exit 1
OUT=$(mktemp -d /tmp/tarvex-ratios-XXXXXX)
trap 'release_display; rm -rf "$OUT"' EXIT

# Runs the benchmarks a filter names into OUT/NAME.json, medians only.
run() {
  local name=$1 program=$2 filter=$3
  (cd "$BUILD/bench" && "./$program" --benchmark_filter="$filter" \
    --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$OUT/$name.json" 2>"$OUT/$name.err") ||
    { echo "$program failed:" >&2; tail -n 20 "$OUT/$name.err" >&2; exit 1; }
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
run frame bench_frame '^BM_(Frame/(0|1000)|DragStepOfAll/1000|PeakMemoryWithBunkers/(30|10000))(/|$)'
run headless bench_headless \
  '^BM_(MirrorField/5000|UndoMirrorField/5000|WriteLayout/65535|PlainWriteOfTheSameBytes/65535)$'
start_line=$("$HERE/start_to_ready.sh" "$BUILD/stage/bin" "$REPS" | tail -n 1) || exit 1

python3 - "$OUT" "$start_line" <<'EOF'
import json, sys

out, start_line = sys.argv[1], sys.argv[2]
medians = {}
for name in ("frame", "headless"):
    for b in json.load(open(f"{out}/{name}.json"))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medians[b["run_name"].split("/iterations:")[0]] = b

def time(name):
    return medians[name]["real_time"]

def peak_kib(name):
    return medians[name]["peak_MiB"] * 1024

# (what, ratio, goal, "<=" or ">=")
rows = [
    ("frame 1000 / empty", time("BM_Frame/1000") / time("BM_Frame/0"), 1.5),
    ("drag step of 1000 / frame 1000", time("BM_DragStepOfAll/1000") / time("BM_Frame/1000"), 1.2),
    ("undo Mirror Field 5000 / mirror",
     time("BM_UndoMirrorField/5000") / time("BM_MirrorField/5000"), 1.5),
    ("write 65535 / plain write",
     time("BM_WriteLayout/65535") / time("BM_PlainWriteOfTheSameBytes/65535"), 1.5),
    ("KiB per bunker at 10000 beyond 30",
     (peak_kib("BM_PeakMemoryWithBunkers/10000") - peak_kib("BM_PeakMemoryWithBunkers/30"))
     / (10000 - 30), 3.0),
]
for what, ratio, goal in rows:
    print(f"{what:34} {ratio:6.2f}  \u2264 {goal}")
words = start_line.split()  # "start to ready / bare window  RATIO  <= GOAL"
print(f"{' '.join(words[:-3]):34} {float(words[-3]):6.2f}  \u2264 {words[-1]}")
EOF
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
