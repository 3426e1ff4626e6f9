#!/usr/bin/env bash
# Time from exec to ready of the staged program, each run from a fresh copy of the
# stage, against a bare engine window (bench's bare_engine_window: a Qt window
# with the engine drawing one frame into it, the same plugins.cfg and render
# system) timed the same way, run for run. "Ready" is the log's last start-up line
# ("TVX Completed Initialization", written just before the main loop), and the bare
# window's "BARE Ready"; when the titled main window was first seen is printed
# beside the editor's. The deliberate waits are 0 (TARVEX_WAITS=0,0,0) unless
# TARVEX_WAITS is set.
# Usage: bench/start_to_ready.sh STAGE_BIN_DIR [RUNS]   (default 5 runs)
#   BARE=path/to/bare_engine_window (default: the build's, beside the stage)
# The last line: "start to ready / bare window  RATIO  <= 1.3".
# Under the current DISPLAY, or a private Xvfb when none is set.
set -u
[ $# -ge 1 ] || { echo "usage: $0 STAGE_BIN_DIR [RUNS]" >&2; exit 2; }
BIN_DIR=$(cd "$1" && pwd) || exit 2
RUNS=${2:-5}
[ -x "$BIN_DIR/tarvex" ] || { echo "no program at $BIN_DIR/tarvex" >&2; exit 2; }
BARE=${BARE:-$BIN_DIR/../../bench/bare_engine_window}
[ -x "$BARE" ] || { echo "no bare engine window at $BARE (set BARE)" >&2; exit 2; }
BARE=$(realpath "$BARE")
export TARVEX_WAITS=${TARVEX_WAITS:-0,0,0}
# shellcheck source=bench/session.sh
source "$(dirname "$0")/session.sh"
ensure_display || exit 1
trap release_display EXIT

BARE_READY_LINE="BARE Ready"

# One run of the bare window, as a run of the program is timed; prints its ms.
time_bare_window() {
  local folder ready
  folder=$(mktemp -d /tmp/tarvex-bare-XXXXXX)
  (
    cd "$folder" || exit 1
    now_ns >"$folder/start_ns"
    exec "$BARE" "$BIN_DIR" >"$folder/stdout.txt" 2>"$folder/stderr.txt"
  ) &
  RUN_PID=$!
  while [ ! -s "$folder/start_ns" ]; do sleep 0.001; done
  RUN_START_NS=$(cat "$folder/start_ns")
  wait_ready 60 "$folder/stdout.txt" "$BARE_READY_LINE" || return 1
  ready=$(ms_between "$RUN_START_NS" "$READY_NS")
  kill -TERM "$RUN_PID" 2>/dev/null
  wait "$RUN_PID" 2>/dev/null
  rm -rf "$folder"
  echo "$ready"
}

echo "TARVEX_WAITS=$TARVEX_WAITS DISPLAY=$DISPLAY load: $(cut -d' ' -f1-3 /proc/loadavg)"
readys=()
bares=()
for run in $(seq "$RUNS"); do
  install_fresh "$BIN_DIR" || exit 1
  start_program
  wait_ready 60 || exit 1
  ready=$(ms_between "$RUN_START_NS" "$READY_NS")
  titled="-"
  [ -n "$TITLED_NS" ] && titled=$(ms_between "$RUN_START_NS" "$TITLED_NS")
  stop_program || exit 1
  bare=$(time_bare_window) || exit 1
  readys+=("$ready")
  bares+=("$bare")
  echo "run $run: ready ${ready} ms (titled window seen at ${titled} ms), bare window ${bare} ms"
done
editor_median=$(median "${readys[@]}")
bare_median=$(median "${bares[@]}")
echo "median start to ready: $editor_median ms, bare engine window: $bare_median ms over $RUNS runs;" \
  "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v e="$editor_median" -v b="$bare_median" \
  'BEGIN { printf "start to ready / bare window  %.2f  <= 1.3\n", e / b }'
