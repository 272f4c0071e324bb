#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when any C++ source differs from what clang-format (Debian's version 14) makes of it.
# Tables of test rows sit between "// clang-format off" and "// clang-format on".
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
# Every source file names its licence at its top.
bash scripts/spdx.sh
