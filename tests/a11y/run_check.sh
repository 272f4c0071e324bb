#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs check_atspi.py in a session bus of its own, once more when the accessibility machinery
# failed (exit 3, or libatspi's abort when its bus answers too late on a loaded machine): those
# say nothing about the windows. A fault found in the windows (exit 1) fails at once.
# Usage: run_check.sh DBUS_RUN_SESSION CHECK_ATSPI A11Y_WINDOWS
set -u
dbus_run_session=$1 check=$2 windows=$3
for attempt in 1 2; do
  "$dbus_run_session" -- /usr/bin/python3 "$check" "$windows"
  rc=$?
  if [ "$rc" -eq 0 ] || [ "$rc" -eq 1 ] || [ "$rc" -eq 2 ]; then exit "$rc"; fi
  echo "run_check: the accessibility machinery failed (exit $rc) on attempt $attempt" >&2
done
exit "$rc"
