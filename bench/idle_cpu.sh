#!/usr/bin/env bash
# CPU time the staged program uses while left alone: started from a fresh copy of
# the stage, waited for until ready (see start_to_ready.sh), left SETTLE seconds
# (default 1) for its first frames, then utime+stime of the whole process (all its
# threads, /proc/PID/stat) over SECONDS seconds (default 10) of doing nothing.
# Usage: bench/idle_cpu.sh STAGE_BIN_DIR   (env: SECONDS_IDLE=10 SETTLE=1)
# Under the current DISPLAY, or a private Xvfb when none is set.
set -u
[ $# -ge 1 ] || { echo "usage: $0 STAGE_BIN_DIR" >&2; exit 2; }
BIN_DIR=$1
SECONDS_IDLE=${SECONDS_IDLE:-10}
SETTLE=${SETTLE:-1}
[ -x "$BIN_DIR/tarvex" ] || { echo "no program at $BIN_DIR/tarvex" >&2; exit 2; }
# shellcheck source=bench/session.sh
source "$(dirname "$0")/session.sh"
ensure_display || exit 1
trap release_display EXIT

# utime + stime in clock ticks; the name field (2) is skipped past its ")".
cpu_ticks() {
  local stat fields
  stat=$(cat "/proc/$1/stat") || return 1
  read -ra fields <<<"${stat##*) }"
  # After the name: state is 1st, utime the 12th, stime the 13th.
  echo $((fields[11] + fields[12]))
}

tick=$(getconf CLK_TCK)
install_fresh "$BIN_DIR" || exit 1
start_program
wait_ready 60 || exit 1
sleep "$SETTLE"
before=$(cpu_ticks "$RUN_PID") || exit 1
sleep "$SECONDS_IDLE"
after=$(cpu_ticks "$RUN_PID") || exit 1
stop_program || exit 1
seconds() { awk -v t="$1" -v hz="$tick" 'BEGIN { printf "%.2f", t / hz }'; }
used=$((after - before))
# What start-up and settling took, to show the reading sees the process at all.
echo "idle CPU: $(seconds "$used") s ($used ticks of 1/$tick s) over ${SECONDS_IDLE} s," \
  "after ${SETTLE} s settling (CPU until then: $(seconds "$before") s);" \
  "load: $(cut -d' ' -f1-3 /proc/loadavg)"
