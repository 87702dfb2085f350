#!/usr/bin/env bash
# Formats the C++ sources, or with --check only complains about them.
source "$(dirname "$0")/common.sh"

action=(-i)
[ "${1:-}" != --check ] || action=(--dry-run --Werror)

formatter=clang-format-19 # other versions break some lines differently
install_packages $formatter
cd "$root"
find src tests examples \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -P "$(nproc)" -n 20 $formatter "${action[@]}"
