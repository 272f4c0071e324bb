#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# clang-tidy (.clang-tidy) over our own sources in a build's compile database: src/, tests/,
# bench/ and packaging/, never the generated moc files. Fails on any finding, and says how long it
# took. Usage: scripts/check-tidy.sh [BUILD] (default build/, built already: moc files included).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
root=$PWD
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: $build/compile_commands.json is missing; configure and build first" >&2
  exit 2
fi
log=$build/clang-tidy.log
start=$(date +%s)
status=0
run-clang-tidy -p "$build" -j "$(nproc 2>/dev/null || echo 2)" -quiet \
  -header-filter="^$root/(src|tests|bench)/" "^$root/(src|tests|bench|packaging)/" \
  >"$log" 2>&1 || status=$?
seconds=$(($(date +%s) - start))
# The findings alone, each once (a header's finding comes with every file that includes it).
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (error|warning): ' | sort -u || true)
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
  if [ -n "$findings" ]; then
    echo "$findings"
  else
    tail -n 40 "$log"
  fi
  echo "check-tidy: clang-tidy found the above in ${seconds} s (the whole log: $log)" >&2
  exit 1
fi
echo "check-tidy: clang-tidy is clean (${seconds} s)"
