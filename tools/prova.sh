#!/bin/sh
# Sets up, builds with warnings as errors and runs every test, then builds
# and runs them all again under AddressSanitizer and UndefinedBehaviorSanitizer;
# then builds the Debian package and tries it installed (tools/pacchetto.sh),
# runs every fuzz target for a minute (tools/fuzz.sh), and last does the
# Windows build and runs its tests under wine (tools/windows.sh).
set -eu
RADICE=$(cd "$(dirname "$0")/.." && pwd)
"$RADICE/tools/prepara.sh"
JOBS=$(nproc 2>/dev/null || echo 2)

cmake -S "$RADICE" -B "$RADICE/build-ci" -G Ninja -DZOR_WERROR=ON
cmake --build "$RADICE/build-ci" -j "$JOBS"
ctest --test-dir "$RADICE/build-ci" --output-on-failure -j "$JOBS"

cmake -S "$RADICE" -B "$RADICE/build-asan" -G Ninja -DZOR_WERROR=ON \
      -DZOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build "$RADICE/build-asan" -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$RADICE/build-asan" --output-on-failure -j "$JOBS"

# The Debian package: built, installed, run from PATH and removed.
"$RADICE/tools/pacchetto.sh"

# Every fuzz target for 60 seconds, with its regressions first.
"$RADICE/tools/fuzz.sh" 60

# The same program cross-built for Windows, its tests run under wine.
# ZOR_SENZA_WINDOWS=1 leaves it out of a quick local run (never in CI).
if [ "${ZOR_SENZA_WINDOWS:-}" != 1 ] || [ "${CI:-}" = true ]; then
  "$RADICE/tools/windows.sh"
fi
