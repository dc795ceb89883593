#!/bin/sh
# Builds ZOR for speed with the benchmarks, runs the kernel benchmarks and
# the end-to-end timings, and prints the figures beside their targets.
# Installs what it needs (Debian packages) when missing.  Not run by the
# tests or by CI.  Options are passed to bench/misura (e.g. --ripetizioni 5,
# --senza-pty).
set -eu
RADICE=$(cd "$(dirname "$0")/.." && pwd)
"$RADICE/tools/prepara.sh" libbenchmark-dev
B="$RADICE/build-bench"
cmake -S "$RADICE" -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DZOR_BENCH=ON -DZOR_TESTS=OFF >/dev/null
cmake --build "$B" -j 2 >/dev/null

echo "== Kernels (Google Benchmark; the CPU column is the steadier one)"
for b in nuclei_bench conversione_bench rilievo_bench; do
  "$B/bench/$b" --benchmark_min_time=0.2 2>/dev/null | grep -v '^-\|^Run on\|^CPU\|^  L\|^Load\|WARNING'
done
echo
echo "== End to end ($(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg))"
"$B/bench/misura" "$B/zor" "$@"
