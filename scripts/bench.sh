#!/usr/bin/env bash
# Prints each program's time and peak memory on the sample site, small and at its largest.
source "$(dirname "$0")/sample.sh"

measure_step() {
  local purpose=$1 keys=$2 program=$3 start
  shift 3
  start=$(date +%s%N)
  printf '%s' "$keys" | /usr/bin/time -f %M -o peak.txt "$bin/$program" "$@" >/dev/null
  printf '  %-9s %5d ms %3d MB   %s\n' "$program" $((($(date +%s%N) - start) / 1000000)) \
    $((($(<peak.txt) + 512) / 1024)) "$purpose"
}

install_packages time
build_programs
for points in 2000 32000; do
  echo "$points points in each surface"
  new_site "$root/build/bench" $points
  each_step measure_step
done
