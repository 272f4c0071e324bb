#!/usr/bin/env bash
# Fails when a file of the core, net or history library includes a QtGui, QtWidgets,
# QtPrintSupport or QtCharts header, directly or through another header. Linking does not catch
# it (Qt's include root is on every target's path), the compiler's record of each object's
# includes does: the check reads it from the build (the build of scripts/test.sh, brought up to
# date here).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRINKBOOK_WERROR=ON >/dev/null
known=$(ninja -C "$build" -t targets all)
targets=()
for lib in rinkbook_core rinkbook_net rinkbook_history; do
  if grep -q "^$lib: phony" <<<"$known"; then targets+=("$lib"); fi
done
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}" >/dev/null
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
