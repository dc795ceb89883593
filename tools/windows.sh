#!/bin/sh
# The Windows build: installs the MinGW-w64 cross compiler and wine when they
# are missing, cross-builds {fmt} and libzip from Debian's source packages,
# cross-builds zor.exe and the tests, runs the tests under wine (headless)
# and makes the Windows package build-win/zor-windows.zip.  A failing test
# fails the script.
#
#   tools/windows.sh            everything
#   ZOR_BUILD_WIN=dir           build folder (default build-win)
set -eu
RADICE=$(cd "$(dirname "$0")/.." && pwd)
B=${ZOR_BUILD_WIN:-$RADICE/build-win}
TOOLCHAIN="$RADICE/cmake/mingw-w64-x86_64.cmake"
JOBS=$(nproc 2>/dev/null || echo 2)
[ "$JOBS" -gt 2 ] && JOBS=2
mkdir -p "$B"

# Debian's MinGW g++ defaults to the -win32 thread model, which lacks
# std::mutex; the -posix one builds GoogleTest.  googletest is its source.
"$RADICE/tools/prepara.sh" g++-mingw-w64-x86-64-posix libz-mingw-w64-dev \
  wine wine64 googletest dpkg-dev socat

# {fmt} and libzip, cross-built as static libraries once per build folder,
# from Debian's source packages of the versions the Linux build uses.  A
# private source list turns the machine's own Debian entry into deb-src, so
# the system's apt setup is not touched.
D="$B/dipendenze"
PREFISSO="$D/mingw"
S="$D/sorgenti"
O="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$S/parti"
O="$O -o Dir::State::Lists=$S/liste -o Dir::Cache=$S/cache"
sorgenti_pronte=""
# Builds the Debian source package $1 with the cross toolchain and the
# CMake options that follow, and installs it.
dipendenza() {
  pacchetto=$1
  shift
  [ -f "$D/$pacchetto.fatto" ] && return 0
  if [ -z "$sorgenti_pronte" ]; then
    rm -rf "$S"
    mkdir -p "$S/parti" "$S/liste/partial" "$S/cache/archives/partial"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >"$S/parti/debian-src.sources"
    # shellcheck disable=SC2086
    apt-get $O -qq update
    sorgenti_pronte=1
  fi
  # shellcheck disable=SC2086
  (cd "$S" && apt-get $O -qq source "$pacchetto" >"$S/$pacchetto.log" 2>&1) || {
    cat "$S/$pacchetto.log"
    exit 1
  }
  src=$(find "$S" -maxdepth 1 -type d -name "$pacchetto-*" | head -n 1)
  cmake -S "$src" -B "$D/$pacchetto-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$PREFISSO" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$D/$pacchetto.log"
  cmake --build "$D/$pacchetto-build" -j "$JOBS" >>"$D/$pacchetto.log"
  cmake --install "$D/$pacchetto-build" >>"$D/$pacchetto.log"
  touch "$D/$pacchetto.fatto"
}
mkdir -p "$D"
dipendenza fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
dipendenza libzip -DZLIB_USE_STATIC_LIBS=ON \
  -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF \
  -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=ON \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF

# wine runs the tests, also those the build itself would start: give it a
# prefix of its own before anything runs (else it makes one in $HOME).
export WINEPREFIX="$B/wineprefix" WINEARCH=win64 WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml="

cmake -S "$RADICE" -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZOR_WERROR=ON -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
  -DCMAKE_FIND_ROOT_PATH="$PREFISSO"
cmake --build "$B" -j "$JOBS"

# The wine services (started by the first wine process) inherit its output
# and live as long as the server: started from ctest they would hold its
# pipe open for good.  So start a persistent server first, boot the prefix
# with no inherited output, and end the server afterwards.
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1 || true
wineboot -i </dev/null >"$B/wineboot.log" 2>&1 || true

# A null-modem cable for the reception tests: two pseudo-terminals joined by
# socat, which wine shows as COM21 (the program's end) and COM22 (the
# instrument's).
CAVO="$B/cavo"
rm -rf "$CAVO"
mkdir -p "$CAVO"
socat pty,raw,echo=0,link="$CAVO/zor" pty,raw,echo=0,link="$CAVO/strumento" \
  </dev/null >"$CAVO/socat.log" 2>&1 &
SOCAT=$!
fine_wine() {
  kill "$SOCAT" 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}
trap fine_wine EXIT
i=0
while [ ! -e "$CAVO/zor" ] || [ ! -e "$CAVO/strumento" ]; do
  i=$((i + 1))
  if [ "$i" -gt 100 ]; then
    cat "$CAVO/socat.log" >&2
    exit 1
  fi
  sleep 0.1
done
ln -sfn "$(readlink -f "$CAVO/zor")" "$WINEPREFIX/dosdevices/com21"
ln -sfn "$(readlink -f "$CAVO/strumento")" "$WINEPREFIX/dosdevices/com22"
export ZOR_CAVO_SERIALE="COM21,COM22"

rc=0
# shellcheck disable=SC2086
timeout 1200 ctest --test-dir "$B" --output-on-failure ${ZOR_CTEST_OPZIONI:-} || rc=$?
if [ "$rc" -ne 0 ]; then
  echo "Windows: test falliti (ctest $rc)" >&2
  exit "$rc"
fi

# The package: zor.exe, the manual and the sample jobs folder.
P="$B/pacchetto/zor"
rm -rf "$B/pacchetto" "$B/zor-windows.zip"
mkdir -p "$P"
cp "$B/zor.exe" "$P/"
x86_64-w64-mingw32-strip "$P/zor.exe"
cp "$RADICE/README.md" "$P/"
if [ -f "$RADICE/docs/manuale.md" ]; then
  cp "$RADICE/docs/manuale.md" "$P/"
fi
# The sample jobs keep their files' dates, which the listings show.
cp -rp "$RADICE/examples/jobs" "$P/lavori"
# The sample settings as Windows writes them: port COM1, CR LF line ends.
if [ -f "$P/lavori/ZOR.CFG" ]; then
  sed -e 's|^porta=/dev/ttyUSB0$|porta=COM1|' -e 's/$/\r/' \
    "$RADICE/examples/jobs/ZOR.CFG" >"$P/lavori/ZOR.CFG"
fi
(cd "$B/pacchetto" && zip -q -r -X "$B/zor-windows.zip" zor)
unzip -tq "$B/zor-windows.zip"
echo "Windows: pacchetto $B/zor-windows.zip"
