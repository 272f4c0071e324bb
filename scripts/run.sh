#!/usr/bin/env bash
# Installs what is missing, builds, and starts Rinkbook from its own directory, where the sample
# pool (sample.dat) waits to be opened with File > Open.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting on a virtual one (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/app/rinkbook "$@"
fi
exec build/app/rinkbook "$@"
