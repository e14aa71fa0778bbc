#!/bin/sh
# Runs a command in the X server of xvfb-run with a window manager, so that
# windows are placed, framed and resized the way a user's desktop does it.
#   with_window_manager.sh WINDOW_MANAGER COMMAND [ARGS...]
wm=$1
shift
"$wm" >/dev/null 2>&1 &
wm_pid=$!
# The manager takes over the screen before the first window is mapped.
sleep 1
"$@"
rc=$?
kill "$wm_pid" 2>/dev/null
exit $rc
