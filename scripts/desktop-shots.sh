#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Looks at Rinkbook as an organiser gets it: builds the Debian package, installs it (apt), and on a
# virtual screen with a small panel (IceWM) starts the program from its menu entry, opens two pools
# with Ctrl+O, reopens one through Season > Recent Pools and shows its standings; then the same
# window at twice the density. The screenshots go to OUTDIR (default build/desktop-shots);
# appstream-standings.png is the one kept in packaging/screenshots/.
# Needs root or sudo (it installs the package, and IceWM and xdotool when they are missing).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/desktop-shots}")
mkdir -p "$out"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

bash scripts/install-deps.sh
# Only for looking: the panel and the keyboard and mouse of the virtual screen.
for p in icewm xdotool; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "$p"
done
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
rm -f build/rinkbook_*.deb
(cd build && cpack -G DEB >/dev/null)
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --reinstall "$(ls "$PWD"/build/rinkbook_*.deb)" \
  >/dev/null

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cat >"$home/session.sh" <<'SESSION'
set -euo pipefail
out=$1
shot() { sleep "${2:-1}"; import -window root "$out/$1.png"; }
icewm >/dev/null 2>&1 &
wm=$!
sleep 3
# The panel's start menu, Office, the program's entry with its icon; Return starts it.
xdotool key ctrl+Escape; sleep 1; xdotool key Down; sleep 0.5; xdotool key Right
shot menu-entry
xdotool key Return
shot started 4
data=$XDG_DATA_HOME/rinkbook
cp "$data/sample.def" "$data/west.def"
cp "$data/sample.dat" "$data/west.dat"
for pool in sample.dat west.dat; do
  xdotool key ctrl+o; sleep 2
  xdotool type --delay 30 "$pool"; xdotool key Return; sleep 2
done
shot pool-open
# Season (the menu bar's eighth menu) > Recent Pools > 2: the pool opened before.
read -r x y < <(xdotool search --onlyvisible --name '^RINKBOOK$' getwindowgeometry --shell |
  awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
xdotool mousemove $((x + 327)) $((y + 8)) click 1; sleep 1
xdotool key Down; sleep 0.5; xdotool key Right
shot recent-pools
xdotool key 2
shot reopened 2
# The first picture button after Open and Exit: All Client Stats.
xdotool mousemove $((x + 80)) $((y + 36)) click 1
shot standings 3
win=$(xdotool search --onlyvisible --name '^RINKBOOK$' | head -1)
kill "$(xdotool getwindowpid "$win")" || true
kill "$wm"
SESSION
run() {
  env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" "$@"
}
run xvfb-run -a -s "-screen 0 1280x1024x24" bash "$home/session.sh" "$out"
# Twice the density: the same layout in device-independent pixels, drawn sharp.
cat >"$home/hidpi.sh" <<'HIDPI'
QT_SCALE_FACTOR=2 rinkbook "$XDG_DATA_HOME/rinkbook/sample.dat" &
program=$!
sleep 4
import -window root "$1/hidpi.png"
kill "$program"
HIDPI
run xvfb-run -a -s "-screen 0 2560x2048x24" bash "$home/hidpi.sh" "$out"
# The picture the AppStream metainfo names (its home page serves packaging/screenshots/).
convert "$out/standings.png" -crop 800x600+0+0 +repage "$out/appstream-standings.png"
ls "$out"
