#!/usr/bin/env bash
# Time from exec to ready of the staged program, each run from a fresh copy of the
# stage. "Ready" is the log's last start-up line ("TVX Completed Initialization",
# written just before the main loop); when the titled main window was first seen is
# printed beside it. Deliberate waits as the end-to-end tests have them
# (TARVEX_WAITS=100,0,0: a 100 ms splash, unless TARVEX_WAITS is set).
# Usage: bench/start_to_ready.sh STAGE_BIN_DIR [RUNS]   (default 9 runs)
# Under the current DISPLAY, or a private Xvfb when none is set.
set -u
[ $# -ge 1 ] || { echo "usage: $0 STAGE_BIN_DIR [RUNS]" >&2; exit 2; }
BIN_DIR=$1
RUNS=${2:-9}
[ -x "$BIN_DIR/tarvex" ] || { echo "no program at $BIN_DIR/tarvex" >&2; exit 2; }
# shellcheck source=bench/session.sh
source "$(dirname "$0")/session.sh"
ensure_display || exit 1
trap release_display EXIT

echo "TARVEX_WAITS=${TARVEX_WAITS:-100,0,0} DISPLAY=$DISPLAY load: $(cut -d' ' -f1-3 /proc/loadavg)"
readys=()
for run in $(seq "$RUNS"); do
  install_fresh "$BIN_DIR" || exit 1
  start_program
  wait_ready 60 || exit 1
  ready=$(ms_between "$RUN_START_NS" "$READY_NS")
  titled="-"
  [ -n "$TITLED_NS" ] && titled=$(ms_between "$RUN_START_NS" "$TITLED_NS")
  stop_program || exit 1
  readys+=("$ready")
  echo "run $run: ready ${ready} ms (titled window seen at ${titled} ms)"
done
echo "median start to ready: $(median "${readys[@]}") ms over $RUNS runs;" \
  "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
