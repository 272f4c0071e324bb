#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts Rinkbook on the sample pool it ships (sample.dat in
# the program's directory build/app/); given arguments, it passes them on instead (a pool to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
if [ "$#" -eq 0 ]; then
  set -- "$PWD/build/app/sample.dat"
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting on a virtual one (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/app/rinkbook "$@"
fi
exec build/app/rinkbook "$@"
