#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, as a user gets it: cpack -G DEB in the build folder (built by
# scripts/test.sh), lintian with no error, the desktop files validated, and the package unpacked
# into a scratch root (dpkg -x) whose rinkbook-cli answers --version and parses the shipped page
# into a fresh user's data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/CPackConfig.cmake" ] || { echo "no build in $build: run scripts/test.sh first" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(ls "$scratch"/out/rinkbook_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Depends

# Errors fail; warnings and notes are shown. (lintian warns against running as root, as CI does.)
status=0
report=$(lintian --fail-on error "$deb" 2>&1) || status=$?
grep -v "^running with root privileges" <<<"$report" || true
[ "$status" -eq 0 ] || { echo "lintian found errors in the package" >&2; exit 1; }
echo "lintian: no error"

root=$scratch/root
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/rinkbook.desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml

home=$scratch/home
mkdir -p "$home"
cli=$root/usr/bin/rinkbook-cli
run() { env -u XDG_CONFIG_HOME HOME="$home" XDG_DATA_HOME="$home/data" "$@"; }
run "$cli" --version
run "$root/usr/bin/rinkbook" --version
run "$cli" parse
data=$home/data/rinkbook
for f in teams.pik pickfile.pik CBSstats.txt parsed.txt parspik.txt sample.dat sample.def; do
  [ -f "$data/$f" ] || { echo "the user's data folder lacks $f" >&2; exit 1; }
done
cmp -s "$data/parsed.txt" "$root/usr/share/rinkbook/parsed.txt" ||
  { echo "parse of the shipped page differs from the shipped parsed.txt" >&2; exit 1; }
echo "installed rinkbook-cli: data folder seeded and parsed in $data"
