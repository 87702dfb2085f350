#!/usr/bin/env bash
# Installs what is missing, builds, and runs all nine programs on the sample site.
source "$(dirname "$0")/sample.sh"

run_step() {
  local purpose=$1 keys=$2 program=$3
  shift 3
  printf '  %-40s %s\n' "$program $*" "$purpose"
  printf '%s' "$keys" | "$bin/$program" "$@" >/dev/null
}

site=$root/build/demo
build_programs
echo "Writing the sample site to $site"
new_site "$site" 2000
each_step run_step

cat volumes.txt
cat <<END
The report is $site/volumes.txt. The drawings are in $site/p/SITE:
  PADgct.dxf      depth contours
  PADgtv.dxf      depth ticks and labels
  DESIGNsct.dxb   sections
  DESIGNdts.dxb   the design's triangles within the site

To open the subsite editor on this project (or, with 3 for 0, the volume editor):
  cd ${site@Q} && KRODTA=. ../bin/zibble SITE 0
END
