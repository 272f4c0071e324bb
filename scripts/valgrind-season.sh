#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs the season test under valgrind: fails on any memory error and on any leak that
# valgrind calls definite. tests/valgrind.supp holds the reports that belong to Qt or the system.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRINKBOOK_WERROR=ON
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target test_season
QT_QPA_PLATFORM=offscreen valgrind --leak-check=full --errors-for-leak-kinds=definite \
  --error-exitcode=1 --num-callers=30 --suppressions=tests/valgrind.supp \
  build/tests/test_season "$@"
