#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two checks of what a file may include.
#
# The layers, lowest first: base -> platform -> pool -> the rest. A file of src/base includes only
# base/ headers of ours, src/platform base/ and platform/, src/pool those and pool/. Read from the
# sources, so it needs no build: `check-includes.sh --layers SRC` checks that folder alone (the
# test of this check plants a wrong include in a copy and expects it to fail).
#
# The GUI kept out of the lower libraries: a file of the core, net or history library must not
# include a QtGui, QtWidgets, QtPrintSupport or QtCharts header, directly or through another
# header. Linking does not catch it (Qt's include root is on every target's path), the compiler's
# record of each object's includes does: `check-includes.sh BUILD` reads it from that build
# folder, which must be built already (scripts/test.sh builds `build`).
set -euo pipefail
cd "$(dirname "$0")/.."

check_layers() {
  local src=$1 bad=0 layer allowed file inc
  for layer in base platform pool; do
    case $layer in
      base) allowed='base' ;;
      platform) allowed='base|platform' ;;
      pool) allowed='base|platform|pool' ;;
    esac
    [ -d "$src/$layer" ] || continue
    while IFS= read -r line; do
      file=${line%%:*}
      inc=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
      if ! grep -qxE "$allowed" <<<"$inc"; then
        echo "$file includes $inc/, above its layer ($layer may use: ${allowed//|/, })" >&2
        bad=1
      fi
    done < <(grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$src/$layer"/*.h "$src/$layer"/*.cpp 2>/dev/null || true)
  done
  return $bad
}

if [ "${1:-}" = "--layers" ]; then
  check_layers "${2:?usage: check-includes.sh --layers SRC}" ||
    { echo "check-includes: a file includes above its layer (base -> platform -> pool -> the rest)" >&2; exit 1; }
  echo "check-includes: the layers base, platform, pool include only what lies under them"
  exit 0
fi

build=${1:?usage: check-includes.sh BUILD_FOLDER (built already) | --layers SRC}
check_layers src ||
  { echo "check-includes: a file includes above its layer (base -> platform -> pool -> the rest)" >&2; exit 1; }
echo "check-includes: the layers base, platform, pool include only what lies under them"

known=$(ninja -C "$build" -t targets all)
targets=()
for lib in rinkbook_core rinkbook_net rinkbook_history; do
  if grep -q "^$lib: phony" <<<"$known"; then targets+=("$lib"); fi
done
pattern=$(IFS='|'; echo "${targets[*]}")
ninja -C "$build" -t deps | awk -v libs="CMakeFiles/($pattern)\\.dir/" '
  /^[^ \t]/ { inlib = ($0 ~ libs); source = ""; next }
  inlib && source == "" { source = $1; next }
  inlib && $1 ~ /\/Qt(Gui|Widgets|PrintSupport|Charts)\// {
    if (!(source in shown)) { print source " includes " $1; shown[source] = 1; bad = 1 }
  }
  END { exit bad }
' || { echo "check-includes: the files above belong to a library that may not use the GUI" >&2; exit 1; }
echo "check-includes: ${targets[*]} include no GUI header"
