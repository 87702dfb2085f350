#!/usr/bin/env bash
# Installs what is missing, builds, and runs all tests.
# usage: scripts/test.sh [--sanitize]
source "$(dirname "$0")/common.sh"

directory=$root/build
sanitize=OFF
if [ "${1:-}" = --sanitize ]; then
  directory=$root/build-sanitize
  sanitize=ON
fi

install_packages libgtest-dev libgmock-dev
build "$directory" -DBUILD_TESTING=ON -DKRO_SANITIZE=$sanitize -DKRO_WERROR="${CI:-OFF}"
ctest --test-dir "$directory" --parallel "$(nproc)" --output-on-failure --no-tests=error
