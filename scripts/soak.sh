#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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

# The weekly routine: a run (import, three exports, a folder and a WebDAV folder) killed with
# SIGKILL at a random moment, each round a new week; the next run finishes the week (the import
# applied once, every place due published, no lock or temporary left behind) (CI runs 4 rounds).
echo "soak: weekly runs, $rounds kills"
RINKBOOK_KILL_ROUNDS=$rounds build/tests/test_weekly aRunKilledAnywhereIsFinishedByTheNext

# Imports of many pools sharing one program's folder, ten at once: every team code each adds lands
# in teams.pik (CI runs two rounds).
echo "soak: parallel imports, $rounds rounds of ten"
RINKBOOK_RACE_ROUNDS=$rounds build/tests/test_shared_files parallelImportsKeepEveryTeamCode

# Saving and downloading: rinkbook-cli update of the largest pool (2340 clients of 14 picks) and
# rinkbook-cli fetch of a large page, each killed with SIGKILL at a random moment. After every kill
# the next command must find exactly the old files or exactly the new ones, and no temporary, commit
# record or lock left behind (CI runs a few rounds of each in test_file_safety and
# test_download_safety).
echo "soak: saving and downloading, $rounds kills of each"
cli="$RINKBOOK_CLI"
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp build/app/*.pik build/app/*.txt build/app/sample.* "$work"/

# The largest pool: 2340 clients, each with the picks of one of the sample's six clients.
python3 - "$work" <<'EOF'
import sys
work = sys.argv[1]
lines = open(f"{work}/sample.dat", "rb").read().split(b"\r\n")
blocks = [lines[c * 15 + 1:c * 15 + 15] for c in range(6)]
out = []
for c in range(2340):
    out.append(b'"CLIENT %d",0,0,0,0' % (c + 1))
    out.extend(blocks[c % 6])
open(f"{work}/large.dat", "wb").write(b"\r\n".join(out) + b"\r\n")
open(f"{work}/large.def", "wb").write(b'2340,14,"03-01-1998"\r\n')
EOF

digest() { cat "$@" | sha256sum | cut -d' ' -f1; }
# What a cut-short save could leave: hidden temporaries, a commit record, a lock.
leftovers() { find "$work" -maxdepth 1 \( -name '.*' -o -name '*.commit' -o -name '*.lock' \) -type f -printf '%f\n'; }
random_ms() { echo $((RANDOM % ($1 + 1))); }
sleep_ms() { sleep "$(printf '0.%03d' "$1")" 2>/dev/null || sleep 0; }
bad=0

# --- update -------------------------------------------------------------------------------------
cp "$work/large.def" "$work/large.def.old"; cp "$work/large.dat" "$work/large.dat.old"
update=("$cli" update "$work/large.dat" --appdir "$work" --date 03-21-1998)
start=$(date +%s%N)
"${update[@]}" >/dev/null
took=$(( ($(date +%s%N) - start) / 1000000 ))
old=$(digest "$work/large.def.old" "$work/large.dat.old")
new=$(digest "$work/large.def" "$work/large.dat")
[ "$old" != "$new" ] || { echo "soak: the update changed nothing"; exit 1; }
sawold=0; sawnew=0
for ((i = 1; i <= rounds; i++)); do
  cp "$work/large.def.old" "$work/large.def"; cp "$work/large.dat.old" "$work/large.dat"
  "${update[@]}" >/dev/null 2>&1 & pid=$!
  ms=$(random_ms "$took"); [ "$ms" -ge 1000 ] && sleep "$((ms / 1000))"; sleep_ms $((ms % 1000))
  kill -9 "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  if ! "$cli" show "$work/large.dat" --format csv >/dev/null 2>"$work/err"; then
    echo "soak: update round $i: the next command failed: $(cat "$work/err")"; bad=$((bad + 1)); continue
  fi
  now=$(digest "$work/large.def" "$work/large.dat")
  if [ "$now" = "$old" ]; then sawold=$((sawold + 1))
  elif [ "$now" = "$new" ]; then sawnew=$((sawnew + 1))
  else echo "soak: update round $i (killed after $ms ms): a pair that is neither"; bad=$((bad + 1)); fi
  left=$(leftovers)
  if [ -n "$left" ]; then echo "soak: update round $i: left behind: $left"; bad=$((bad + 1)); fi
done
echo "update of 2340 clients (about $took ms), killed $rounds times: $sawold old pair, $sawnew new pair"
rm -f "$work/large.def.old" "$work/large.dat.old"

# --- fetch --------------------------------------------------------------------------------------
mkdir "$work/site"
python3 - "$work/site/page.html" <<'EOF'
import sys
with open(sys.argv[1], "w") as f:
    f.write("<PRE>\n")
    for i in range(200000):
        name = f"Player{100000 + i}, Some".ljust(27)
        f.write(f"{name}BOS C   40 +12   40    11  15   26   2\n")
    f.write("</PRE>\n")
EOF
python3 -m http.server 0 --bind 127.0.0.1 --directory "$work/site" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do grep -q 'port' "$work/server.log" && break; sleep 0.1; done
port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)
files=("$work/CBSstats.txt" "$work/parsed.txt" "$work/parspik.txt")
for f in "${files[@]}"; do cp "$f" "$f.old"; done
fetch=("$cli" fetch "http://127.0.0.1:$port/page.html" --appdir "$work")
start=$(date +%s%N)
"${fetch[@]}" >/dev/null
took=$(( ($(date +%s%N) - start) / 1000000 ))
old=$(digest "$work/CBSstats.txt.old" "$work/parsed.txt.old" "$work/parspik.txt.old")
new=$(digest "${files[@]}")
sawold=0; sawnew=0
for ((i = 1; i <= rounds; i++)); do
  for f in "${files[@]}"; do cp "$f.old" "$f"; done
  "${fetch[@]}" >/dev/null 2>&1 & pid=$!
  ms=$(random_ms "$took"); [ "$ms" -ge 1000 ] && sleep "$((ms / 1000))"; sleep_ms $((ms % 1000))
  kill -9 "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  # The next command in the folder: it finishes or removes what the killed one left.
  if ! "$cli" parse --appdir "$work" >/dev/null 2>"$work/err"; then
    echo "soak: fetch round $i: the next command failed: $(cat "$work/err")"; bad=$((bad + 1)); continue
  fi
  now=$(digest "${files[@]}")
  if [ "$now" = "$old" ]; then sawold=$((sawold + 1))
  elif [ "$now" = "$new" ]; then sawnew=$((sawnew + 1))
  else echo "soak: fetch round $i (killed after $ms ms): files that are neither"; bad=$((bad + 1)); fi
  left=$(leftovers)
  if [ -n "$left" ]; then echo "soak: fetch round $i: left behind: $left"; bad=$((bad + 1)); fi
done
echo "fetch of a $(( $(stat -c %s "$work/site/page.html") / 1000000 )) MB page (about $took ms), killed $rounds times: $sawold old files, $sawnew new files"

if [ "$bad" -ne 0 ]; then echo "soak: saving and downloading: $bad faults"; exit 1; fi
echo "soak: saving and downloading: no fault"

# Undo after a crash: an update killed at a random moment (after its save, before its recording, or
# anywhere), then undo run until nothing is left. Undo must walk back past whatever the crash left
# unrecorded to the pool's first state, never stopping at "Nothing left to undo." short of it.
echo "soak: undo after a kill, $rounds rounds"
cp build/app/sample.def "$work/u.def"; cp build/app/sample.dat "$work/u.dat"
first=$(digest "$work/u.def" "$work/u.dat")
"$cli" history "$work/u.dat" >/dev/null 2>&1
stuck=0
for ((i = 1; i <= rounds; i++)); do
  "$cli" update "$work/u.dat" --appdir "$work" --date "u$i" >/dev/null 2>&1 & pid=$!
  sleep_ms "$(random_ms 150)"
  kill -9 "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  # Every few rounds, walk all the way back.
  if ((i % 10 == 0)); then
    for ((n = 0; n < 4 * i + 20; n++)); do
      out=$("$cli" undo "$work/u.dat" --yes 2>&1) && continue
      case $out in *"undo again"*) continue ;; esac
      break
    done
    now=$(digest "$work/u.def" "$work/u.dat")
    if [ "$now" != "$first" ]; then
      echo "soak: undo round $i: stopped short of the first state: $out"; stuck=$((stuck + 1))
    fi
  fi
done
if [ "$stuck" -ne 0 ]; then echo "soak: undo after a kill: $stuck faults"; exit 1; fi
echo "soak: undo after a kill: no fault"
