#!/bin/sh
# Runs the tests again and again while other work keeps every core busy,
# to find the tests that fail by chance: a terminal's last bytes read too
# early, a wait too short for a loaded machine.  Every run must pass.
#   tools/sotto_carico.sh [RUNS [CTEST ARGUMENTS...]]
# e.g. tools/sotto_carico.sh 30            the whole suite, 30 times
#      tools/sotto_carico.sh 30 -L e2e     the end-to-end tests only
# Uses ./build (made when missing).  Exits non-zero at the first failure.
set -eu
RADICE=$(cd "$(dirname "$0")/.." && pwd)
GIRI=${1:-30}
[ $# -gt 0 ] && shift
JOBS=$(nproc 2>/dev/null || echo 2)
"$RADICE/tools/prepara.sh"
[ -f "$RADICE/build/build.ninja" ] || cmake -S "$RADICE" -B "$RADICE/build" -G Ninja
cmake --build "$RADICE/build" -j "$JOBS"

# One busy process per core beside the tests, as other builds would be.
CARICO=""
fine() { [ -n "$CARICO" ] && kill $CARICO 2>/dev/null; true; }
trap fine EXIT INT TERM
i=0
while [ "$i" -lt "$JOBS" ]; do
  sh -c 'while :; do :; done' &
  CARICO="$CARICO $!"
  i=$((i + 1))
done

i=1
while [ "$i" -le "$GIRI" ]; do
  echo "== giro $i di $GIRI ($(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo ?))"
  ctest --test-dir "$RADICE/build" --output-on-failure -j "$JOBS" "$@" >"$RADICE/build/sotto_carico.log" 2>&1 || {
    grep -E "\*\*\*|Failed|failed" "$RADICE/build/sotto_carico.log" | head -20
    echo "sotto_carico.sh: il giro $i non è passato (build/sotto_carico.log)" >&2
    exit 1
  }
  i=$((i + 1))
done
echo "sotto_carico.sh: $GIRI giri su $GIRI passati"
