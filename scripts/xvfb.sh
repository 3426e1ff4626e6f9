# Starts a private Xvfb server for the tests: source it, then start_xvfb.
start_xvfb() {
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

stop_xvfb() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}
