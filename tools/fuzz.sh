#!/bin/sh
# Builds the fuzz targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for N seconds (the first
# argument; 60 when omitted), or only the targets named after it.  First every input of the target's corpus in fuzz/corpus
# (seeds and regressions) runs once; then the fuzzer runs from them.  Any
# crash, leak, undefined behaviour or input slower than one second fails the
# run; the input that caused it is left in build-fuzz/artefatti.  Inputs the
# fuzzer finds go to build-fuzz/corpus, never into the repository.
set -eu
RADICE=$(cd "$(dirname "$0")/.." && pwd)
SECONDI=${1:-60}
case $SECONDI in
  ''|*[!0-9]*|0) echo "uso: $0 [secondi per target [target...]]" >&2; exit 2 ;;
esac
[ $# -gt 0 ] && shift
SCELTI=$*
"$RADICE/tools/prepara.sh" clang libclang-rt-dev

B="$RADICE/build-fuzz"
cmake -S "$RADICE" -B "$B" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
      -DZOR_FUZZ=ON -DZOR_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
OBIETTIVI=""
for sorgente in "$RADICE"/fuzz/corpus/*/; do
  OBIETTIVI="$OBIETTIVI fuzz_$(basename "$sorgente")"
done
if ! cmake --build "$B" -j 2 --target $OBIETTIVI >"$B/compilazione.txt" 2>&1
then
  tail -n 60 "$B/compilazione.txt"
  exit 1
fi
mkdir -p "$B/artefatti" "$B/registri"
touch "$B/registri/.inizio"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
FALLITI=""
RIEPILOGO="$B/riepilogo.txt"
printf '%-12s %12s %8s %10s %8s\n' target esecuzioni secondi "esec/s" corpus \
  > "$RIEPILOGO"
for sorgente in "$RADICE"/fuzz/corpus/*/; do
  t=$(basename "$sorgente")
  if [ -n "$SCELTI" ]; then
    case " $SCELTI " in *" $t "*) ;; *) continue ;; esac
  fi
  exe="$B/fuzz/fuzz_$t"
  if [ ! -x "$exe" ]; then
    echo "manca il target fuzz_$t" >&2
    FALLITI="$FALLITI $t"
    continue
  fi
  lavoro="$B/corpus/$t"
  registro="$B/registri/$t.txt"
  mkdir -p "$lavoro"
  echo "== fuzz_$t: regressioni"
  # Each file whole, whatever its length.
  if ! "$exe" -timeout=1 -artifact_prefix="$B/artefatti/$t-" \
       "$sorgente"* >"$registro" 2>&1; then
    tail -n 40 "$registro"
    FALLITI="$FALLITI $t"
    continue
  fi
  echo "== fuzz_$t: $SECONDI s"
  inizio=$(date +%s)
  if ! "$exe" -max_total_time="$SECONDI" -timeout=1 -rss_limit_mb=2048 \
       -max_len=8192 -print_final_stats=1 \
       -artifact_prefix="$B/artefatti/$t-" "$lavoro" "$sorgente" \
       >"$registro" 2>&1; then
    tail -n 40 "$registro"
    FALLITI="$FALLITI $t"
    continue
  fi
  fine=$(date +%s)
  esecuzioni=$(sed -n 's/^stat::number_of_executed_units: *//p' "$registro")
  al_secondo=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$registro")
  corpus=$(ls "$lavoro" | wc -l)
  printf '%-12s %12s %8s %10s %8s\n' "$t" "$esecuzioni" $((fine - inizio)) \
    "$al_secondo" "$corpus" >> "$RIEPILOGO"
done
cat "$RIEPILOGO"
if [ -n "$FALLITI" ]; then
  # The inputs also go to the log, in base64: a run on a throw-away machine
  # must not lose them.
  for a in $(find "$B/artefatti" -type f -newer "$B/registri/.inizio"); do
    echo "== $(basename "$a") ($(wc -c <"$a") byte), base64:" >&2
    base64 "$a" | head -c 20000 >&2
  done
  echo "FUZZ FALLITO:$FALLITI (input in $B/artefatti)" >&2
  exit 1
fi
