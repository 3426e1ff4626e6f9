# shellcheck shell=bash
# Starting and ending one run of the staged program, for the scripts beside it.
# Source it; needs xdotool (to see the window) and GNU date (nanoseconds).

# The last start-up line: written (and the file closed) just before the main loop.
READY_LINE="TVX Completed Initialization"
# The main window's title once it names the layout, as the end-to-end tests find it.
TITLED_WINDOW=" - Tarvex$"

now_ns() { date +%s%N; }

# Uses the current DISPLAY, or a private Xvfb (scripts/xvfb.sh) when there is none.
ensure_display() {
  if [ -z "${DISPLAY:-}" ]; then
    # shellcheck source=../scripts/xvfb.sh
    source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
    start_xvfb || return 1
    OWN_XVFB=1
  fi
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
  fi
}

release_display() {
  [ -n "${OWN_XVFB:-}" ] && stop_xvfb
  return 0
}

# A fresh copy of the stage (STAGE_BIN_DIR's parent) without what earlier runs left
# there: logs, a renderer setting, layouts and recovery copies, so no question about
# a lost session is asked. Sets RUN_ROOT and RUN_HOME (its bin/).
install_fresh() {
  local stage
  stage=$(cd "$1/.." && pwd) || return 1
  RUN_ROOT=$(mktemp -d /tmp/tarvex-bench-XXXXXX)
  cp -a "$stage/." "$RUN_ROOT/"
  find "$RUN_ROOT" \( -name '*.log' -o -name info.tvxs -o -name '*.field' -o -name '*.unsaved' \) \
    -delete
  RUN_HOME="$RUN_ROOT/$(basename "$1")"
}

# Starts the program from RUN_HOME with the tests' short deliberate waits
# (TARVEX_WAITS, as tests/e2e/harness.py sets it) and settings of this run only.
# Sets RUN_PID and RUN_START_NS (taken just before the exec).
start_program() {
  local start_file="$RUN_ROOT/start_ns"
  (
    cd "$RUN_HOME" || exit 1
    export TARVEX_WAITS="${TARVEX_WAITS:-100,0,0}"
    export XDG_CONFIG_HOME="$RUN_ROOT/config" XDG_DATA_HOME="$RUN_ROOT/data"
    now_ns >"$start_file"
    exec ./tarvex >"$RUN_ROOT/stdout.txt" 2>"$RUN_ROOT/stderr.txt"
  ) &
  RUN_PID=$!
  while [ ! -s "$start_file" ]; do sleep 0.001; done
  RUN_START_NS=$(cat "$start_file")
}

# Polls (every ~5 ms) until the log has its last start-up line; also notes when a
# titled main window is first seen. Sets READY_NS and TITLED_NS (empty if not seen
# by then). Fails when the program exits first or after `timeout` seconds.
# Another program's ready line in another file: wait_ready TIMEOUT FILE LINE.
wait_ready() {
  local timeout=${1:-60} log=${2:-"$RUN_HOME/Tarvex.log"} line=${3:-"$READY_LINE"} deadline
  deadline=$(($(now_ns) + timeout * 1000000000))
  READY_NS="" TITLED_NS=""
  while [ -z "$READY_NS" ]; do
    if [ -z "$TITLED_NS" ] && xdotool search --onlyvisible --name "$TITLED_WINDOW" >/dev/null 2>&1
    then
      TITLED_NS=$(now_ns)
    fi
    if [ -f "$log" ] && grep -qF "$line" "$log"; then
      READY_NS=$(now_ns)
      break
    fi
    # Looked at again: a program may write its line and end between the two looks.
    if ! kill -0 "$RUN_PID" 2>/dev/null && ! grep -qF "$line" "$log" 2>/dev/null; then
      echo "the program exited before it was ready; its standard error ended:" >&2
      tail -n 20 "$RUN_ROOT/stderr.txt" >&2
      return 1
    fi
    if [ "$(now_ns)" -gt "$deadline" ]; then
      echo "timed out waiting for \"$line\"" >&2
      return 1
    fi
    sleep 0.005
  done
}

# SIGTERM ends the program as the Exit command does; it must exit 0 with its
# last shutdown line written. Removes the run's copy.
stop_program() {
  local code=0
  kill -TERM "$RUN_PID" 2>/dev/null
  wait "$RUN_PID" || code=$?
  if [ "$code" -ne 0 ] || ! grep -qF "TVX ShutDown" "$RUN_HOME/Tarvex.log"; then
    echo "the program did not end cleanly (exit $code); kept $RUN_ROOT" >&2
    return 1
  fi
  rm -rf "$RUN_ROOT"
}

ms_between() { echo $((($2 - $1) / 1000000)); }

# The median of the numbers given (the mean of the middle two for an even count).
median() {
  printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
