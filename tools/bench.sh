#!/bin/sh
# Builds ZOR for speed with the benchmarks, runs the kernel benchmarks and
# the end-to-end timings, and prints the figures beside their targets; then
# times ZOR beside Total Open Station, the download software surveyors
# already use, on the same three downloads of 30,000 sights.
# Installs what it needs (Debian packages) when missing.  Not run by the
# tests or by CI.
#   --solo-pari   only the side-by-side timing
#   --senza-pari  everything but the side-by-side timing
# Other options are passed to bench/misura (e.g. --ripetizioni 5,
# --senza-pty).  ZOR_PARI_CORSE sets the runs of each side-by-side
# measure (10); ZOR_PARI_EXE times another build of ZOR beside Total Open
# Station (e.g. an older one) instead of build-bench/zor.
set -eu
RADICE=$(cd "$(dirname "$0")/.." && pwd)
PARI=si
ALTRI=si
for a in "$@"; do
  shift
  case "$a" in
    --solo-pari) ALTRI=no ;;
    --senza-pari) PARI=no ;;
    *) set -- "$@" "$a" ;;
  esac
done
"$RADICE/tools/prepara.sh" libbenchmark-dev
B="$RADICE/build-bench"
cmake -S "$RADICE" -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DZOR_BENCH=ON -DZOR_TESTS=OFF >/dev/null
cmake --build "$B" -j 2 >/dev/null

carico() { cut -d' ' -f1-3 /proc/loadavg; }

if [ "$ALTRI" = si ]; then
  echo "== Kernels (Google Benchmark; the CPU column is the steadier one)"
  for b in nuclei_bench conversione_bench rilievo_bench; do
    "$B/bench/$b" --benchmark_min_time=0.2 2>/dev/null | grep -v '^-\|^Run on\|^CPU\|^  L\|^Load\|WARNING'
  done
  echo
  echo "== End to end ($(nproc) cores, load average $(carico))"
  "$B/bench/misura" "$B/zor" "$@"

  # Command 17 on a label stream far larger than any download: its peak
  # memory must not follow the file's size.
  "$RADICE/tools/prepara.sh" time
  echo
  echo "== Command 17 on a 500 MB label stream (import and conversion)"
  F=$(mktemp -d "${TMPDIR:-/tmp}/zor-flusso.XXXXXX")
  "$B/bench/scarichi" --flusso "$F/flusso.txt" 500
  "$B/bench/scarichi" "$F/d" 1 2
  printf '17\nB\n%s\n\n\n0\n' "$F/flusso.txt" >"$F/risposte.txt"
  /usr/bin/time -o "$F/uso.txt" -f '%e %M' \
    "$B/zor" "$F/d/lavori" <"$F/risposte.txt" >"$F/schermo.txt"
  echo "| File | Wall time | Peak memory |"
  echo "|---|---|---|"
  awk -v b="$(wc -c <"$F/flusso.txt")" \
    '{ printf "| %.0f MB | %.1f s | %.1f MB |\n", b / 1048576, $1, $2 / 1024 }' \
    "$F/uso.txt"
  rm -rf "$F"
fi
[ "$PARI" = si ] || exit 0

# ---- Side by side with Total Open Station ------------------------------
# Each download is imported by command 17 and drawn by command 8 with its
# DXF, in a fresh jobs folder per run; the other program parses the same
# file and writes its DXF.  The two, and the floor (a copy of the job
# folder ZOR wrote, made by one cp from a prepared copy: the disk's and
# the kernel's share of the same bytes), are timed in one hyperfine run per
# download, so that the machine's other work hits all three alike.
"$RADICE/tools/prepara.sh" totalopenstation hyperfine time
echo
echo "== Beside Total Open Station ($(nproc) cores, load average $(carico) at the start)"
T=$(mktemp -d "${TMPDIR:-/tmp}/zor-pari.XXXXXX")
trap 'rm -rf "$T"' EXIT
"$B/bench/scarichi" "$T"
CORSE=${ZOR_PARI_CORSE:-10}
ZOR=${ZOR_PARI_EXE:-$B/zor}
TOPS=totalopenstation-cli-parser
# Median of column $1 of the runs in file $2.
mediana() {
  cut -d' ' -f"$1" "$2" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'
}
RIGHE=""
ESITI=""
# The fourth field is command 8's answers before the DXF's, "/" for each
# line end: the first station's east, north, height and orientation, or
# only its orientation where the download gives the station's coordinates
# (GSI's 84-86), which command 8 then does not ask.
for voce in "gsi.gsi leica_gsi Leica_GSI-8 0" \
            "etichette.txt trimble_are Label_family_job_file 10000/20000/100/0" \
            "nikon.raw nikon_raw_v200 Nikon_RAW_V2.00 10000/20000/100/0"; do
  set -- $voce
  F="$T/$1"
  FORMATO=$2
  NOME=$(echo "$3" | tr _ ' ')
  W="$T/w"
  printf '17\nB\n%s\n\n8\nB\n%s\nS\n0.5\n\n0\n' "$F" "$(echo "$4" | tr / '\n')" \
    >"$T/risposte.txt"

  # One checked run of each: the whole file read, the same points.
  rm -rf "$W" && cp -r "$T/lavori" "$W"
  "$ZOR" "$W" <"$T/risposte.txt" >"$T/schermo.txt"
  # A download ZOR stops on is reported and left out; the others are
  # still timed.
  if grep -q ERRORE "$T/schermo.txt" || [ ! -s "$W/B/Ver0001/ElabVer0001/B.DXF" ]; then
    echo "bench.sh: ZOR non ha convertito $1:" >&2
    grep ERRORE "$T/schermo.txt" >&2 || tail -20 "$T/schermo.txt" >&2
    RIGHE="$RIGHE| $NOME | not timed: ZOR stopped |
