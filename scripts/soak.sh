#!/usr/bin/env bash
# The long loops that CI runs only a few rounds of: run this before calling a change to saving or
# recording done. Each section hammers one thing; ROUNDS=N sets how many rounds each runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRINKBOOK_WERROR=ON >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
export QT_QPA_PLATFORM=offscreen
export RINKBOOK_CLI="$PWD/build/app/rinkbook-cli"
rounds=${ROUNDS:-500}

# The season history: kill -9 at random moments of an update or an undo and of its recording; after
# each, the history passes PRAGMA integrity_check and the next command mends what the history lacks.
echo "soak: season history, $rounds kills"
RINKBOOK_KILL_ROUNDS=$rounds build/tests/test_history killedAtAnyMomentIsMendedByTheNextCommand
