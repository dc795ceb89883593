#!/bin/sh
# Sets up, builds and starts ZOR.  With no argument it runs on a scratch
# copy of the sample jobs folder (scratch/lavori), made on first use so that
# the repository's copy stays clean.  It says what it installs, configures
# and builds; when everything is in place it starts the program at once,
# without a word.
set -eu
RADICE=$(cd "$(dirname "$0")/.." && pwd)
B="$RADICE/build"
"$RADICE/tools/prepara.sh"
if [ ! -f "$B/CMakeCache.txt" ]; then
  echo "Configuro la compilazione in $B ..."
  mkdir -p "$B"
  cmake -S "$RADICE" -B "$B" -G Ninja -DZOR_TESTS=OFF >"$B/configura.log" 2>&1 \
    || { cat "$B/configura.log" >&2; rm -f "$B/CMakeCache.txt"; exit 1; }
fi
# The build's own progress, one line per file, under a heading; nothing at
# all when everything is up to date (the globbed-folder check runs every
# time and is no news).  The lines are read by the shell one at a time:
# awk (mawk on Debian) would hold them in its input buffer until the build
# ends, and the terminal would show nothing for minutes.
STATO=$(mktemp)
{ cmake --build "$B" --target zor 2>&1; echo $? >"$STATO"; } | {
  DETTO=""
  while IFS= read -r RIGA; do
    case "$RIGA" in
      "[0/"*"] Re-checking globbed directories"*) continue ;;
      "ninja: no work to do"*) continue ;;
    esac
    [ -n "$DETTO" ] || { echo "Compilo ZOR ..."; DETTO=1; }
    printf '%s\n' "$RIGA"
  done
}
ESITO=$(cat "$STATO")
rm -f "$STATO"
[ "$ESITO" = 0 ] || exit "$ESITO"
if [ $# -ge 1 ]; then
  CARTELLA=$1
else
  CARTELLA="$RADICE/scratch/lavori"
  if [ ! -d "$CARTELLA" ]; then
    mkdir -p "$CARTELLA"
    cp -a "$RADICE/examples/jobs/." "$CARTELLA/"
  fi
fi
exec "$B/zor" "$CARTELLA"