"
    continue
  fi
  PUNTI_ZOR=$(sed -n 's/.*RECORD CONVERTITI.*stazioni, \([0-9]*\) punti.*/\1/p' "$T/schermo.txt")
  "$TOPS" -i "$F" -f "$FORMATO" -t csv -o "$T/tops.csv" --overwrite
  PUNTI_TOPS=$(awk -F, 'NR > 1 && $2 != "\"ST\""' "$T/tops.csv" | wc -l)
  if [ "$PUNTI_ZOR" != "$PUNTI_TOPS" ]; then
    echo "bench.sh: $1: ZOR legge $PUNTI_ZOR punti, Total Open Station $PUNTI_TOPS" >&2
    exit 1
  fi
  rm -rf "$T/copia" && cp -r "$W/B" "$T/copia"
  BYTE=$(du -sb "$T/copia" | cut -f1)

  echo "-- $NOME: $(wc -c <"$F") bytes, $PUNTI_ZOR points read by both; ZOR writes $BYTE bytes"
  hyperfine --style basic --warmup 1 --runs "$CORSE" \
    --export-csv "$T/tempi.csv" \
    --prepare "rm -rf '$W' '$T/tops.dxf' && cp -r '$T/lavori' '$W'" \
    -n ZOR "'$ZOR' '$W' <'$T/risposte.txt' >/dev/null" \
    -n "Total Open Station" "$TOPS -i '$F' -f $FORMATO -t dxf -o '$T/tops.dxf' --overwrite" \
    -n "cp -r of ZOR's files" "cp -r '$T/copia' '$W/B'"

  # Page faults and peak memory of ZOR alone, median of five runs.  (Its
  # user and system time are hyperfine's means: /usr/bin/time gives them
  # only to 10 ms.)
  : >"$T/uso.txt"
  for i in 1 2 3 4 5; do
    rm -rf "$W" && cp -r "$T/lavori" "$W"
    /usr/bin/time -a -o "$T/uso.txt" -f '%R %M' \
      "$ZOR" "$W" <"$T/risposte.txt" >/dev/null
  done
  RIGHE="$RIGHE$(awk -F, -v nome="$NOME" \
    -v f="$(mediana 1 "$T/uso.txt")" -v m="$(mediana 2 "$T/uso.txt")" '
    NR == 2 { z = $4; zu = $5; zs = $6 } NR == 3 { t = $4; tc = $5 + $6 }
    NR == 4 { c = $4 }
    END { zc = zu + zs
          printf "| %s | %.0f ms (%.0f) | %.0f ms (%.0f) | %.1fx (%.1fx) | %.0f ms | %.1fx | %.0f + %.0f ms | %d | %.1f MB |\n",
                 nome, z * 1000, zc * 1000, t * 1000, tc * 1000, t / z,
                 tc / zc, c * 1000, z / c, zu * 1000, zs * 1000, f, m / 1024 }' \
    "$T/tempi.csv")
"
  # The targets: ten times Total Open Station's processor time, system
  # time below user time, under 2,000 minor faults and 10 MB.
  ESITI="$ESITI$(awk -F, -v nome="$NOME" \
    -v f="$(mediana 1 "$T/uso.txt")" -v m="$(mediana 2 "$T/uso.txt")" '
    function esito(b) { return b ? "ok" : "**missed**" }
    NR == 2 { zu = $5; zs = $6 } NR == 3 { tc = $5 + $6 }
    END { zc = zu + zs
          printf "| %s | %.1fx %s | %s | %s | %s |\n", nome, tc / zc,
                 esito(tc / zc >= 10), esito(zs < zu), esito(f < 2000),
                 esito(m < 10240) }' "$T/tempi.csv")
"
done
echo
echo "Wall time, median of $CORSE runs (hyperfine), with the mean processor time"
echo "(user + system) in brackets; the ratio is Total Open Station's time over"
echo "ZOR's.  ZOR's user and system time: hyperfine's means; its minor page"
echo "faults and peak memory: /usr/bin/time, median of 5 runs.  Load average"
echo "$(carico) at the end."
echo
echo "| Download | ZOR (command 17, command 8 with DXF) | Total Open Station (parse, DXF) | Ratio (processor) | Floor: cp -r of ZOR's files | ZOR / floor | ZOR user + system | ZOR minor faults | ZOR peak memory |"
echo "|---|---|---|---|---|---|---|---|---|"
printf '%s' "$RIGHE"
echo
echo "| Download | Ratio (processor), at least 10x | System below user | Under 2,000 minor faults | Under 10 MB peak |"
echo "|---|---|---|---|---|"
printf '%s' "$ESITI"
