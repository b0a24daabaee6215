#!/usr/bin/env bash
# Runs a test program (started by the program itself, see WebTestMain.cpp) that needs Qt WebEngine: under Xvfb when there is no display, with the
# browser's sandbox off only when running as root (it refuses to start otherwise), without GPU.
# WebEngine itself trips AddressSanitizer's leak and new/delete-size checks, so those are off here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:new_delete_type_mismatch=0"
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
unset QT_QPA_PLATFORM
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
# -a picks a free display number and tries another when a parallel run took it first.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
