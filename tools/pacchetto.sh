#!/bin/sh
# Builds the Debian package with CPack, installs it on this machine with apt,
# checks that the installed zor runs from PATH (its version, and a short
# scripted run on a copy of the installed sample jobs folder), and removes
# the package again, also when a check fails.  Needs root (or sudo).
set -eu
RADICE=$(cd "$(dirname "$0")/.." && pwd)
# dpkg-shlibdeps, which names the package's dependencies, needs file.
"$RADICE/tools/prepara.sh" dpkg-dev file
JOBS=$(nproc 2>/dev/null || echo 2)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

installato() {
  dpkg-query -W -f='${Status}' zor 2>/dev/null | grep -q "install ok installed"
}
if installato; then
  echo "pacchetto.sh: zor è già installato su questa macchina; non lo tocco." >&2
  exit 1
fi

COSTRUZIONE="$RADICE/build-deb"
cmake -S "$RADICE" -B "$COSTRUZIONE" -G Ninja -DZOR_WERROR=ON \
      -DZOR_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$COSTRUZIONE" -j "$JOBS"
rm -f "$COSTRUZIONE"/zor_*.deb
(cd "$COSTRUZIONE" && cpack -G DEB)
PACCHETTO=$(ls "$COSTRUZIONE"/zor_*.deb)
CONTENUTO=$(dpkg-deb -c "$PACCHETTO")
for f in ./usr/bin/zor ./usr/bin/zor-simulatore ./usr/share/man/man1/zor.1 ./usr/share/doc/zor/manuale.md \
         ./usr/share/zor/esempi/lavori/TIPO.DAT \
         ./usr/share/zor/esempi/flussi/PODERE-2.RIL; do
  printf '%s\n' "$CONTENUTO" | grep -q " $f\$" \
    || { echo "pacchetto.sh: manca $f nel pacchetto" >&2; exit 1; }
done

PROVA=$(mktemp -d)
rimuovi() {
  rm -rf "$PROVA"
  if installato; then
    $SUDO apt-get purge -y -qq -o DPkg::Lock::Timeout=300 zor >/dev/null
  fi
}
trap rimuovi EXIT
$SUDO apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "$PACCHETTO" >/dev/null

# The installed program, found on PATH as a surveyor would run it.
[ "$(command -v zor)" = /usr/bin/zor ] \
  || { echo "pacchetto.sh: zor sul PATH non è /usr/bin/zor: $(command -v zor)" >&2; exit 1; }
zor-simulatore --help >/dev/null
VERSIONE=$(zor --version)
echo "zor --version: $VERSIONE"
case "$VERSIONE" in
  "ZOR "*) ;;
  *) echo "pacchetto.sh: versione inattesa" >&2; exit 1 ;;
esac

# On a copy of the installed sample jobs folder: the received-data listing,
# the survey report, the points file with its drawing and the list of
# surveys.
cp -R /usr/share/zor/esempi/lavori/. "$PROVA/"
printf '%s\n' 2 PODERE F '' 5 PODERE 1000 2000 100 0 F '' \
    8 PODERE 1000 2000 100 0 S '' '' 14 '' 0 \
  | (cd "$PROVA" && zor) >"$PROVA/schermo.txt"
grep -q "  4 stazioni   28 punti" "$PROVA/schermo.txt" \
  || { echo "pacchetto.sh: elenco dei rilievi inatteso" >&2; cat "$PROVA/schermo.txt" >&2; exit 1; }
for f in PODERE/Ver0002/PODERER.PRN PODERE/Ver0002/ElabVer0001/PODERE.PRN \
         PODERE/Ver0002/ElabVer0001/PODERE.PQR PODERE/Ver0002/ElabVer0001/PODERE.DXF; do
  grep -q "Scritto $PROVA/$f" "$PROVA/schermo.txt" && [ -s "$PROVA/$f" ] \
    || { echo "pacchetto.sh: $f non scritto" >&2; cat "$PROVA/schermo.txt" >&2; exit 1; }
done
if grep -q "ERRORE" "$PROVA/schermo.txt"; then
  cat "$PROVA/schermo.txt" >&2
  exit 1
fi

# Loose files of an older layout: the start-up moves them into their job's
# folder after copying them into a zip, through libzip, which the program
# loads only then; the package's dependencies must have brought it.
SPARSI=$(mktemp -d -p "$PROVA")
printf 'rilievo\r\n' >"$SPARSI/VIGNA.RIC"
printf '\n\n0\n' | (cd "$SPARSI" && zor) >"$PROVA/sparsi.txt"
grep -q "Spostati 1 lavori. Copia dei file com'erano: ZOR_prima_dello_spostamento_" "$PROVA/sparsi.txt" \
  && [ -f "$SPARSI/VIGNA/Ver0001/ElabVer0001/VIGNA.RIC" ] \
  && ls "$SPARSI"/ZOR_prima_dello_spostamento_*.zip >/dev/null \
  || { echo "pacchetto.sh: spostamento dei file sparsi non riuscito" >&2; cat "$PROVA/sparsi.txt" >&2; exit 1; }

rimuovi
trap - EXIT
if installato || [ -e /usr/bin/zor ] || [ -e /usr/share/zor ]; then
  echo "pacchetto.sh: la rimozione ha lasciato dei file" >&2
  exit 1
fi
echo "Pacchetto $(basename "$PACCHETTO"): installato, provato e rimosso."
