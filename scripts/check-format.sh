#!/usr/bin/env bash
# Fails when any C++ source differs from what clang-format (Debian's version 14) makes of it.
# Tables of test rows sit between "// clang-format off" and "// clang-format on".
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
