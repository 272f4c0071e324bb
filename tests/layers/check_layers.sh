#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The include check's layer rule holds on the tree, and fails on a copy of it in which a base file
# includes a pool header, or a platform file a pool header.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$root/scripts/check-includes.sh" --layers "$root/src"
for plant in 'base/numbers.cpp:#include "pool/pool_state.h"' 'platform/printer.cpp:#include "pool/totals.h"' \
             'base/fields.h:#include "imports/aliases.h"'; do
  rm -rf "$work/src"; cp -r "$root/src" "$work/src"
  file=${plant%%:*}; line=${plant#*:}
  printf '%s\n' "$line" >> "$work/src/$file"
  if bash "$root/scripts/check-includes.sh" --layers "$work/src" 2>"$work/err"; then
    echo "FAIL: the check passed with $line planted in $file" >&2; exit 1
  fi
  grep -q "$file includes" "$work/err" || { echo "FAIL: the message does not name $file" >&2; cat "$work/err" >&2; exit 1; }
done
echo "1 passed, 0 failed"
