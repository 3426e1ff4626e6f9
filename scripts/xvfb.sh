# Starts a private Xvfb server for the tests, and a private D-Bus session bus beside
# it: source it, then start_xvfb.
start_xvfb() {
  start_session_bus || return 1
  local display
  for display in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] && continue
    # Room for the many short xdotool connections the e2e tests make, and no
    # reset when the last client leaves: during a reset the server refuses
    # connections, and a program started just after the previous one ended
    # aborted with "could not connect to display".
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -maxclients 512 -noreset \
      >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do
      xdpyinfo -display ":$display" >/dev/null 2>&1 && { export DISPLAY=":$display"; return 0; }
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null || true
  done
  echo "could not start Xvfb" >&2
  return 1
}

# The tests read the program's widgets through AT-SPI, whose bus the session bus
# launches on demand; a private one keeps the desktop's, if any, out of the tests.
start_session_bus() {
  local address
  address=$(mktemp)
  dbus-daemon --session --nofork --print-address=3 3>"$address" >/dev/null 2>&1 &
  SESSION_BUS_PID=$!
  for _ in $(seq 50); do
    if [ -s "$address" ]; then
      DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address")
      export DBUS_SESSION_BUS_ADDRESS
      rm -f "$address"
      return 0
    fi
    sleep 0.1
  done
  rm -f "$address"
  kill "$SESSION_BUS_PID" 2>/dev/null || true
  echo "could not start a D-Bus session bus" >&2
  return 1
}

# The accessibility bus's launcher ends with the session bus.
stop_xvfb() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "${SESSION_BUS_PID:-}" ] && kill "$SESSION_BUS_PID" 2>/dev/null || true
}
