#!/usr/bin/env bash
# Runs two builds of zor through the same sessions and compares every screen
# and every file they leave: the sample jobs folder (every command that
# reads or writes a survey) and the 30,000-point benchmark job (conversion,
# reports, exports, listing, check).  A change that must not change
# behaviour passes when nothing differs.  The conversion's summary that a
# newer build keeps beside each new elaboration's survey (JOB.TXT, where
# the older build kept none) is listed as new, not as a difference.
#
#   tools/confronta.sh ZOR_PRIMA ZOR_DOPO [MISURA]
#
# MISURA is bench/misura of a -DZOR_BENCH=ON build (it writes the benchmark
# job); without it only the sample jobs folder is compared.
set -euo pipefail

if [[ $# -lt 2 ]]; then
  echo "Uso: $0 ZOR_PRIMA ZOR_DOPO [MISURA]" >&2
  exit 2
fi
prima=$(realpath "$1")
dopo=$(realpath "$2")
misura=${3:+$(realpath "$3")}
radice=$(cd "$(dirname "$0")/.." && pwd)
lavoro=$(mktemp -d)
[[ -n ${ZOR_TIENI:-} ]] && echo "Cartella di lavoro: $lavoro"
trap '[[ -n ${ZOR_TIENI:-} ]] || rm -rf "$lavoro"' EXIT

# Both runs use the same folder path, since screens show it.
sessione() {  # exe, source folder, answers, result folder
  rm -rf "$lavoro/j"
  cp -rp "$2" "$lavoro/j"
  (cd "$lavoro/j" && printf '%b' "$3" | "$1" >"$lavoro/schermo.txt" 2>&1) || true
  mkdir -p "$4"
  mv "$lavoro/j" "$4/cartella"
  mv "$lavoro/schermo.txt" "$4/schermo.txt"
}

confronta() {  # name, source folder, answers
  sessione "$prima" "$2" "$3" "$lavoro/prima-$1"
  sessione "$dopo" "$2" "$3" "$lavoro/dopo-$1"
  diff -r "$lavoro/prima-$1" "$lavoro/dopo-$1" >"$lavoro/diff-$1.txt" || true
  local nuovo="^Only in $lavoro/dopo-$1/cartella/([^/]+)/Ver[0-9]{4}/ElabVer[0-9]{4}: \1\.TXT\$"
  grep -E "$nuovo" "$lavoro/diff-$1.txt" >"$lavoro/nuovi-$1.txt" || true
  if ! grep -vE "$nuovo" "$lavoro/diff-$1.txt" >"$lavoro/resto-$1.txt"; then
    echo "$1: screens and files the same ($(find "$lavoro/dopo-$1" -type f | wc -l) files)"
    sed "s|^Only in $lavoro/dopo-$1/cartella/\(.*\): |$1: new summary \1/|" \
      "$lavoro/nuovi-$1.txt"
  else
    echo "$1: DIFFERENT"
    head -40 "$lavoro/resto-$1.txt"
    esito=1
  fi
}

esito=0
stazione='1000\n2000\n100\n0\n'

# The sample job: listings, conversion, the survey editor left unsaved,
# every report to file, PQR and DXF, PREGEO, typologies, DXF from PQR, the
# check, import of the sample stream.
campione="2\nPODERE\n\n\n"
campione+="3\nPODERE\nS\n\n"
campione+="4\nPODERE\nL\n\nQ\nN\n\n"
campione+="5\nPODERE\n${stazione}F\n\n"
campione+="6\nPODERE\n${stazione}F\n\n"
campione+="7\nPODERE\n\n"
campione+="8\nPODERE\n${stazione}S\n0.5\n\n"
campione+="9\nPODERE\n\n\n\n\n\nPROT 1\n\n"
campione+="11\n\n\nF\n\n"
campione+="13\n\n14\n\n"
campione+="16\nPODERE\n\n\n"
campione+="18\nPODERE\n${stazione}F\n\n"
campione+="17\nIMPORTATO\n${radice}/examples/streams/PODERE-1.RIL\n\n"
campione+="0\n"
confronta campione "$radice/examples/jobs" "$campione"

if [[ -n $misura ]]; then
  "$misura" --prepara "$lavoro/bench" >/dev/null
  grande="3\nBENCH\n\n"
  grande+="5\nBENCH\n${stazione}F\n\n"
  grande+="6\nBENCH\n${stazione}F\n\n"
  grande+="7\nBENCH\n\n"
  grande+="8\nBENCH\n${stazione}S\n0.5\n\n"
  grande+="9\nBENCH\n\n\n\n\n\nPROT 1\n\n"
  grande+="18\nBENCH\n${stazione}F\n\n"
  grande+="14\n\n0\n"
  confronta benchmark "$lavoro/bench/lavori" "$grande"
fi
exit $esito
