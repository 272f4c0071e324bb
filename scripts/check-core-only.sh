#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The QtCore-only build the fuzzers use: the core alone (QtNetwork, QtGui and QtSql kept out of
# reach, as on a machine without them), with clang and the libFuzzer targets, in build-core/;
# then each fuzzer a few thousand runs, which catches a target that no longer starts or crashes
# at once. Real fuzzing is README.md's "Building by hand".
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-core}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
start=$SECONDS
CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRINKBOOK_WERROR=ON \
  -DRINKBOOK_BUILD_UI=OFF -DRINKBOOK_BUILD_TESTS=OFF -DRINKBOOK_BUILD_BENCH=OFF -DRINKBOOK_FUZZ=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Network=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Gui=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Sql=ON > "$build.configure.log"
cmake --build "$build" -j "$jobs"
# Nothing above the core was built.
for lib in rinkbook_net rinkbook_print rinkbook_history rinkbook_cli rinkbook_ui; do
  if [ -n "$(find "$build" -name "lib$lib.a" -print -quit)" ]; then
    echo "check-core-only: $lib was built without QtNetwork, QtGui and QtSql" >&2
    exit 1
  fi
done
ran=0
for fuzzer in "$build"/fuzz/fuzz_*; do
  [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
  "$fuzzer" -runs=3000 -max_total_time=60 > "$fuzzer.log" 2>&1 || {
    cat "$fuzzer.log" >&2
    echo "check-core-only: $(basename "$fuzzer") failed" >&2
    exit 1
  }
  ran=$((ran + 1))
done
[ "$ran" -gt 0 ] || { echo "check-core-only: no fuzzer was built" >&2; exit 1; }
echo "check-core-only: the core built with QtCore alone; $ran fuzzers ran ($((SECONDS - start)) s)"
