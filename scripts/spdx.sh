#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project carries its licence as an SPDX line at its top (after a "#!"
# line). `spdx.sh` lists the files without one and fails; `spdx.sh --add` writes it into them.
set -euo pipefail
cd "$(dirname "$0")/.."
tag='SPDX-License-Identifier: GPL-3.0-or-later'
add=false
[ "${1:-}" = "--add" ] && add=true
missing=0
while IFS= read -r file; do
  case $file in
    *.cpp|*.h) comment='//' ;;
    *.py|*.sh|*.awk|*.bash|*CMakeLists.txt|*.cmake|.ci/run) comment='#' ;;
    *) continue ;;
  esac
  head -n 3 "$file" | grep -q "$tag" && continue
  if $add; then
    if head -n 1 "$file" | grep -q '^#!'; then
      { head -n 1 "$file"; echo "$comment $tag"; tail -n +2 "$file"; } > "$file.spdx"
    else
      { echo "$comment $tag"; cat "$file"; } > "$file.spdx"
    fi
    chmod --reference="$file" "$file.spdx"
    mv "$file.spdx" "$file"
  else
    echo "$file: no '$tag' line at its top" >&2
    missing=1
  fi
done < <(git ls-files; git ls-files --others --exclude-standard)
if [ $missing -ne 0 ]; then
  echo "spdx: add the line (bash scripts/spdx.sh --add)" >&2
  exit 1
fi
$add || echo "spdx: every source file names its licence"
