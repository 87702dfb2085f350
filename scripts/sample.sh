# Shared by demo.sh and bench.sh: the sample site, and the programs in a user's order.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bin=$root/build/bin

build_programs() {
  echo "Building in $root/build"
  # A new build directory goes without the tests, which need more packages.
  local options=()
  [ -e "$root/build/CMakeCache.txt" ] || options=(-DBUILD_TESTING=OFF)
  build "$root/build" "${options[@]}" >/dev/null
}

# new_site DIRECTORY POINTS   writes the project SITE there afresh, and goes there
new_site() {
  rm -rf "$1"
  mkdir -p "$1"
  cd "$1"
  export KRODTA=$1 ACAD=$1 KRO_DRIVE=$1
  "$root/build/examples/sample_site" "$1" "$2"
}

# each_step COMMAND   calls COMMAND PURPOSE KEYS PROGRAM ARGUMENT... for every step
each_step() {
  local enter=$'\r' commit=$'\x04' esc=$'\e' f2=$'\eOQ' f3=$'\eOR'
  local pair=(SITE EXIST DESIGN PAD)
  "$1" "define the total site" "" zibble SITE 5
  "$1" "add the lots" "$esc" zibble SITE 1
  "$1" "sample both surfaces on the grid" "y$enter" morvane "${pair[@]}"
  "$1" "grid volume" "" kastrel "${pair[@]}" yards
  "$1" "grid volume of each lot" "" qorby "${pair[@]}" yards
  "$1" "subtract the surfaces" "" malvo "${pair[@]}"
  "$1" "TIN volume" "" pirun "${pair[@]}" yards
  "$1" "average-end-area volume" "$commit" fenrow "${pair[@]}" yards
  "$1" "draw depth contours" "$commit$commit$enter" vendrick SITE EXIST PAD
  "$1" "draw depth labels" "$commit" drumwell SITE PAD
  "$1" "print all volumes" "$f3$f2$esc$esc" zibble SITE 3
}
