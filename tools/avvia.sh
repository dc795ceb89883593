#!/bin/sh
# Sets up, builds and starts ZOR.  With no argument it runs on a scratch
# copy of the sample jobs folder (scratch/lavori), made on first use so that
# the repository's copy stays clean.
set -eu
RADICE=$(cd "$(dirname "$0")/.." && pwd)
"$RADICE/tools/prepara.sh"
cmake -S "$RADICE" -B "$RADICE/build" -G Ninja -DZOR_TESTS=OFF >/dev/null
cmake --build "$RADICE/build" --target zor >/dev/null
if [ $# -ge 1 ]; then
  CARTELLA=$1
else
  CARTELLA="$RADICE/scratch/lavori"
  if [ ! -d "$CARTELLA" ]; then
    mkdir -p "$CARTELLA"
    cp -a "$RADICE/examples/jobs/." "$CARTELLA/"
  fi
fi
exec "$RADICE/build/zor" "$CARTELLA"
