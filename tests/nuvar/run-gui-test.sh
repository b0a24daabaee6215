#!/usr/bin/env bash
# Runs a test program that needs Qt WebEngine (started by the program itself, see WebTestMain.cpp):
# under a private Xvfb display when there is no display, with the browser's sandbox off only when
# running as root (it refuses to start otherwise), and without GPU. WebEngine itself trips
# AddressSanitizer's leak and new/delete-size checks, so those two are off for these programs.
# A program that hangs is stopped after 90 seconds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:new_delete_type_mismatch=0"
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
unset QT_QPA_PLATFORM
# Without a session bus, Qt's accessibility bridge would have D-Bus start one, forking from a
# threaded process; under AddressSanitizer that child can deadlock and the test with it.
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}"

if [ -n "${DISPLAY:-}" ]; then
  exec timeout -k 5 90 "$@"
fi

# Our own Xvfb rather than xvfb-run: xvfb-run waits for the server's ready signal and can miss it
# when the machine is busy, and then waits forever. Here a free display number is taken by
# starting the server on it (the server refuses a number in use) and readiness is polled.
XVFB_PID=
XVFB_AUTH=
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  [ -n "$XVFB_AUTH" ] && rm -f "$XVFB_AUTH"
}
trap cleanup EXIT

start_xvfb() {
  local attempt n auth pid i
  for attempt in $(seq 1 30); do
    n=$(( RANDOM % 900 + 100 ))
    [ -e "/tmp/.X$n-lock" ] && continue
    auth=$(mktemp)
    xauth -f "$auth" add ":$n" . "$(mcookie)" >/dev/null 2>&1
    Xvfb ":$n" -auth "$auth" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 1 200); do
      kill -0 "$pid" 2>/dev/null || break
      if [ -S "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' \n' < "/tmp/.X$n-lock" 2>/dev/null)" = "$pid" ]; then
        XVFB_PID=$pid
        XVFB_AUTH=$auth
        export DISPLAY=":$n" XAUTHORITY="$auth"
        return 0
      fi
      sleep 0.05
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -f "$auth"
  done
  return 1
}

if ! start_xvfb; then
  echo "run-gui-test.sh: cannot start Xvfb (package xvfb, see scripts/setup.sh)" >&2
  exit 1
fi
timeout -k 5 90 "$@"
