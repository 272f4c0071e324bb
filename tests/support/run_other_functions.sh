#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test functions of a QtTest program that the other parts of it leave:
#   run_other_functions.sh PROGRAM NAMED...
# where NAMED are the functions the other parts run. Every function of the program thus runs in
# exactly one part, a new one too. A part with nothing left says so and passes.
set -euo pipefail
program=$1
shift
declare -A named=()
for f in "$@"; do named[$f]=1; done
listing=$("$program" -functions 2>/dev/null) || { echo "$program -functions failed" >&2; exit 1; }
rest=()
while IFS= read -r line; do
  f=${line%"()"}
  [ "$f" = "$line" ] && continue
  [ -n "${named[$f]:-}" ] || rest+=("$f")
done <<< "$listing"
if [ ${#rest[@]} -eq 0 ]; then
  echo "every function of $program runs in another part"
  exit 0
fi
exec "$program" "${rest[@]}"
